#include "game/framework/input/TouchableEvent.h"

void TouchableEvent::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    Touchable::OnTouch(touch);
    TouchStartEvent();
    TouchStartEventObjParam(GetGameObject());
}

void TouchableEvent::OnTouchEnd(bool forced) {
    Touchable::OnTouchEnd(forced);
    TouchEndEvent();
    TouchEndEventObjParam(GetGameObject());
}

void TouchableEvent::Update() {
    if (!activeTouch) return;
    const engine::TouchPhase phase = activeTouch->touch.phase;
    // A cancelled finger ends the touch as a lifted one does, so that nothing keeps
    // holding after the system took the touches away.
    if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled) {
        OnTouchEnd(false);
    } else {
        TouchHoldEvent();
    }
}
