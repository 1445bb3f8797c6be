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

constexpr float RATTLE_SHAKE = 0.08f;        // how far the leaf shakes, room units
constexpr float RATTLE_FREQUENCY = 40.0f;    // radians a second
constexpr float OPEN_LEAF_WIDTH = 0.15f;     // the open leaf's width, a share of the closed one
constexpr float KEY_RISE = 0.5f;
constexpr float KEY_GROW = 0.15f;
constexpr float COINS_BAR_NEAR = 2.0f;       // the coins bar hides the lock within this of the door

// The template with the room's part laid over it: the room says where the door leads.
nlohmann::json DoorLayout(const nlohmann::json& part) {
    nlohmann::json layout = PrefabLayout::Load(RoomDoor::DATA);
    if (!layout.is_object()) layout = nlohmann::json::object();
    if (part.is_object()) {
        for (const auto& [key, value] : part.items()) layout[key] = value;
    }
    return layout;
}

SoundParams AtX(float x) { return {.volume = 1.0f, .isSpatial = true, .positionX = x}; }

// The hints' delays come from a stream of their own: a door standing in the room leaves
// the shared seeded draws (creatures, eggs, trash) as they would be without it.
engine::Rng& HintStream() {
    static engine::Rng stream = [] {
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
    if (engine::Prefabs::Has(PREFAB)) return;
    engine::Prefabs::Register(PREFAB, [](engine::GameObject& root) { Build(root, nlohmann::json::object()); });
}

RoomDoor* RoomDoor::Build(engine::GameObject& root, const nlohmann::json& part) {
    const nlohmann::json layout = DoorLayout(part);
    engine::GameObject* object = &root;
    object->AddComponent<engine::SpriteRenderer>()->SetLook(PrefabLayout::Look(layout, "frame"));
    auto* door = object->AddComponent<RoomDoor>();

    engine::GameObject* leaf = engine::GameObject::Create("DoorLeaf", &object->GetTransform());
    leaf->GetTransform().SetLocalPosition(PrefabLayout::Vec3(layout, "leafPosition", {0.0f, 0.0f, -0.02f}));
    door->panel = leaf->AddComponent<engine::SpriteRenderer>();
    door->lockedLook = PrefabLayout::Look(layout, "locked");
    door->unlockedLook = PrefabLayout::Look(layout, "unlocked");
    door->openedLook = PrefabLayout::Look(layout, "opened");

    engine::GameObject* lock = engine::GameObject::Create("DoorLock", &object->GetTransform());
    lock->GetTransform().SetLocalPosition(PrefabLayout::Vec3(layout, "lockPosition", {0.45f, 0.0f, -0.04f}));
    lock->AddComponent<engine::SpriteRenderer>()->SetLook(PrefabLayout::Look(layout, "lock"));
    door->lockObject = &lock->GetTransform();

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

    door->unlockDuration = PrefabLayout::Number(layout, "unlockDuration", door->unlockDuration);
    door->openDuration = PrefabLayout::Number(layout, "openDuration", door->openDuration);
    door->rattleDuration = PrefabLayout::Number(layout, "rattleDuration", door->rattleDuration);
    door->jumpHeight = PrefabLayout::Number(layout, "jumpHeight", door->jumpHeight);
    const std::string leads = layout.value("leadsToScene", std::string("SecondRoom"));
    if (const auto scene = ParseEnum<Scenes>(leads)) {
        door->leadsToScene = *scene;
    } else {
        engine::Log::Error("RoomDoor: no scene named '" + leads + "'");
    }
    door->ShowPanel(door->lockedLook);
    return door;
}

RoomDoor* RoomDoor::OfCurrentRoom() { return dynamic_cast<RoomDoor*>(IRoomDoor::OfCurrentRoom()); }

// --- set-up -------------------------------------------------------------------------------

void RoomDoor::Init() {
    ToyBase::Init();
    if (engine::GameObject* key = keyPopup.Get()) {
        originalKeyScale = key->GetTransform().LocalScale();
        originalKeyY = key->GetTransform().Position().y;
        key->GetTransform().SetLocalScale(engine::Vector3::Zero());
        key->SetActive(false);
    }
    SetNewHintDelay();
    state_ = PlayerDataManager::Instance().KitchenDoorState();
    switch (state_) {
        case RoomDoorState::Open: ShowPanel(openedLook); break;
        case RoomDoorState::UnlockedClosed:
            ShowPanel(unlockedLook);
            if (SoundController* sounds = SoundController::Instance()) {
                roomIdleSource = sounds->PlayMainRoomToySound(
                    MainRoomToysSounds::RoomDoorIdleUnlocked,
                    {.volume = IDLE_SOUND_VOLUME, .isLooping = true, .ignoreSceneTransitionMuting = true});
            }
            break;
        case RoomDoorState::Locked:
            if (hoverFeedback) hoverFeedback->SetCanHover(false);
            ShowPanel(lockedLook);
            break;
        default: break;
    }
    if (engine::Transform* lock = lockObject.Get()) lock->GetGameObject().SetActive(state_ == RoomDoorState::Locked);
}

void RoomDoor::SetNewHintDelay() { hintDelay = HintStream().Range(HINT_SHOW_DELAY_MIN, HINT_SHOW_DELAY_MAX); }

void RoomDoor::StopHint() {
    if (MindBubble* bubble = mindBubble.Get()) bubble->Hide();
    hintTimer = 0.0f;
    hintDelay = HINT_STOPPED_DELAY;
}

void RoomDoor::ShowHint() {
    MindBubble* bubble = mindBubble.Get();
    if (bubble == nullptr || bubble->IsShowing()) return;
    bubble->ShowCustomIcon(keySprite, HINT_ICON_SIZE, HINT_TIME);
}

void RoomDoor::ShowPanel(const engine::PlaceholderLook& look) {
    if (engine::SpriteRenderer* leaf = panel.Get()) leaf->SetLook(look);
}

// --- frames -------------------------------------------------------------------------------

void RoomDoor::Update() {
    ToyBase::Update();
    const float dt = engine::Time::DeltaTime();
    engine::Transform* leaf = panel ? &panel->GetTransform() : nullptr;

    if (rattleTimer_ > 0.0f) {
        rattleTimer_ = std::max(0.0f, rattleTimer_ - dt);
        if (leaf) {
            const float shake = rattleTimer_ > 0.0f ? RATTLE_SHAKE * std::sin(rattleTimer_ * RATTLE_FREQUENCY) : 0.0f;
            engine::Vector3 at = leaf->LocalPosition();
            at.x = shake;
            leaf->SetLocalPosition(at);
        }
    }
    if (state_ == RoomDoorState::Unlocking) {
        unlockTimer_ += dt;
        if (engine::Transform* lock = lockObject.Get()) {
            const float t = std::min(1.0f, unlockTimer_ / std::max(unlockDuration, 1e-3f));
            lock->SetLocalEulerAngles({0.0f, 0.0f, -90.0f * t});
            lock->SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f} * (1.0f - t));
        }
        if (unlockTimer_ >= unlockDuration) {
            state_ = RoomDoorState::UnlockedClosed;
            ShowPanel(unlockedLook);
            if (engine::Transform* lock = lockObject.Get()) lock->GetGameObject().SetActive(false);
            SetTopBarShown(true);
        }
    } else if (state_ == RoomDoorState::Opening) {
        openTimer_ += dt;
        const float t = std::min(1.0f, openTimer_ / std::max(openDuration, 1e-3f));
        if (leaf) leaf->SetLocalScale({1.0f - (1.0f - OPEN_LEAF_WIDTH) * t, 1.0f, 1.0f});
        if (openTimer_ >= openDuration) {
            state_ = RoomDoorState::Open;
            ShowPanel(openedLook);
            if (leaf) leaf->SetLocalScale({1.0f, 1.0f, 1.0f});
        }
    }

    if (state_ != RoomDoorState::Locked) return;
    MindBubble* bubble = mindBubble.Get();
    if (bubble && bubble->IsShowing()) return;
    if (hintTimer >= hintDelay) {
        hintTimer = 0.0f;
        ShowHint();
        SetNewHintDelay();
    }
    hintTimer += dt;
}

void RoomDoor::OnDisable() {
    ToyBase::OnDisable();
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
    Touchable::OnTouch(touch);
    if (hoverFeedback) {
        hoverFeedback->hoverTouch = touch;
        hoverFeedback->hoveringTouch = true;
        hoverFeedback->SetHovering(true);
    }
}

void RoomDoor::OnTouchEnd(bool forced) {
    ToyBase::OnTouchEnd(forced);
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
            if (RattlePlaying()) break;
            if (SoundController* sounds = SoundController::Instance()) {
                sounds->PlayMainRoomToySound(MainRoomToysSounds::RoomDoorLocked, AtX(GetTransform().Position().x));
            }
            rattleTimer_ = rattleDuration;
            engine::Log::Info("RoomDoor: locked, it rattles");
            ShowHint();
            break;
        default: break;
    }
}

// --- creatures ------------------------------------------------------------------------------

bool RoomDoor::EquipToy(AnimalBehaviour* creature, bool selfEquipped, bool /*instant*/) {
    if (state_ != RoomDoorState::Open && state_ != RoomDoorState::UnlockedClosed) return false;
    return ToyBase::EquipToy(creature, selfEquipped, false);
}

void RoomDoor::BeginEquip(AnimalBehaviour* creature, bool /*instant*/) {
    if (touchCollider) touchCollider->SetEnabled(false);
    ToyBase::BeginEquip(creature, false);
}

void RoomDoor::EndEquip() {
    ToyBase::EndEquip();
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
        handed.UsedAnimalToMoveBetweenRooms = false;
    }
}

// --- opening and leaving --------------------------------------------------------------------

void RoomDoor::OpenDoor() {
    if (state_ != RoomDoorState::UnlockedClosed) return;
    state_ = RoomDoorState::Opening;
    openTimer_ = 0.0f;
    StopAndRelease(roomIdleSource);
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlayMainRoomToySound(MainRoomToysSounds::RockingCrocForth, AtX(GetTransform().Position().x));
    }
    engine::Log::Info("RoomDoor: opens to " + std::string(EnumName(leadsToScene)));
    TryGoToNextScene(false);
    PlayerDataManager::Instance().SetKitchenDoorState(RoomDoorState::Open);
}

void RoomDoor::TryGoToNextScene(bool showInterstitial) {
    if (!showInterstitial) {
        ToNextScene();
        return;
    }
    if (leaving_) return;
    SceneTransitionController* transition = SceneTransitionController::Instance();
    if (transition == nullptr) {
        ToNextScene();
        return;
    }
    leaving_ = true;
    engine::Ref<RoomDoor> self = this;
    screenShownSubscription_ = transition->onScreenShown += [self] {
        RoomDoor* door = self.Get();
        if (door == nullptr) return;
        if (SceneTransitionController* shown = SceneTransitionController::Instance()) {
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
    transition->ShowLoadingScreen(true, 0.0f);
}

void RoomDoor::ToNextScene() {
    if (RoomBase* room = RoomBase::instance()) room->ToScene(leadsToScene);
}

// --- unlocking ------------------------------------------------------------------------------

void RoomDoor::StartUnlockSequence() {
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
    PlayerDataManager::Instance().SetKitchenDoorState(RoomDoorState::UnlockedClosed);
    state_ = RoomDoorState::Unlocking;
    unlockTimer_ = 0.0f;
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
            const engine::Rect area = rect->WorldRect();
            const engine::Vector3 world =
                camera->ScreenToWorldPoint({area.x + area.width * 0.5f, area.y + area.height * 0.5f, 10.0f});
            if (std::abs(world.x - GetTransform().Position().x) < COINS_BAR_NEAR) SetTopBarShown(false);
        }
    }
}

void RoomDoor::SetTopBarShown(bool shown) {
    if (shown && !topBarHidden_) return;
    RoomBase* room = RoomBase::instance();
    RoomUIManager* ui = room ? room->uiManager.Get() : nullptr;
    engine::GameObject* bar = ui ? ui->topBar.Get() : nullptr;
    if (bar == nullptr) return;
    bar->SetActive(shown);
    topBarHidden_ = !shown;
}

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
    engine::Tweens::MoveY(keyTransform, originalKeyY + KEY_RISE, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
    engine::Tweens::Scale(keyTransform, originalKeyScale + engine::Vector3{KEY_GROW, KEY_GROW, KEY_GROW}, 2.0f)
        .SetLoops(-1, engine::LoopType::Yoyo);
    co_await engine::WaitForSeconds(1.0);
    engine::Tweens::Kill(keyTransform);
    engine::Tweens::Scale(keyTransform, 0.0f, 0.6f);
}
