// MergeTutorialHints: the tutorial level's pointing hand, its pulsing circle and the light
// darkening behind them.
//
//   hints->SetActive(true);
//   hints->ShowTapHint(eggSpot);              // the hand taps there, the circle pulses
//   hints->ShowDragHint(newer, older);        // the hand slides from one point to the other, again and again
//   hints->SetActive(false);                  // everything fades away
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class MergeTutorialHints : public engine::Behaviour {
public:
    static constexpr float TAP_HINT_INITIAL_POS_X_OFFSET = 0.1f;
    static constexpr float TAP_HINT_INITIAL_POS_Y_OFFSET = 0.5f;
    static constexpr float CIRCLE_HINT_INITIAL_POS_OFFSET_X = -0.03f;
    static constexpr float CIRCLE_HINT_INITIAL_POS_OFFSET_Y = 0.6f;
    static constexpr float SCALE_IN_ANIM_DURATION = 0.7f;
    static constexpr float CIRCLE_HINT_SCALE_IN_DELAY = 0.3f;
    static constexpr float HINT_ROTATION_Z = 45.0f;
    static constexpr float DRAG_HINT_DURATION = 1.4f;
    static constexpr float FADE_ALPHA = 0.3f;
    static constexpr float FADE_DURATION = 1.0f;
    static constexpr float HINT_Z = -5.0f;  // in front of the board

    // The hand's pulse, in its own (turned) frame: a short nudge up and to the left.
    engine::Vector3 tapHintMovePos{-0.3f, 0.3f, 0.0f};

    engine::GameObject* hand = nullptr;        // the framework's hint hand; its first child (the drawn hand) pulses
    engine::GameObject* circle = nullptr;
    engine::SpriteRenderer* fade = nullptr;

    void SetActive(bool active);
    void ShowTapHint(engine::Vector3 at);
    void ShowDragHint(engine::Vector3 from, engine::Vector3 to);

private:
    void PlaceHand(engine::Vector3 at);
    void FadeIn();
    engine::GameObject* Finger() const;
};
