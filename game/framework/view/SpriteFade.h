// FadeSprite: a tween of a sprite's alpha that keeps its red, green and blue, bound to the
// sprite (it ends quietly when the sprite goes).
//
//   FadeSprite(*fade, 0.3f, 1.0f).OnComplete([] { ... });
#pragma once

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

inline engine::Tween FadeSprite(engine::SpriteRenderer& sprite, float alpha, float duration) {
    return engine::Tweens::Property(
        sprite, [](engine::SpriteRenderer& s) { return s.GetColor().a; },
        [](engine::SpriteRenderer& s, float a) {
            engine::Color c = s.GetColor();
            c.a = a;
            s.SetColor(c);
        },
        alpha, duration);
}
