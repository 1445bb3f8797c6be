// WrenTouch: the record of one finger, shared by everything that follows it (the router's
// list, the touched object, the camera drag, a dragged creature).
//
//   auto record = std::make_shared<WrenTouch>(Input::GetTouch(0), camera);
//   ... every frame the router copies the finger's data in and calls UpdatePos()
//   if (record->gesture == TouchGesture::Swipe) LeaveToy();
//
// Swipe test: once per record, at its first update more than SWIPE_TEST_DELAY seconds of
// game time after it was made, a record whose finger has moved at least
// swipeDistanceThreshold world units (in x and y) from where it began becomes a Swipe.
#pragma once

#include <memory>

#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/framework/input/ScreenCamera.h"

enum class TouchGesture { None = 0, Swipe = 1 };

class WrenTouch {
public:
    static constexpr float SWIPE_DISTANCE_THRESHOLD = 0.2f;  // world units
    static constexpr double SWIPE_TEST_DELAY = 0.05;         // seconds of game time

    // From a platform touch; the camera converts screen to world positions.
    WrenTouch(const engine::Touch& touch, std::shared_ptr<const ScreenCamera> camera);
    // From a screen point (the mouse), with otherwise zeroed touch data.
    WrenTouch(const engine::Vector2& screenPoint, std::shared_ptr<const ScreenCamera> camera);

    // Recomputes the positions from `touch` and runs the swipe test when it is due.
    void UpdatePos();

    engine::Touch touch;
    std::shared_ptr<const ScreenCamera> camSpace;
    engine::Vector3 pos;        // world position of the finger
    engine::Vector3 screenPos;  // (screen x, screen y, 0)
    engine::Vector3 startPos;   // world position when the record was made
    bool active = true;
    TouchGesture gesture = TouchGesture::None;
    double startTime = 0.0;     // game time when the record was made
    float swipeDistanceThreshold = SWIPE_DISTANCE_THRESHOLD;
    bool swipeTested = false;
    engine::Vector3 prevPos;     // screen position at the previous update
    engine::Vector3 currentPos;  // screen position at this update
    engine::Vector2 swipeDirection;  // unit vector against the finger's last motion
    float swipeDistance = 0.0f;

private:
    engine::Vector3 ToWorld(const engine::Vector3& screen) const;
    void Begin();

    bool started_ = false;  // startPos is set: later updates test for swipes
};
