// GardeningBackgroundBaby: a creature that strolls past the garden's window from one edge
// to the other at random intervals, sometimes stopping on the way for an idle. It wears
// the look of one of the player's grown creatures (any kind while there is none), and a
// tap on the window right at it makes it stop for an idle and walk on.
//
//   baby->ReactToPlayer();       // from the garden, for a window tap near the walker
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/Direction.h"

namespace engine {
class SkeletonAnimation;
}

namespace Gardening::Background {

class GardeningBackgroundBaby : public engine::Behaviour {
public:
    struct DirectionalWalk {
        std::string left;
        std::string right;
    };

    engine::SkeletonAnimation* skeletonAnimation = nullptr;
    std::vector<DirectionalWalk> walkAnims{{"walkDirectional_left", "walkDirectional_right"}};
    std::vector<std::string> idleAnims{"idle0", "idle1", "idle2"};
    engine::Vector3 leftEndPos{-7.5f, 3.6f, 0.0f};
    engine::Vector3 rightEndPos{7.5f, 3.6f, 0.0f};
    float moveTime = 9.0f;
    float minHideTime = 3.0f;
    float maxHideTime = 8.0f;
    float stopThreshold = 0.5f;
    std::vector<engine::Vector3> stopPositions{{-2.0f, 3.6f, 0.0f}, {0.0f, 3.6f, 0.0f}, {2.0f, 3.6f, 0.0f}};

    void Start() override;
    void Update() override;
    void ReactToPlayer();

    const std::vector<BabyTypes>& AvailableBabyTypes() const { return availableBabyTypes; }
    BabyTypes CurrentKind() const { return currentKind; }
    bool IsWalking() const { return isWalking; }
    bool IsIdling() const { return isIdling; }
    // The kinds the walker may show: the adults' kinds, or every kind while there is none.
    static std::vector<BabyTypes> KindsToShow();

private:
    void BeginWalk();
    void Dress(BabyTypes kind);
    void PlayWalk();
    void WalkTo(const engine::Vector3& target, bool toEnd);
    void Idle();

    std::vector<BabyTypes> availableBabyTypes;
    BabyTypes currentKind = BabyTypes::None;
    Direction currentDir = Direction::Right;
    bool isWalking = false;
    bool isIdling = false;
    float timer = 0.0f;
    float maxDistance = 1.0f;
    engine::Tween moveTween;
};

}  // namespace Gardening::Background
