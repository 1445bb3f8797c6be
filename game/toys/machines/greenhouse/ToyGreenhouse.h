// ToyGreenhouse: the main room's door to the garden, placed once an adult of its kind (the
// farmer) exists. Tapping the empty greenhouse, or a creature jumping in (it shrinks into the
// opening door), goes to the garden. After its unlock it wears a badge until the garden is
// visited once; from then on, every 5 s it looks at the three saved garden spots and, while
// a plant is ready to harvest, shows the badge 8 s at a time.
//
//   greenhouse->Setup();             // once built: reads the visit flag and the spots
//   greenhouse->UnlockGreenhouse();  // the item display, when its kind first grows up
//
// Its animations are placeholder motions: locked, it stands greyed with a padlock; the
// unlock brightens it; the open animation swings its door shut to nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/gardening/GardenRecords.h"
#include "game/toys/base/ToyBase.h"
#include "game/world/items/IGreenhouse.h"

namespace engine {
class SpriteRenderer;
}
class NotificationController;

class ToyGreenhouse : public ToyBase, public IGreenhouse {
public:
    bool StartsActivity(ActivitiesList activity) const override { return activity == ActivitiesList::Gardening; }
    static constexpr float CAMERA_MOVE_DURATION_SECONDS = 2.0f;
    static constexpr float PLANT_HARVEST_NOTIFICATION_COOLDOWN_SECONDS = 5.0f;
    static constexpr float PLANT_HARVEST_NOTIFICATION_SHOW_DURATION_SECONDS = 8.0f;
    static constexpr const char* GREENHOUSE_VISIT_KEY = "FirstTimeGreenhouse";
    static constexpr const char* NOTIFICATION_LOCATION = "Greenhouse";
    static constexpr int GARDEN_SPOTS = 3;

    // --- template ---------------------------------------------------------------------------
    NotificationController* notificationController = nullptr;
    BabyTypes babyType = BabyTypes::farmer;       // the kind whose adult unlocks it
    engine::SpriteRenderer* bodySprite = nullptr;  // greyed while locked
    engine::GameObject* padlock = nullptr;         // shown while locked
    engine::Transform* door = nullptr;             // closes during the open animation
    std::string lockedIdleAnimation = "locked_idle";
    std::string unlockedIdleAnimation = "unlocked_idle";
    std::string unlockAnimation = "unlock";
    std::string openAnimation = "open";
    float unlockLength = 1.5f;
    float openLength = 0.8f;

    // --- state --------------------------------------------------------------------------------
    std::vector<Gardening::Plants::PlantSpotSaveData> plantSpots;
    bool isLocked = true;
    bool isPlantHarvestNotificationShown = false;
    bool isGreenhouseNotVisitedOnce = false;
    float initialBabyXScale = 1.0f;
    float timeElapsed = 0.0f;
    float plantHarvestNotificationTimeElapsed = 0.0f;

    const std::vector<Gardening::Plants::PlantSpotSaveData>& PlantSpots() const { return plantSpots; }
    bool GreenhouseBabyExists() const;
    // What the greenhouse shows now.
    const std::string& CurrentAnimation() const { return currentAnimation_; }

    // The step of its creation, once its parts are set.
    void Setup();
    void UnlockGreenhouse() override;
    void StopEquip(AnimalBehaviour* creature);

    // --- ToyBase ----------------------------------------------------------------------------
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    bool EquipToy(AnimalBehaviour* creature, bool selfEquipped, bool instant) override;
    void BeginEquip(AnimalBehaviour* creature, bool instant) override;
    void UpdateInAir() override;
    void Update() override;

private:
    // Plays a track-0 animation; returns its length (0 for a looping idle).
    float PlayAnimation(const std::string& name, bool loop);
    void CheckPlantSpots();
    void ShowBadge();
    void EnterGarden();
    void SetRoomInput(bool on);
    engine::Routine DoorSequence(float delay, engine::Ref<AnimalBehaviour> creature);
    engine::Routine UnlockSequence(float length);

    std::string currentAnimation_;
    engine::TweenRef animationTween_;
    engine::RoutineHandle doorRoutine_;
    engine::RoutineHandle unlockRoutine_;
};
