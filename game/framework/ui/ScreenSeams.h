// ScreenText and ScreenImage: the two screen elements the scene services set, kept as
// plain state that a renderer reads. They stand where the UI layer's text and image
// components will go; each service touches only what is here.
//
//   auto* label = go->AddComponent<ScreenText>();
//   label->text = "Ad not available";
//   image->color = image->color.WithAlpha(0.8f);
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/tween/Tweens.h"

class ScreenText : public engine::Behaviour {
public:
    std::string text;
    engine::Color color = engine::Color::White();
};

class ScreenImage : public engine::Behaviour {
public:
    engine::Color color = engine::Color::White();
    // While true the image swallows touches that reach it.
    bool raycastTarget = true;
};

// A tween of an element's alpha, keeping its red, green and blue; bound to the element.
template <class Element>
engine::Tween FadeAlpha(Element& element, float alpha, float duration) {
    return engine::Tweens::Property(
        element, [](Element& e) { return e.color.a; },
        [](Element& e, float a) { e.color = e.color.WithAlpha(a); }, alpha, duration);
}
