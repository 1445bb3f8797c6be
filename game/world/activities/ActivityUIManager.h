// ActivityUIManager: switches between the room's controls and an activity's single exit
// control. Show hides the room UI (and the current hint) and scales the exit control in;
// a click on it runs the exit action once. Hide brings the room UI back and scales the exit
// control away.
//
//   activityUi->Show(true, false, [bath] { bath->EndActivity(); });
//   activityUi->Hide(false);
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Button;
}
class RoomUIManager;

class ActivityUIManager : public engine::Behaviour {
public:
    engine::Ref<RoomUIManager> roomUIManager;
    // Followed, not held: at a scene's teardown the button may go first.
    engine::Ref<engine::ui::Button> exitButton;
    float animTime = 0.3f;

    void Show(bool exitButtonAtOnce, bool hideCoinsBar, std::function<void()> exitAction);
    void Hide(bool hideCoinsBar);
    void ShowActivityButton();

    void OnDestroy() override;

private:
    void ClearExitListeners();
    engine::Tween buttonTween;
    std::function<void()> exitAction_;
};
