// BabyHolder: one portrait of the creature picker: the picture of a kind (its baby look from
// the shaker display data, in the kind's own colour), tinted and scaled by the carousel. An
// empty portrait (None) shows nothing.
//
//   holder->Refresh(BabyTypes::farmer);
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/data/ShakerDisplayData.h"

namespace engine::ui {
class Image;
}

class BabyHolder : public engine::Behaviour {
public:
    engine::ui::Image* image = nullptr;
    const Data::ShakerDisplayData* displayData = nullptr;
    // The kinds' pictures are drawn in world units; on the canvas a unit is this many pixels.
    float pixelsPerUnit = 150.0f;

    BabyTypes BabyType() const { return babyType_; }
    void Refresh(BabyTypes kind);
    void SetColor(const engine::Color& color);
    engine::Color Color() const;

private:
    BabyTypes babyType_ = BabyTypes::None;
    engine::Color lookColor_ = engine::Color::White();
    engine::Color tint_ = engine::Color::White();
};
