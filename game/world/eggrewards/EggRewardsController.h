// EggRewardsController: the room side of the egg rewards. At each room start it walks the
// reward kinds in list order: a kind whose egg is unlocked but whose stickers are not all
// collected gets a locked egg labelled with the count it needs (its first appearance plays
// the appear effects, is saved and draws the camera there, once per room start); a kind
// with every sticker collected gets its real egg through the special spawn. Creatures
// standing by the egg place are moved aside first.
//
//   room->eggRewardsController->Init();   // after the creatures are loaded
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/PlaceholderLook.h"
#include "game/framework/data/EggRewardsData.h"

class EggRewardsCollectablesController;
class LockedEggController;

class EggRewardsController : public engine::Behaviour {
public:
    static constexpr float CAMERA_MOVE_TIME = 1.25f;

    EggRewardsData rewardsData = EggRewardsData::Load(EggRewardsData::RESOURCE_PATH);
    std::string lockedEggTemplate = "LockedEgg";
    engine::Ref<EggRewardsCollectablesController> collectablesController;

    EggRewardsCollectablesController* CollectablesController() const;
    LockedEggController* LastLockedEgg() const;
    bool IsCameraMoving() const { return isCameraMoving_; }

    void Init();
    void OnLockedEggTouch(BabyTypes kind, const engine::PlaceholderLook& label, const engine::PlaceholderLook& stickerIcon);
    // Adults walking, waiting or talking within 4 units of x step aside and wait there.
    static void MoveAnimalsFromEggPlace(float x);

private:
    void SpawnLockedEgg(const LockedEggRewardAnimal& entry);

    bool isCameraMoving_ = false;
    engine::Ref<LockedEggController> lockedEgg_;
};
