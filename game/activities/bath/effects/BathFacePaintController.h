// BathFacePaintController: the shampoo layer on the creature's face. Shampoo of a colour
// builds its layer up step by step; a sponge or the shower (type None) washes it down; a
// shampoo of another colour first washes the old layer at twice the step and then builds
// its own. The pictures under each entry's holders take the entry's colour with an alpha
// of maxAlpha times the fill.
//
//   face->AddShampoo(ShampooType::Green, 0.01f);   // a frame of green shampoo
//   face->AddShampoo(ShampooType::None, 0.01f);    // a frame of sponge
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "game/activities/bath/BathItemData.h"

namespace engine {
class Transform;
}

namespace Activity::Bathtub {

struct FaceShampooData {
    std::vector<engine::Transform*> faceShampooHolders;  // their children are the pictures
    ShampooType shampooType = ShampooType::None;
    engine::Color endColor = engine::Color::White();
    float maxAlpha = 1.0f;
};

class BathFacePaintController : public engine::Behaviour {
public:
    float step = 0.01f;  // the callers pass their own
    std::vector<FaceShampooData> faceShampooData;

    const FaceShampooData* ActiveEntry() const { return activeEntry; }
    float CurrentShampooFill() const { return currentShampooFill; }

    void AddShampoo(ShampooType type, float amount);
    void ResetAlpha();

private:
    FaceShampooData* Find(ShampooType type);
    void Paint(const FaceShampooData& entry, const engine::Color& color);

    FaceShampooData* activeEntry = nullptr;
    float currentShampooFill = 0.0f;
};

}  // namespace Activity::Bathtub
