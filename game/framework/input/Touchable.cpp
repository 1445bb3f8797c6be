#include "game/framework/input/Touchable.h"

void Touchable::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    activeTouch = touch;
    firstTouchPos = touch ? engine::Vector2{touch->screenPos.x, touch->screenPos.y} : engine::Vector2::Zero();
}

void Touchable::OnTouchEnd(bool /*forced*/) {
    activeTouch.reset();
    firstTouchPos = engine::Vector2::Zero();
}

void Touchable::OnApplicationPause(bool /*paused*/) { EndHeldTouch(); }

void Touchable::OnApplicationFocus(bool /*focused*/) { EndHeldTouch(); }

void Touchable::EndHeldTouch() {
    // Whatever is held ends, also a record the router has already let go of.
    if (activeTouch) OnTouchEnd(true);
}
