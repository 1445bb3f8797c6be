/*
 * Drives the greenhouse, which is locked until an adult of its creature kind exists and leads to
 * the gardening scene by a tap or by a creature put into it. Setup derives the lock and the badge
 * from saved data, and PlayAnimation stands in for a skeleton with tweens, returning the length
 * its callers wait for. Once unlocked and visited, Update alternates between a cooldown and a
 * timed harvest badge. Both ways in end in EnterGarden, while UnlockGreenhouse plays the unlock
 * after a camera move.
 */
#include "game/toys/machines/greenhouse/ToyGreenhouse.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/Scenes.h"
#include "game/framework/camera/CameraMovement.h"
#include "game/framework/gardening/GardeningDataManager.h"
#include "game/framework/input/InputManager.h"
#include "game/framework/sound/MusicController.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/badges/NotificationController.h"
#include "game/world/badges/NotificationDataManager.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/rooms/RoomBase.h"

namespace {

constexpr float LOCKED_GREY = 0.55f;  // colour factor of the locked greenhouse
constexpr float IDLE_SWAY = 0.03f;

// Prefers the current room's camera and falls back to the global one; the result can still be
// null, so callers check it.
CameraMovement* RoomCamera() {
    RoomBase* room = RoomBase::instance();
    CameraMovement* camera = room ? room->camMovement.Get() : nullptr;
    return camera ? camera : CameraMovement::Instance();
}

}  // namespace

bool ToyGreenhouse::GreenhouseBabyExists() const {
    return AnimalDataManager::Instance().AnimalExistsWithLifeType(babyType, BabyLifeTypes::Adult);
}

void ToyGreenhouse::Setup() {
    // True means not visited yet: EnterGarden saves false and UnlockSequence saves true, which
    // brings the badge back after a reload.
    isGreenhouseNotVisitedOnce = PlayerDataManager::Instance().GetFirstTimeGreenhouse(GREENHOUSE_VISIT_KEY);
    plantSpots.clear();
    // The spots are loaded once here, and CheckPlantSpots goes on using this list.
    for (int i = 0; i < GARDEN_SPOTS; ++i) plantSpots.push_back(Gardening::GardeningDataManager::LoadGardeningSpot(i));
    if (GreenhouseBabyExists()) {
        PlayAnimation(unlockedIdleAnimation, true);
        isLocked = false;
    } else {
        PlayAnimation(lockedIdleAnimation, true);
        isLocked = true;
    }
    if (isGreenhouseNotVisitedOnce && notificationController) {
        notificationController->InitNotification(NOTIFICATION_LOCATION, NotificationType::Misc, true);
    }
}

// --- the placeholder animations ---------------------------------------------------------------

float ToyGreenhouse::PlayAnimation(const std::string& name, bool loop) {
    currentAnimation_ = name;
    animationTween_.Kill();
    const bool locked = name == lockedIdleAnimation;
    if (padlock) padlock->SetActive(locked);
    // Opening keeps the tint it finds; the other animations set grey when locked and full colour
    // otherwise.
    if (bodySprite && name != openAnimation) {
        const float grey = locked ? LOCKED_GREY : 1.0f;
        bodySprite->SetColor({grey, grey, grey, 1.0f});
    }
    engine::Transform& body = GetTransform();
    if (name == unlockAnimation) {
        if (bodySprite) {
            engine::SpriteRenderer* sprite = bodySprite;
            animationTween_ = engine::Tweens::Value(LOCKED_GREY, 1.0f, unlockLength, [sprite](float grey) {
                sprite->SetColor({grey, grey, grey, 1.0f});
            }).SetTarget(this);
        }
        return unlockLength;
    }
    if (name == openAnimation) {
        if (door) {
            door->SetLocalScale({1.0f, 1.0f, 1.0f});
            animationTween_ = engine::Tweens::ScaleX(*door, 0.0f, openLength).SetEase(engine::Ease::InQuad);
        }
        return openLength;
    }
    if (loop && door) {
        door->SetLocalScale({1.0f, 1.0f, 1.0f});
        // An endless back-and-forth stretch of the body's height, up to 1.03.
        animationTween_ = engine::Tweens::ScaleY(body, 1.0f + IDLE_SWAY, 1.2f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
    }
    return 0.0f;
}

// --- badges -------------------------------------------------------------------------------------

void ToyGreenhouse::Update() {
    ToyBase::Update();
    // Locked, or unlocked but not visited yet (its badge stays): no harvest cycle.
    if (isLocked || isGreenhouseNotVisitedOnce) return;
    const float dt = engine::Time::DeltaTime();
    // The cooldown counts while no harvest badge is up. If nothing is ripe when it runs out, it
    // starts again from zero; if something is, it stays at zero until the badge has been shown for
    // its full time, so a whole cooldown separates two badges.
    if (timeElapsed >= PLANT_HARVEST_NOTIFICATION_COOLDOWN_SECONDS) {
        timeElapsed = 0.0f;
        CheckPlantSpots();
    }
    if (!isPlantHarvestNotificationShown) timeElapsed += dt;
    if (plantHarvestNotificationTimeElapsed >= PLANT_HARVEST_NOTIFICATION_SHOW_DURATION_SECONDS) {
        plantHarvestNotificationTimeElapsed = 0.0f;
        isPlantHarvestNotificationShown = false;
        if (notificationController) notificationController->TryRemoveNotification();
    }
    if (isPlantHarvestNotificationShown) plantHarvestNotificationTimeElapsed += dt;
}

void ToyGreenhouse::CheckPlantSpots() {
    for (const auto& spot : plantSpots) {
        if (spot.type == Gardening::Plants::GardeningPlantType::none || !spot.IsReadyToHarvest()) continue;
        ShowBadge();
        isPlantHarvestNotificationShown = true;
        // One ripe spot is enough, as the badge does not tell how many there are.
        return;
    }
}

void ToyGreenhouse::ShowBadge() {
    NotificationDataManager::Instance().AddPendingNotification(NOTIFICATION_LOCATION, NotificationType::Misc);
    if (notificationController) notificationController->InitNotification(NOTIFICATION_LOCATION, NotificationType::Misc, true);
}

// --- into the garden ------------------------------------------------------------------------------

void ToyGreenhouse::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    if (state != ToyState::Empty) return;
    ToyBase::OnTouch(touch);
    EnterGarden();
}

void ToyGreenhouse::EnterGarden() {
    if (notificationController) notificationController->TryRemoveNotification();
    // Saved so that the next Setup treats the greenhouse as visited and allows the harvest badges.
    PlayerDataManager::Instance().SetFirstTimeGreenhouse(GREENHOUSE_VISIT_KEY, false);
    if (RoomBase* room = RoomBase::instance()) room->ToScene(Scenes::Gardening);
    if (MusicController* music = MusicController::Instance()) music->StopCurrentTrack();
}

bool ToyGreenhouse::EquipToy(AnimalBehaviour* creature, bool selfEquipped, bool instant) {
    PlayerDataManager::Instance().SetIsActivityPlayed(ActivitiesList::Gardening);
    return ToyBase::EquipToy(creature, selfEquipped, instant);
}

void ToyGreenhouse::StopEquip(AnimalBehaviour* creature) {
    // A locked greenhouse turns the creature away before ToyBase::BeginEquip is reached, so both
    // fields are set here ahead of the removal.
    animal = creature;
    animalObject = creature;
    ToyBase::BeginRemove(creature);
}

void ToyGreenhouse::SetRoomInput(bool on) {
    if (CameraMovement* camera = RoomCamera()) camera->SetEnabled(on);
    if (InputManager* input = InputManager::Instance()) input->SetEnabled(on);
}

void ToyGreenhouse::BeginEquip(AnimalBehaviour* creature, bool instant) {
    if (isLocked) {
        StopEquip(creature);
        return;
    }
    ToyBase::BeginEquip(creature, false);
    // Remembered before the flight, because UpdateInAir shrinks the creature from this size.
    if (creature) initialBabyXScale = creature->GetTransform().LocalScale().x;
    // Camera and input stay off while the door opens, and DoorSequence turns them on again.
    SetRoomInput(false);
    // An instant equip skips the door animation and its wait, but still goes through DoorSequence.
    const float delay = instant ? 0.0f : PlayAnimation(openAnimation, false);
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayMainRoomToySound(MainRoomToysSounds::GreenhouseOpen);
    if (doorRoutine_) StopCoroutine(doorRoutine_);
    // The creature is passed as a followed reference because it may disappear during the wait.
    doorRoutine_ = StartCoroutine(DoorSequence(delay, engine::Ref<AnimalBehaviour>(creature)));
}

engine::Routine ToyGreenhouse::DoorSequence(float delay, engine::Ref<AnimalBehaviour> creature) {
    co_await engine::WaitForSeconds(delay);
    if (AnimalBehaviour* walker = creature.Get()) walker->GetGameObject().SetActive(false);
    SetRoomInput(true);
    EnterGarden();
}

void ToyGreenhouse::UpdateInAir() {
    ToyBase::UpdateInAir();
    if (!animalObject) return;
    // Shrinks the creature to nothing as it flies in: with a starting scale of 0.8, jumpTime 0.25
    // gives 0.6 and 1 gives 0. The clamp keeps a jumpTime above 1 from turning the scale negative.
    const float s = initialBabyXScale * (1.0f - std::clamp(jumpTime, 0.0f, 1.0f));
    animalObject->GetTransform().SetLocalScale({s, s, s});
}

// --- the unlock -------------------------------------------------------------------------------------

void ToyGreenhouse::UnlockGreenhouse() {
    PlayAnimation(lockedIdleAnimation, true);
    // Stays locked through the camera move and the animation, so a creature dropped in meanwhile
    // is still turned away; UnlockSequence clears it.
    isLocked = true;
    CameraMovement* camera = RoomCamera();
    // With no camera to move, the unlock animation starts at once.
    if (camera == nullptr) {
        if (unlockRoutine_) StopCoroutine(unlockRoutine_);
        unlockRoutine_ = StartCoroutine(UnlockSequence(PlayAnimation(unlockAnimation, false)));
        return;
    }
    // Disabled until UnlockSequence ends, so the view stays on the greenhouse during the unlock.
    camera->SetEnabled(false);
    engine::Ref<ToyGreenhouse> self(this);
    camera->MoveCameraTo(GetTransform().Position().x, CAMERA_MOVE_DURATION_SECONDS, [self] {
        // The greenhouse may be gone by the time the camera arrives, hence the followed reference.
        if (!self) return;
        ToyGreenhouse& house = *self.Get();
        if (house.unlockRoutine_) house.StopCoroutine(house.unlockRoutine_);
        house.unlockRoutine_ = house.StartCoroutine(house.UnlockSequence(house.PlayAnimation(house.unlockAnimation, false)));
    });
}

engine::Routine ToyGreenhouse::UnlockSequence(float length) {
    co_await engine::WaitForSeconds(length);
    PlayAnimation(unlockedIdleAnimation, true);
    isLocked = false;
    // Stops Update before its harvest cycle, so the badge shown below is not timed out and stays
    // until the first visit.
    isGreenhouseNotVisitedOnce = true;
    if (CameraMovement* camera = RoomCamera()) camera->SetEnabled(true);
    ShowBadge();
    PlayerDataManager::Instance().SetFirstTimeGreenhouse(GREENHOUSE_VISIT_KEY, true);
}
