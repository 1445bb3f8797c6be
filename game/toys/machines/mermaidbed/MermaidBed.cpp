/*
 * Decides what a touch or a thrown creature does to the shell from a single state, and runs the
 * sequence from first opening to bought egg. Init rebuilds that state from two saved facts,
 * whether the shell was opened and whether the mermaid exists, so Opening is never restored.
 * OnTouchEnd and BeginEquip drive it forward: OpenShell ends in OpenedWithEgg, then TryBuy and
 * ReleaseEgg lead to Opened. The egg's flight is a chain of tweens in which Hop calls itself and
 * finishes in EggLanded. BedBehaviour's own touch, loading and equip handling is reached only in
 * Opened.
 */
#include "game/toys/machines/mermaidbed/MermaidBed.h"

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/text/WorldText.h"
#include "engine/tween/Tweens.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/analytics/AnalyticsTracker.h"
#include "game/framework/camera/CameraMovement.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/input/HoverFeedback.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/rooms/RoomBase.h"
#include "game/world/rooms/RoomUIManager.h"

namespace {

// Seconds for the tag's pulse on a refused purchase and for its shrinking after a paid one.
constexpr float TAG_PULSE_TIME = 0.3f;
constexpr float TAG_HIDE_TIME = 0.4f;
constexpr float EGG_TILT = 20.0f;
constexpr float SHADOW_ALPHA = 0.15f;
constexpr float SHADOW_TIME = 0.5f;

CoinsBar* RoomCoinsBar() {
    RoomBase* room = RoomBase::instance();
    RoomUIManager* ui = room ? room->uiManager.Get() : nullptr;
    return ui ? ui->GetCoinsBar() : nullptr;
}

RoomUIManager* RoomUi() {
    RoomBase* room = RoomBase::instance();
    return room ? room->uiManager.Get() : nullptr;
}

// The point of a cubic Bezier curve at t.
engine::Vector3 Bezier(const engine::Vector3& p0, const engine::Vector3& c0, const engine::Vector3& c1,
                       const engine::Vector3& p1, float t) {
    // The four weights sum to 1, so the curve starts exactly at p0 for t = 0 and ends exactly at
    // p1 for t = 1; c0 and c1 only pull it towards themselves.
    const float u = 1.0f - t;
    return p0 * (u * u * u) + c0 * (3.0f * u * u * t) + c1 * (3.0f * u * t * t) + p1 * (t * t * t);
}

}  // namespace

bool MermaidBed::IsBedOpened() const { return PlayerDataManager::Instance().IsMermaidBedOpened(); }

bool MermaidBed::IsMermaidUnlocked() const { return AnimalDataManager::AnimalExists(mermaidSpawnData.animalType); }

// --- set-up ----------------------------------------------------------------------------------

void MermaidBed::Init() {
    if (priceText) priceText->SetText(std::to_string(mermaidSpawnData.Price()));
    // Not opened gives Closed, opened without the mermaid gives OpenedWithEgg, and opened with her
    // gives Opened. The tag is put straight to full size here, because the growing tween belongs
    // to OpenShell.
    if (IsBedOpened()) {
        if (IsMermaidUnlocked()) {
            if (egg) egg->SetActive(false);
            if (eggShadow) eggShadow->GetGameObject().SetActive(false);
            EnableBed();
            state = ShellBedStates::Opened;
        } else {
            if (priceTag) {
                priceTag->GetGameObject().SetActive(true);
                priceTag->GetTransform().SetLocalScale({PRICE_TAG_SCALE, PRICE_TAG_SCALE, PRICE_TAG_SCALE});
            }
            state = ShellBedStates::OpenedWithEgg;
        }
        PlayShell(idleOpened);
    } else if (state == ShellBedStates::Closed) {
        PlayShell(idleClosed);
    }
    // The base set-up comes last, when state is settled, because the overrides here choose their
    // behaviour by it.
    BedBehaviour::Init();
}

// Turns an animation name into a lid angle. Only the two closing names mean angle 0; another name
// counts as open. The open and close motions are tweened over openLength, while the idles snap to
// their angle, so a loaded shell shows no movement. The name is recorded even when there is no
// lid.
void MermaidBed::PlayShell(const std::string& name) {
    shellAnimation_ = name;
    if (shellLid == nullptr) return;
    const bool open = name != idleClosed && name != closeShell;
    const engine::Vector3 angles{0.0f, 0.0f, open ? openAngle : 0.0f};
    if (name == openShell || name == closeShell) {
        engine::Tweens::LocalRotate(*shellLid, angles, openLength).SetEase(engine::Ease::OutBack);
    } else {
        shellLid->SetLocalEulerAngles(angles);
    }
}

void MermaidBed::TryEnableHoverFeedback() {
    if (state == ShellBedStates::Opened) {
        BedBehaviour::TryEnableHoverFeedback();
    } else if (hoverFeedback) {
        // Before the shell is a bed, only Closed may react to hovering; Opening and OpenedWithEgg
        // turn it off.
        hoverFeedback->SetCanHover(state == ShellBedStates::Closed);
    }
}

void MermaidBed::TryLoadBabyIntoToy() {
    if (state == ShellBedStates::Opened) BedBehaviour::TryLoadBabyIntoToy();
}

void MermaidBed::EnableBed() {
    if (selfEquipCollider) selfEquipCollider->SetActive(true);
    if (pillow) pillow->SetActive(true);
}

// --- taps --------------------------------------------------------------------------------------

void MermaidBed::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    // Calls Touchable directly, past BedBehaviour, so a press on a shell that is not yet a bed
    // does not start the bed's touch handling.
    Touchable::OnTouch(touch);
    if (state == ShellBedStates::Opened) BedBehaviour::OnTouch(touch);
}

void MermaidBed::OnTouchEnd(bool forced) {
    Touchable::OnTouchEnd(forced);
    switch (state) {
        case ShellBedStates::Closed: OpenShell(); break;
        case ShellBedStates::OpenedWithEgg:
            if (TryBuy()) {
                ReleaseEgg();
                // The state must change before the hover call, which reads it: with OpenedWithEgg
                // still set, hovering would be switched off instead of handed to the bed.
                state = ShellBedStates::Opened;
                TryEnableHoverFeedback();
            }
            break;
        case ShellBedStates::Opening:
        case ShellBedStates::Opened: break;
    }
}

void MermaidBed::BeginEquip(AnimalBehaviour* creature, bool equipLoad) {
    switch (state) {
        // A creature that arrives at a closed shell opens it but is not passed on, so it is not
        // put to bed. During Opening and OpenedWithEgg it has no effect.
        case ShellBedStates::Closed: OpenShell(); break;
        case ShellBedStates::Opened: BedBehaviour::BeginEquip(creature, equipLoad); break;
        default: break;
    }
}

void MermaidBed::OpenShell() {
    // Saved before any animation plays, so a game closed halfway through the opening comes back in
    // Init with the shell open and the egg for sale.
    PlayerDataManager::Instance().SetIsMermaidBedOpened(true);
    PlayShell(openShell);
    // The lid tween is already running and ends at the idle's angle, so only the reported name has
    // to move on.
    shellAnimation_ = idleOpened;  // queued after the opening
    SoundController* sounds = SoundController::Instance();
    if (sounds) {
        sounds->PlaySecondRoomToySound(SecondRoomToysSounds::MermaidBedOpen,
                                       {.volume = 1.0f, .isSpatial = true, .positionX = GetTransform().Position().x});
    }
    if (priceTag) {
        priceTag->GetGameObject().SetActive(true);
        engine::Transform& tag = priceTag->GetTransform();
        tag.SetLocalScale(engine::Vector3::Zero());
        // The tween can outlast the bed, so its callback holds a Ref and tests it before touching
        // state.
        engine::Ref<MermaidBed> self(this);
        tagTween_ = engine::Tweens::Scale(tag, PRICE_TAG_SCALE, TAG_GROW_TIME)
                        .SetDelay(TAG_DELAY)
                        .SetEase(engine::Ease::OutBounce)
                        .OnStart([] {
                            if (SoundController* s = SoundController::Instance()) s->PlayInteractionSound(InteractionSounds::GiftAppear);
                        })
                        .OnComplete([self] {
                            if (self) self->state = ShellBedStates::OpenedWithEgg;
                        });
    }
    if (sounds) sounds->PlayUISound(UISounds::ButtonClick);
    // With a tag, buying waits until the tag has grown: 0.8 s delay plus 0.8 s growth, about 1.6 s
    // in which taps do nothing. Without a tag no callback would ever leave Opening, so the egg is
    // for sale at once.
    state = priceTag ? ShellBedStates::Opening : ShellBedStates::OpenedWithEgg;
    if (hoverFeedback) hoverFeedback->SetCanHover(false);
}

// --- buying the egg -------------------------------------------------------------------------------

bool MermaidBed::TryBuy() {
    const bool unlocked = IsMermaidUnlocked();
    // The ownership test stands first so that, when the mermaid already exists, TryPay is not
    // called and no coins are asked for.
    if (unlocked || !CoinsBar::TryPay(mermaidSpawnData.Price(), RoomCoinsBar())) {
        if (priceTag) {
            tagTween_.Kill();
            engine::Transform& tag = priceTag->GetTransform();
            // Restores the resting size before pulsing. Otherwise a quick second tap would start
            // from a half-grown tag and the yoyo would return it to that wrong size.
            tag.SetLocalScale({PRICE_TAG_SCALE, PRICE_TAG_SCALE, PRICE_TAG_SCALE});
            tagTween_ = engine::Tweens::Scale(tag, PRICE_TAG_PULSATE_SCALE, TAG_PULSE_TIME).SetLoops(2, engine::LoopType::Yoyo);
        }
        if (CoinsBar* bar = RoomCoinsBar(); bar && unlocked) bar->CoinsNotEnough();
        if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::NotEnough);
        return false;
    }
    return true;
}

// Runs once the price is paid. The creature's record and position are stored before the flight
// starts, so the purchase does not depend on the animation reaching its end.
void MermaidBed::ReleaseEgg() {
    AnimalsManager* animals = AnimalsManager::Instance();
    spawnedEggPosition = animals ? animals->GetEggSpawnPosition() : GetTransform().Position() + engine::Vector3{-4.0f, 0.0f, 0.0f};
    PlayerDataManager& player = PlayerDataManager::Instance();
    const BabyTypes kind = mermaidSpawnData.animalType;
    // The egg takes the current counter value and the counter moves on by one: at 7, the egg gets
    // id 7 and 8 is stored for the next creature.
    const int spawnId = player.GlobalAnimalId();
    player.SetGlobalAnimalId(spawnId + 1);
    AnimalDataManager& records = AnimalDataManager::Instance();
    records.AddNewAnimalData(kind, AnimalData(spawnId, kind, BabyLifeTypes::Egg));
    records.SaveAnimalPosition(kind, spawnedEggPosition);
    AnalyticsTracker::TrackEggSpawned(kind);

    // The room's buttons stay off during the flight; EggLanded turns them on again, so each path
    // from here has to reach it.
    if (RoomUIManager* ui = RoomUi()) ui->ToggleAllButtons(false);
    if (CameraMovement* camera = CameraMovement::Instance()) camera->MoveCameraTo(spawnedEggPosition.x, CAMERA_TIME, nullptr, false);
    if (egg) {
        const engine::Vector3 start = egg->GetTransform().Position();
        // A third of the straight distance is the length of one hop. From (0, 0) to (-6, 0) it is
        // 2, so the hops end at x = -2, -4 and -6.
        const float d = engine::Vector2{start.x - spawnedEggPosition.x, start.y - spawnedEggPosition.y}.Magnitude() / 3.0f;
        Hop(0, start, start, d);
        if (RoomBase* room = RoomBase::instance()) room->SpawnStarParticles(start);
    } else {
        EggLanded();
    }
    if (priceTag) {
        tagTween_.Kill();
        engine::GameObject* tag = &priceTag->GetGameObject();
        engine::Tweens::Scale(priceTag->GetTransform(), 0.0f, TAG_HIDE_TIME).SetEase(engine::Ease::InQuad).OnComplete([tag] {
            tag->SetActive(false);
        });
    }
    EnableBed();
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::Buy);
}

// Flies one hop and starts the next from its completion callback. Indices 0 and 1 land at the
// start height, one and two steps to the left; index 2 goes to the exact spawn position, which
// absorbs any difference in height or depth.
void MermaidBed::Hop(int index, engine::Vector3 from, engine::Vector3 start, float step) {
    if (egg == nullptr) return;
    const engine::Vector3 to = index < 2 ? engine::Vector3{start.x - step * static_cast<float>(index + 1), start.y, start.z}
                                         : spawnedEggPosition;
    // Both control points lie HOP_HEIGHT above the start, but the curve does not touch them:
    // between level ends it peaks at three quarters of that, 3 units for a height of 4.
    const engine::Vector3 c0{from.x - step / 4.0f, start.y + HOP_HEIGHT, start.z};
    const engine::Vector3 c1{from.x - step / 1.5f, start.y + HOP_HEIGHT, start.z};
    engine::Transform& eggTransform = egg->GetTransform();
    engine::Ref<MermaidBed> self(this);
    engine::Tweens::Value(0.0f, 1.0f, HOP_TIME, [&eggTransform, from, c0, c1, to](float t) {
        eggTransform.SetPosition(Bezier(from, c0, c1, to, t));
    })
        .SetTarget(egg)
        .SetEase(engine::Ease::InSine)
        .OnComplete([self, index, to, start, step] {
            if (!self) return;
            if (index < 2) {
                self->Hop(index + 1, to, start, step);
            } else {
                self->EggLanded();
            }
        });
    // Squash and tilt go out and back in a third of the hop each way, so the egg is back in its
    // resting shape before the next hop begins its own.
    engine::Tweens::Scale(eggTransform, bouncingEggScale, HOP_TIME / 3.0f).SetEase(engine::Ease::OutBounce).SetLoops(2, engine::LoopType::Yoyo);
    engine::Tweens::LocalRotate(eggTransform, {0.0f, 0.0f, EGG_TILT}, HOP_TIME / 3.0f).SetLoops(2, engine::LoopType::Yoyo);
    if (eggShadow) {
        engine::SpriteRenderer* shadow = eggShadow;
        const engine::Color color = eggShadowColor;
        shadow->SetColor(color);
        engine::Tweens::Value(color.a, SHADOW_ALPHA, SHADOW_TIME, [shadow, color](float a) {
            shadow->SetColor({color.r, color.g, color.b, a});
        })
            .SetTarget(egg)
            .SetLoops(2, engine::LoopType::Yoyo);
    }
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayMainRoomToySound(MainRoomToysSounds::TrampolineHit);
}

// Swaps the decorative egg for the real creature. SpawnExistingAnimal relies on the record and
// position that ReleaseEgg stored. It also runs directly when there is no egg object to fly.
void MermaidBed::EggLanded() {
    if (egg) egg->SetActive(false);
    if (eggShadow) eggShadow->GetGameObject().SetActive(false);
    if (AnimalsManager* animals = AnimalsManager::Instance()) {
        animals->SpawnExistingAnimal(mermaidSpawnData.animalType, true, false, 1.0f);
    }
    RoomBase* room = RoomBase::instance();
    if (RoomUIManager* ui = RoomUi()) ui->ToggleAllButtons(true);
    if (room) {
        room->HideNotifications();
        room->SpawnStarParticles(spawnedEggPosition);
    }
}
