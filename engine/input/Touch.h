// Touch: one finger as the input system reports it for the current frame.
//
//   for (const Touch& t : Input::Touches()) {
//       if (t.phase == TouchPhase::Began) StartDrag(t.fingerId, t.position);
//   }
//
// Positions are screen pixels with the origin at the bottom-left corner, x to the right
// and y up, the same space as Screen, the cameras and the UI.
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// "Began", "Moved", "Stationary", "Ended", "Canceled".
const char* TouchPhaseName(TouchPhase phase);

struct Touch {
    // Small id, stable for the life of the finger; the lowest id free when it went down
    // (the mouse acting as a touch always has 0).
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    // Where the finger went down.
    Vector2 rawPosition;
    // Change of position since the previous frame's report of this finger.
    Vector2 deltaPosition;
    // Unscaled seconds since this finger last moved (or went down); 0 on Began.
    float deltaTime = 0.0f;
    // 2 for the second of two quick taps close together, and so on.
    int tapCount = 1;
    float pressure = 1.0f;
    // True for the touch made from the mouse.
    bool fromMouse = false;
};

}  // namespace engine
