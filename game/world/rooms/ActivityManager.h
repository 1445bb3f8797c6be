// ActivityManager: the room's zoomed activities (feeding chair, bath and the like), started
// by an activity toy once its creature sits down, and the switch between the room's
// buttons and the single activity exit button that zoom-in items borrow. Until the room
// activities are built, starting and stopping an activity zoom the camera, lock input and
// show the exit button (whose press ends the activity); items and creatures stay where
// they are.
//
//   manager->HideUI(true, [item] { item->ZoomOutAndGoBack(); }, false);   // exit button up
//   manager->ShowUI(false);                                                // room buttons back
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "game/framework/BabyTypes.h"
#include "game/world/rooms/RoomCallLog.h"

class ActivityToyBase;

class ActivityManager : public engine::Behaviour {
public:
    static constexpr float ANIMATION_TIME = 1.0f;

    engine::Ref<engine::ui::Button> exitButton;  // scene data

    static ActivityManager* Instance() { return instance_.Get(); }
    static bool ActivityActive();
    ActivityToyBase* Activity() const;

    void StartActivity(ActivityToyBase& toy, const engine::Vector2& centre, const engine::Vector2& bounds, float zoom);
    void StopCurrentActivity();
    void UpdateZoom(const engine::Vector2& centre, float zoom);
    // The room's buttons go (the coins bar too when asked) and the exit button comes,
    // at once or later through ShowActivityButton; its press runs `onExit` once.
    void HideUI(bool showExitButtonAtOnce, std::function<void()> onExit, bool hideCoinsBar);
    void ShowActivityButton();
    // The room's buttons come back and the exit button goes.
    void ShowUI(bool hideCoinsBar);
    // The creatures of other kinds leave [left - 0.5, right + 0.5] (the birthday party's floor).
    void CreateNoWalkBounds(float left, float right, const std::vector<BabyTypes>& excluded);
    void DeleteNoWalkZone();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<ActivityManager> instance_;
    engine::Ref<engine::Behaviour> activity_;  // the running activity toy
    std::function<void()> onExit_;
};
