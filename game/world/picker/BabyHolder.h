// BabyHolder: one portrait of the creature picker: the kind itself as a UI skeleton in its own
// skin and default outfit, moving through random body animations (the kinds with a signature
// move loop it too), tinted and scaled by the carousel. An empty portrait (None) shows nothing.
//
//   holder->Refresh(BabyTypes::farmer);
//   holder->SetColor(sideColor);
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "game/framework/BabyTypes.h"

class AnimalAnimationsData;
class UiCreatureFigure;

class BabyHolder : public engine::Behaviour {
public:
    engine::Ref<UiCreatureFigure> skeleton;
    std::shared_ptr<const AnimalAnimationsData> animationsData;
    std::vector<std::string> bodyAnimationNames;

    BabyTypes BabyType() const { return babyType_; }
    void Refresh(BabyTypes kind);
    void SetColor(const engine::Color& color);
    engine::Color Color() const { return tint_; }

private:
    BabyTypes babyType_ = BabyTypes::None;
    engine::Color tint_ = engine::Color::White();
};
