// Touchable: the base of every world object that takes touches.
//
//   class Bell : public Touchable {
//   public:
//       bool CameraMovementAllowed() const override { return false; }
//       void OnTouch(const std::shared_ptr<WrenTouch>& t) override { Touchable::OnTouch(t); Ring(); }
//       void Update() override { if (activeTouch && !activeTouch->active) OnTouchEnd(false); }
//   };
//
// The router hands a beginning touch to OnTouch (through a Collideable on something it hit)
// and never ends it: the object watches its record and calls OnTouchEnd itself. Pausing or
// resuming the application, or a change of focus, ends a held touch with OnTouchEnd(true).
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "game/framework/input/WrenTouch.h"

class Touchable : public engine::Behaviour {
public:
    // A touch that reaches this object also starts a camera drag.
    virtual bool CameraMovementAllowed() const { return true; }
    // The touch goes on to the next Collideable under the finger.
    virtual bool TransferTouch() const { return false; }
    // Keeps the record and where on the screen it arrived.
    virtual void OnTouch(const std::shared_ptr<WrenTouch>& touch);
    // Lets the touch go; `forced` when a pause or focus change ends it.
    virtual void OnTouchEnd(bool forced);

    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    std::shared_ptr<WrenTouch> activeTouch;
    engine::Vector2 firstTouchPos;

private:
    void EndHeldTouch();
};
