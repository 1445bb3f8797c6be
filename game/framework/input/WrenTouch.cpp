/*
 * Turns the finger's screen point into world and screen positions, first at creation and then at
 * each UpdatePos, and decides on a swipe by the distance from where the record began. Both
 * constructors end in Begin, whose own UpdatePos must run before startPos can copy pos. startPos
 * and pos are world positions; prevPos, currentPos and swipeDirection stay in screen space.
 */
#include "game/framework/input/WrenTouch.h"

#include "engine/core/Time.h"

namespace {

engine::Touch AtPoint(const engine::Vector2& screenPoint) {
    engine::Touch touch;
    touch.position = screenPoint;
    touch.rawPosition = screenPoint;
    touch.tapCount = 0;
    touch.pressure = 0.0f;
    return touch;
}

}  // namespace

WrenTouch::WrenTouch(const engine::Touch& touchData, std::shared_ptr<const ScreenCamera> camera)
    : touch(touchData), camSpace(std::move(camera)) {
    Begin();
}

WrenTouch::WrenTouch(const engine::Vector2& screenPoint, std::shared_ptr<const ScreenCamera> camera)
    : touch(AtPoint(screenPoint)), camSpace(std::move(camera)) {
    Begin();
}

void WrenTouch::Begin() {
    UpdatePos();
    startPos = pos;
    startTime = engine::Time::TimeSinceStart();
    started_ = true;
}

// Without a camera the screen point stands in for the world one, so swipe distances are then in
// screen units.
engine::Vector3 WrenTouch::ToWorld(const engine::Vector3& screen) const {
    return camSpace ? camSpace->ScreenToWorldPoint(screen) : screen;
}

void WrenTouch::UpdatePos() {
    const engine::Vector3 screen{touch.position.x, touch.position.y, 0.0f};
    pos = ToWorld(screen);
    screenPos = screen;
    currentPos = screen;
    if (!started_) return;  // the constructor's own update: nothing to compare with yet

    if (!swipeTested && engine::Time::TimeSinceStart() - startTime > SWIPE_TEST_DELAY) {
        swipeTested = true;
        swipeDistance = engine::Vector2::Distance({startPos.x, startPos.y}, {pos.x, pos.y});
        if (swipeDistance >= swipeDistanceThreshold) {
            // Previous minus current: a finger going from x 100 to x 110 gives (-1, 0). Almost no
            // motion gives zero, as there is no direction to normalize.
            const engine::Vector2 back{prevPos.x - currentPos.x, prevPos.y - currentPos.y};
            swipeDirection = back.SqrMagnitude() < 1e-10f ? engine::Vector2::Zero() : back.Normalized();
            gesture = TouchGesture::Swipe;
        }
    }
    prevPos = screen;
}
