/*
 * Runs the door between rooms as a state machine: Locked, Unlocking, UnlockedClosed, Opening,
 * Open. Init takes the state from the player data, taps and creatures drive it onward, and Update
 * ends the two passing states when their animation timers run out. Leaving goes either straight to
 * the next scene or through a loading screen and an ad first. While locked, the door shows a key
 * hint from time to time. The player data is moved on as soon as a change begins, ahead of the
 * animation.
 */
#include "game/toys/door/RoomDoor.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/ads/AdViewer.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/input/Collideable.h"
#include "game/framework/input/HoverFeedback.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/loading/SceneTransitionController.h"
#include "game/world/badges/NewItemNotification.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/creatures/MindBubble.h"
#include "game/world/rooms/RoomBase.h"
#include "game/world/rooms/RoomUIManager.h"
#include "game/world/rooms/ScaleByZ.h"
#include "game/framework/sound/StopAndRelease.h"

namespace {

constexpr float KEY_RISE = 0.5f;
// Added to each axis of the key's scale, so a key of scale 1 pulses towards 1.15.
constexpr float KEY_GROW = 0.15f;
constexpr float COINS_BAR_NEAR = 2.0f;       // the coins bar hides the lock within this of the door

// The template with the room's part laid over it: the room says where the door leads.
nlohmann::json DoorLayout(const nlohmann::json& part) {
    nlohmann::json layout = PrefabLayout::Load(RoomDoor::DATA);
    if (!layout.is_object()) layout = nlohmann::json::object();
    if (part.is_object()) {
        // Keys are replaced whole, not merged: a room part with "bubble": {} drops the template's
        // bubble settings altogether, and the defaults in Build apply.
        for (const auto& [key, value] : part.items()) layout[key] = value;
    }
    return layout;
}

SoundParams AtX(float x) { return {.volume = 1.0f, .isSpatial = true, .positionX = x}; }

// The hints' delays come from a stream of their own: a door standing in the room leaves
// the shared seeded draws (creatures, eggs, trash) as they would be without it.
engine::Rng& HintStream() {
    // Created on the first call and shared by every door after that, so a later door carries on
    // the sequence and doesn't restart it.
    static engine::Rng stream = [] {
        // With a chosen seed the stream is worked out from it without touching the shared draws:
        // seed 2 gives 2 * 31 + 7 = 69. Without one, a single shared draw supplies the seed.
        const auto seed = engine::Random::ChosenSeed();
        return engine::Rng(seed ? *seed * 31 + 7 : static_cast<std::int64_t>(engine::Random::Range(0, 1 << 30)));
    }();
    return stream;
}

}  // namespace

RoomDoor* RoomDoor::Create(const engine::Vector3& position, const nlohmann::json& part) {
    engine::GameObject* object = engine::GameObject::Create(OBJECT_NAME);
    object->GetTransform().SetPosition(position);
    return Build(*object, part);
}

void RoomDoor::RegisterPrefab() {
    // Makes repeated registration harmless: the first builder stays.
    if (engine::Prefabs::Has(PREFAB)) return;
    engine::Prefabs::Register(PREFAB, [](engine::GameObject& root) { Build(root, nlohmann::json::object()); });
}

// Creates the children and components and links them to the door, but starts nothing. Init does
// that later and relies on the links made here, such as the key whose resting scale it records.
RoomDoor* RoomDoor::Build(engine::GameObject& root, const nlohmann::json& part) {
    const nlohmann::json layout = DoorLayout(part);
    engine::GameObject* object = &root;
    auto* door = object->AddComponent<RoomDoor>();

    engine::GameObject* leaf = engine::GameObject::Create("DoorLeaf", &object->GetTransform());
    leaf->GetTransform().SetLocalPosition(PrefabLayout::Vec3(layout, "skeletonPosition", {0.0f, 0.0f, -0.02f}));
    auto* skeleton = leaf->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonDataAsset(layout.value("skeleton", std::string("skeletons/room_door")));
    door->doorAnimation = skeleton;
    const nlohmann::json& animations = PrefabLayout::Part(layout, "animations");
    // The six animations share the Special track, so a new one takes the place of the idle that
    // was playing there.
    auto ani = [&](const char* key, const char* fallback) {
        return SpineAni(AnimationReferenceAsset::Named(animations.value(key, std::string(fallback))), static_cast<int>(AnimationTrack::Special));
    };
    door->openAnim = ani("open", "open");
    door->unlockAnim = ani("unlock", "unlock");
    door->lockedInteractAnim = ani("lockedInteract", "lockedInteract");
    door->idleLocked = ani("idleLocked", "idleLocked");
    door->idleUnlocked = ani("idleUnlocked", "idleUnlocked");
    door->idleOpened = ani("idleOpened", "idleOpened");

    engine::GameObject* key = engine::GameObject::Create("DoorKey", &object->GetTransform());
    key->GetTransform().SetLocalPosition(PrefabLayout::Vec3(layout, "keyPosition", {0.0f, 2.3f, -0.06f}));
    key->AddComponent<engine::SpriteRenderer>()->SetLook(PrefabLayout::Look(layout, "key"));
    door->keyPopup = key;
    door->keySprite = PrefabLayout::Look(layout, "key");
    door->keyFxTemplate = layout.value("keyFx", std::string("StarParticles"));

    engine::GameObject* snap = engine::GameObject::Create("SnapPoint", &object->GetTransform());
    snap->GetTransform().SetLocalPosition(PrefabLayout::Vec3(layout, "snapPoint", {0.0f, -1.2f, 0.0f}));
    door->toySnapPosition = &snap->GetTransform();

    auto* area = object->AddComponent<engine::BoxCollider2D>();
    area->SetSize(PrefabLayout::Vec(layout, "colliderSize", {1.5f, 3.4f}));
    door->touchCollider = area;
    auto* collideable = object->AddComponent<Collideable>();
    collideable->touchable = door;
    door->collideable = collideable;
    door->hoverFeedback = object->AddComponent<HoverFeedback>();
    ScaleByZ::ForHover(*object, *door->hoverFeedback);

    const nlohmann::json& bubblePart = PrefabLayout::Part(layout, "bubble");
    door->mindBubble = BuildMindBubble(object->GetTransform());
    if (MindBubble* bubble = door->mindBubble.Get()) {
        bubble->GetTransform().SetLocalPosition(PrefabLayout::Vec3(bubblePart, "position", {0.9f, 1.6f, -0.1f}));
    }

    door->jumpHeight = PrefabLayout::Number(layout, "jumpHeight", door->jumpHeight);
    const std::string leads = layout.value("leadsToScene", std::string("SecondRoom"));
    if (const auto scene = ParseEnum<Scenes>(leads)) {
        door->leadsToScene = *scene;
    } else {
        // After an unknown scene name the door is still built, and leadsToScene keeps the value it
        // was constructed with.
        engine::Log::Error("RoomDoor: no scene named '" + leads + "'");
    }
    return door;
}

// Null when the current room has no door or when its door is another IRoomDoor type.
RoomDoor* RoomDoor::OfCurrentRoom() { return dynamic_cast<RoomDoor*>(IRoomDoor::OfCurrentRoom()); }

// --- set-up -------------------------------------------------------------------------------

void RoomDoor::Init() {
    ToyBase::Init();
    // The resting scale and world height have to be read before the key is shrunk to zero;
    // KeyRoutine animates back to them.
    if (engine::GameObject* key = keyPopup.Get()) {
        originalKeyScale = key->GetTransform().LocalScale();
        originalKeyY = key->GetTransform().Position().y;
        key->GetTransform().SetLocalScale(engine::Vector3::Zero());
        key->SetActive(false);
    }
    SetNewHintDelay();
    if (engine::SkeletonAnimation* skeleton = doorAnimation.Get()) {
        skeleton->Initialize(false);
        // Without a valid skeleton there is no animator; Play then returns 0 and the states still
        // advance. This has to come before the switch below, which already plays an idle.
        if (skeleton->IsValid()) animator_ = std::make_unique<SpineAnimationsController>(*skeleton);
    }
    // This class stores UnlockedClosed and Open, never the two passing states, so a door reloaded
    // in the middle of an animation starts at its end state.
    state_ = PlayerDataManager::Instance().KitchenDoorState();
    switch (state_) {
        case RoomDoorState::Open: Play(idleOpened); break;
        case RoomDoorState::UnlockedClosed:
            Play(idleUnlocked);
            // The looping sound is held in roomIdleSource until OpenDoor or OnDisable releases it.
            if (SoundController* sounds = SoundController::Instance()) {
                roomIdleSource = sounds->PlayMainRoomToySound(
                    MainRoomToysSounds::RoomDoorIdleUnlocked,
                    {.volume = IDLE_SOUND_VOLUME, .isLooping = true, .ignoreSceneTransitionMuting = true});
            }
            break;
        case RoomDoorState::Locked:
            // A locked door gives no hover response; UnlockDoor turns it back on.
            if (hoverFeedback) hoverFeedback->SetCanHover(false);
            Play(idleLocked);
            break;
        default: break;
    }
}

void RoomDoor::SetNewHintDelay() { hintDelay = HintStream().Range(HINT_SHOW_DELAY_MIN, HINT_SHOW_DELAY_MAX); }

// Hides the bubble and restarts the count with the stopped delay. Once that has passed in Update,
// a hint shows again and the normal random delays return.
void RoomDoor::StopHint() {
    if (MindBubble* bubble = mindBubble.Get()) bubble->Hide();
    hintTimer = 0.0f;
    hintDelay = HINT_STOPPED_DELAY;
}

void RoomDoor::ShowHint() {
    MindBubble* bubble = mindBubble.Get();
    // A bubble that is already up is left alone, so repeated taps don't restart its time.
    if (bubble == nullptr || bubble->IsShowing()) return;
    bubble->ShowCustomIcon(keySprite, HINT_ICON_SIZE, HINT_TIME);
}

// Without a next animation this one loops. With one it plays once and the next loops after it. The
// result is the first animation's length, which callers use as a state timer; it is 0 when nothing
// plays, so such a state ends on the following Update.
float RoomDoor::Play(const SpineAni& ani, const SpineAni* next) {
    if (!animator_ || !ani.IsSet()) return 0.0f;
    SpineAnimationsController::Entry entry = animator_->PlayAnimation(ani, next == nullptr);
    if (next != nullptr && next->IsSet()) animator_->AddToPlaySequence(*next, true, 0.0f);
    return entry ? entry->Duration() : 0.0f;
}

// --- frames -------------------------------------------------------------------------------

void RoomDoor::Update() {
    ToyBase::Update();
    const float dt = engine::Time::DeltaTime();
    if (state_ == RoomDoorState::Unlocking) {
        unlockTimer_ -= dt;
        if (unlockTimer_ <= 0.0f) {
            state_ = RoomDoorState::UnlockedClosed;
            // Brings the top bar back if UnlockDoor hid it.
            SetTopBarShown(true);
        }
    } else if (state_ == RoomDoorState::Opening) {
        openTimer_ -= dt;
        if (openTimer_ <= 0.0f) state_ = RoomDoorState::Open;
    }

    // The rest is the hint clock, which runs in the Locked state alone.
    if (state_ != RoomDoorState::Locked) return;
    MindBubble* bubble = mindBubble.Get();
    // The clock stands still while the bubble shows, so the delay is the gap between hints and not
    // the time from one start to the next.
    if (bubble && bubble->IsShowing()) return;
    // The test comes before the time is added. With a delay of 5 and frames of 0.5 s the timer
    // reaches 5 on the tenth frame and the hint shows on the eleventh.
    if (hintTimer >= hintDelay) {
        hintTimer = 0.0f;
        ShowHint();
        SetNewHintDelay();
    }
    hintTimer += dt;
}

void RoomDoor::OnDisable() {
    ToyBase::OnDisable();
    // A non-zero id means TryGoToNextScene is still waiting for the loading screen. Unsubscribing
    // keeps a disabled door from asking for the ad and changing the scene.
    if (screenShownSubscription_ != 0) {
        if (SceneTransitionController* transition = SceneTransitionController::Instance()) {
            transition->onScreenShown -= screenShownSubscription_;
        }
        screenShownSubscription_ = 0;
    }
    StopAndRelease(roomIdleSource);
}

// --- touches --------------------------------------------------------------------------------

void RoomDoor::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    // Touchable's handler is called by name in place of ToyBase's, and the hover state is then set
    // by hand.
    Touchable::OnTouch(touch);
    if (hoverFeedback) {
        hoverFeedback->hoverTouch = touch;
        hoverFeedback->hoveringTouch = true;
        hoverFeedback->SetHovering(true);
    }
}

void RoomDoor::OnTouchEnd(bool forced) {
    ToyBase::OnTouchEnd(forced);
    // An open door leaves by way of the loading screen and ad, a closed unlocked one opens and
    // leaves directly, and a locked one rattles. Taps during Unlocking or Opening do nothing.
    switch (state_) {
        case RoomDoorState::Open:
            TempDataManager::instance().UsedAnimalToMoveBetweenRooms = false;
            TryGoToNextScene(true);
            break;
        case RoomDoorState::UnlockedClosed:
            // Tapped open, the door is walked through without a creature.
            TempDataManager::instance().UsedAnimalToMoveBetweenRooms = false;
            OpenDoor();
            break;
        case RoomDoorState::Locked:
            // A tap during the rattle is dropped whole: no sound, no restart of the animation and
            // no hint.
            if (RattlePlaying()) break;
            if (SoundController* sounds = SoundController::Instance()) {
                sounds->PlayMainRoomToySound(MainRoomToysSounds::RoomDoorLocked, AtX(GetTransform().Position().x));
            }
            if (animator_ && lockedInteractAnim.IsSet()) {
                lockedInteractionEntry = animator_->PlayAnimation(lockedInteractAnim, false);
                if (idleLocked.IsSet()) animator_->AddToPlaySequence(idleLocked, true, 0.0f);
            }
            engine::Log::Info("RoomDoor: locked, it rattles");
            ShowHint();
            break;
        default: break;
    }
}

// --- creatures ------------------------------------------------------------------------------

bool RoomDoor::EquipToy(AnimalBehaviour* creature, bool selfEquipped, bool /*instant*/) {
    // Creatures are refused while the door is locked or in the middle of an animation. The instant
    // flag is dropped here and in BeginEquip, so a creature always makes the normal entry.
    if (state_ != RoomDoorState::Open && state_ != RoomDoorState::UnlockedClosed) return false;
    return ToyBase::EquipToy(creature, selfEquipped, false);
}

void RoomDoor::BeginEquip(AnimalBehaviour* creature, bool /*instant*/) {
    // Taps are shut off before the creature starts in, so a touch can't set the door off at the
    // same time.
    if (touchCollider) touchCollider->SetEnabled(false);
    ToyBase::BeginEquip(creature, false);
}

void RoomDoor::EndEquip() {
    ToyBase::EndEquip();
    // The same two routes as for a tap, now taken once the creature has arrived.
    if (state_ == RoomDoorState::Open) {
        TryGoToNextScene(true);
    } else if (state_ == RoomDoorState::UnlockedClosed) {
        OpenDoor();
    }
    TempDataManager& handed = TempDataManager::instance();
    if (animal) {
        handed.SelectedAnimalForMovingBetweenRooms = animal->AnimalType();
        handed.UsedAnimalToMoveBetweenRooms = true;
        engine::Log::Info("RoomDoor: " + EnumName(animal->AnimalType()) + " goes through the door");
    } else {
        // Clears the flag so that the next room doesn't take over a creature from an earlier
        // passage.
        handed.UsedAnimalToMoveBetweenRooms = false;
    }
}

// --- opening and leaving --------------------------------------------------------------------

void RoomDoor::OpenDoor() {
    // This check makes a second call do nothing, because the state changes on the next line.
    if (state_ != RoomDoorState::UnlockedClosed) return;
    state_ = RoomDoorState::Opening;
    // The opened idle is queued to loop after the opening animation, whose length times the
    // Opening state.
    openTimer_ = Play(openAnim, &idleOpened);
    StopAndRelease(roomIdleSource);
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlayMainRoomToySound(MainRoomToysSounds::RockingCrocForth, AtX(GetTransform().Position().x));
    }
    engine::Log::Info("RoomDoor: opens to " + std::string(EnumName(leadsToScene)));
    // Leaving starts at once, without waiting for the opening animation and without the ad.
    TryGoToNextScene(false);
    // Stored as Open while state_ is still Opening, so the room's next load shows an open door.
    PlayerDataManager::Instance().SetKitchenDoorState(RoomDoorState::Open);
}

// With showInterstitial the order is loading screen, ad, then scene change; without it the scene
// changes at once. The direct way is also taken when there is no transition controller to show the
// screen.
void RoomDoor::TryGoToNextScene(bool showInterstitial) {
    if (!showInterstitial) {
        ToNextScene();
        return;
    }
    // Further requests are ignored once the loading screen has been asked for, so a second tap
    // can't subscribe twice.
    if (leaving_) return;
    SceneTransitionController* transition = SceneTransitionController::Instance();
    if (transition == nullptr) {
        ToNextScene();
        return;
    }
    leaving_ = true;
    // The callbacks can run after the door is gone, so they hold a Ref and check it each time in
    // place of using a raw pointer.
    engine::Ref<RoomDoor> self = this;
    screenShownSubscription_ = transition->onScreenShown += [self] {
        RoomDoor* door = self.Get();
        if (door == nullptr) return;
        if (SceneTransitionController* shown = SceneTransitionController::Instance()) {
            // The handler removes itself on its first call, so a later loading screen doesn't set
            // off this door's ad again.
            shown->onScreenShown -= door->screenShownSubscription_;
        }
        door->screenShownSubscription_ = 0;
        // Whichever door it is, the ad is asked for between the two rooms in this order.
        Utility::AdViewer::PlayAdInterstitial(
            [self] {
                if (RoomDoor* leaving = self.Get()) leaving->ToNextScene();
            },
            "MainRoom", "SecondRoom", true);
    };
    // Shown after subscribing, so the event can't fire before the handler is in place.
    transition->ShowLoadingScreen(true, 0.0f);
}

void RoomDoor::ToNextScene() {
    if (RoomBase* room = RoomBase::instance()) room->ToScene(leadsToScene);
}

// --- unlocking ------------------------------------------------------------------------------

void RoomDoor::StartUnlockSequence() {
    // UnlockDoor has the same check, but this one is needed too: without it a second call would
    // start another KeyRoutine.
    if (state_ != RoomDoorState::Locked) return;
    UnlockDoor();
    StartCoroutine(KeyRoutine());
}

void RoomDoor::UnlockDoor() {
    if (state_ != RoomDoorState::Locked) return;
    if (NewItemNotification* badge = notification.Get()) badge->Hide(false);
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlayMainRoomToySound(MainRoomToysSounds::RoomDoorUnlock, AtX(GetTransform().Position().x));
    }
    // The player data skips Unlocking and goes straight to UnlockedClosed, so leaving the room
    // while the lock turns doesn't lose the unlock.
    PlayerDataManager::Instance().SetKitchenDoorState(RoomDoorState::UnlockedClosed);
    state_ = RoomDoorState::Unlocking;
    // Unlocking lasts as long as this animation; Update then moves to UnlockedClosed and restores
    // the top bar.
    unlockTimer_ = Play(unlockAnim, &idleUnlocked);
    if (hoverFeedback) hoverFeedback->SetCanHover(true);
    if (MindBubble* bubble = mindBubble.Get()) bubble->Hide();
    engine::Log::Info("RoomDoor: unlocked");

    // The coins bar stands over the door: the top bar steps aside while the lock turns.
    RoomBase* room = RoomBase::instance();
    RoomUIManager* ui = room ? room->uiManager.Get() : nullptr;
    CoinsBar* coins = ui ? ui->GetCoinsBar() : nullptr;
    engine::Camera* camera = room ? room->RoomCamera() : nullptr;
    if (coins && camera) {
        if (auto* rect = coins->GetGameObject().GetComponent<engine::ui::RectTransform>()) {
            // The middle of the coins bar is turned into a world point and compared with the door
            // along x alone. A bar 1.5 units to either side hides the top bar; at exactly 2 it
            // stays.
            const engine::Rect area = rect->WorldRect();
            const engine::Vector3 world =
                camera->ScreenToWorldPoint({area.x + area.width * 0.5f, area.y + area.height * 0.5f, 10.0f});
            if (std::abs(world.x - GetTransform().Position().x) < COINS_BAR_NEAR) SetTopBarShown(false);
        }
    }
}

void RoomDoor::SetTopBarShown(bool shown) {
    // Showing does nothing unless this door hid the bar, so a bar hidden for another reason isn't
    // brought up.
    if (shown && !topBarHidden_) return;
    RoomBase* room = RoomBase::instance();
    RoomUIManager* ui = room ? room->uiManager.Get() : nullptr;
    engine::GameObject* bar = ui ? ui->topBar.Get() : nullptr;
    if (bar == nullptr) return;
    bar->SetActive(shown);
    // Recorded after the bar was really switched; when no bar is found the method returns earlier
    // and the flag stays as it was.
    topBarHidden_ = !shown;
}

// Shows the key for about 2.6 seconds: it grows from zero during the first, floats and pulses
// during the second, then shrinks away in 0.6. The transform is held by reference across the
// waits, so the key must outlive the routine.
engine::Routine RoomDoor::KeyRoutine() {
    engine::GameObject* key = keyPopup.Get();
    if (key == nullptr) co_return;
    engine::Transform& keyTransform = key->GetTransform();
    key->SetActive(true);
    engine::Tweens::Scale(keyTransform, originalKeyScale, 1.0f);
    if (RoomBase* room = RoomBase::instance(); room && !keyFxTemplate.empty()) {
        room->SpawnParticles(keyFxTemplate, keyTransform.Position());
    }
    co_await engine::WaitForSeconds(1.0);
    // Both loops are endless (-1) and are stopped by the Kill below. In the one second they get,
    // the rise completes one way, while the two-second pulse is cut off halfway.
    engine::Tweens::MoveY(keyTransform, originalKeyY + KEY_RISE, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
    engine::Tweens::Scale(keyTransform, originalKeyScale + engine::Vector3{KEY_GROW, KEY_GROW, KEY_GROW}, 2.0f)
        .SetLoops(-1, engine::LoopType::Yoyo);
    co_await engine::WaitForSeconds(1.0);
    // The endless tweens have to go before the shrink starts, or the pulse would keep writing the
    // same scale.
    engine::Tweens::Kill(keyTransform);
    engine::Tweens::Scale(keyTransform, 0.0f, 0.6f);
}
