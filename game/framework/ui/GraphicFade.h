// FadeAlpha: a tween of a UI graphic's alpha that keeps its red, green and blue, bound to
// the graphic (it ends quietly when the graphic goes).
//
//   FadeAlpha(*image, 0.8f, 0.55f).SetEase(Ease::OutCubic);
#pragma once

#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

inline engine::Tween FadeAlpha(engine::ui::Graphic& graphic, float alpha, float duration) {
    return engine::Tweens::Property(
        graphic, [](engine::ui::Graphic& g) { return g.GetColor().a; },
        [](engine::ui::Graphic& g, float a) { g.SetColor(g.GetColor().WithAlpha(a)); }, alpha, duration);
}

inline void SetAlpha(engine::ui::Graphic& graphic, float alpha) { graphic.SetColor(graphic.GetColor().WithAlpha(alpha)); }
