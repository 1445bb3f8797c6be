// SpriteTween: a tween of a sprite's whole colour (alpha included), bound to the sprite so
// that Tweens::Kill on its object stops it.
//
//   SpriteTween::TintTo(*sprite, engine::Color(1, 1, 1, 0), 0.3f).OnComplete([] { ... });
#pragma once

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace SpriteTween {

inline engine::Tween TintTo(engine::SpriteRenderer& sprite, const engine::Color& colour, float seconds) {
    return engine::Tweens::Property(
        sprite, [](engine::SpriteRenderer& s) { return s.GetColor(); },
        [](engine::SpriteRenderer& s, engine::Color c) { s.SetColor(c); }, colour, seconds);
}

}  // namespace SpriteTween
