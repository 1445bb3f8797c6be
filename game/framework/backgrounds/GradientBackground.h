// GradientBackground (stand-in until the sky gradient is built): the room's sky, as much as
// the light switch uses of it. UpdateGradient takes the sky's top and bottom colours; the
// stand-in colours its sprite with the top one and keeps both.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"

class GradientBackground : public engine::Behaviour {
public:
    engine::Color Top() const { return top_; }
    engine::Color Bottom() const { return bottom_; }

    void UpdateGradient(const engine::Color& top, const engine::Color& bottom) {
        top_ = top;
        bottom_ = bottom;
        if (auto* sprite = GetGameObject().GetComponent<engine::SpriteRenderer>()) {
            engine::PlaceholderLook look = sprite->Look();
            look.color = top;
            sprite->SetLook(look);
        }
    }

private:
    engine::Color top_ = engine::Color::White();
    engine::Color bottom_ = engine::Color::White();
};
