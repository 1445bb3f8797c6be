// TouchableEvent: a Touchable that turns its touches into notifications.
//
//   auto* button = go->AddComponent<TouchableEvent>();
//   button->TouchStartEvent += [] { Press(); };
//   button->TouchEndEvent += [] { Release(); };
//
// While it holds a touch it raises TouchHoldEvent every frame, until the finger ends or is
// cancelled (a system interruption), which ends the touch with OnTouchEnd(false).
#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/framework/input/Touchable.h"

class TouchableEvent : public Touchable {
public:
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    void OnTouchEnd(bool forced) override;
    void Update() override;

    engine::Event<> TouchStartEvent;
    engine::Event<engine::GameObject&> TouchStartEventObjParam;
    engine::Event<> TouchHoldEvent;
    engine::Event<> TouchEndEvent;
    engine::Event<engine::GameObject&> TouchEndEventObjParam;
};
