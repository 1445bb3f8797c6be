// AnimalBehaviour: a grown-up creature in the room. Until adults walk, talk, eat and sleep,
// an adult stands where it grew up (or where it was saved), wearing its customization
// skin, and idles.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/framework/BabyTypes.h"

namespace engine {
class SkeletonAnimation;
}

class AnimalBehaviour : public engine::Behaviour {
public:
    static constexpr const char* TAG_FILTER = "Animal";

    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;

    void Init(BabyTypes kind);
    BabyTypes AnimalType() const { return animalType_; }

private:
    BabyTypes animalType_ = BabyTypes::None;
};
