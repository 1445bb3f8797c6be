// FakeAnimal: a stand-in creature a toy draws (for example the walker) without a whole
// creature behind it: its own skeleton wears the creature's current skin and plays one of
// three direction animations, looping.
//
//   fake->animsRef = {left, centre, right}; fake->idleAnimsRef = {idle};
//   fake->ActivateWithData(creature->skeleton);   // a random one of the three
//   fake->PlayAnimation(AnimationDirection::Right);
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/framework/animation/SpineAni.h"

namespace engine {
class SkeletonComponent;
}
class SpineAnimationsController;

enum class AnimationDirection { None = 0, Left = 1, Center = 2, Right = 3 };

class FakeAnimal : public engine::Behaviour {
public:
    engine::Ref<engine::SkeletonComponent> spineObj;
    std::unique_ptr<SpineAnimationsController> animController;
    bool isInteracting = false;
    std::vector<AnimationReference> animsRef;      // left, centre, right
    std::vector<AnimationReference> idleAnimsRef;  // the first is the idle
    std::vector<SpineAni> anims;
    std::vector<SpineAni> idleAnims;

    FakeAnimal();
    ~FakeAnimal() override;

    // Dresses the own skeleton in the skin `creature` wears now, in the setup pose, and plays
    // a random direction animation.
    void ActivateWithData(const engine::SkeletonComponent& creature);
    // Builds both lists once (only while either is missing); fewer references give fewer entries.
    void InitAnims();
    // None: a random one of the three; Left, Center, Right: that one; always looping.
    void PlayAnimation(AnimationDirection direction);
};
