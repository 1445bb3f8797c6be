// WardrobeController: the main room's wardrobe, the way into dress-up. A creature dropped
// on it makes the doors open; it jumps in shrinking to nothing, the doors close and the
// room leaves for the DressUp scene with that creature (TempDataManager's
// SelectedAnimalForActivity, its skins kept loaded). Until a creature has entered once the
// wardrobe carries the "Wardrobe" badge; every drop marks the dress-up activity played.
//
//   wardrobe->EquipToy(creature, false, /*instant*/ true);   // DressUp on the next frame
#pragma once

#include <memory>

#include "engine/core/Routine.h"
#include "game/appearance/clothes/ClothData.h"
#include "game/toys/base/ToyBase.h"

namespace engine {
class SkeletonComponent;
}
class NotificationController;

class WardrobeController : public ToyBase {
public:
    bool StartsActivity(ActivitiesList activity) const override { return activity == ActivitiesList::DressUp; }
    static constexpr const char* WARDROBE_SAVED_DATA_KEY = "WardrobeFirstTime";
    static constexpr float CLOSE_SECONDS = 0.55f;

    engine::SkeletonComponent* skeletonAnimation = nullptr;
    std::shared_ptr<const WardrobeAnimationsData> animations;
    NotificationController* notification = nullptr;

    void OnEnable() override;
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    bool EquipToy(AnimalBehaviour* creature, bool selfEquipped, bool instant) override;
    void BeginEquip(AnimalBehaviour* creature, bool instant) override;
    void UpdateInAir() override;
    void EndEquip() override;

private:
    void PlayDoors(const std::string& first, const std::string& then, float firstEnd = 0.0f);
    engine::Routine DoorsClosed(float delay, engine::Ref<AnimalBehaviour> creature);

    float initialBabyScale_ = 1.0f;
    bool instant_ = false;
};

// The prefab "Toys/Wardrobe": the placeholder toy's body (data/toys/Wardrobe) with the
// wardrobe's doors, animations and badge.
void RegisterWardrobePrefab();
