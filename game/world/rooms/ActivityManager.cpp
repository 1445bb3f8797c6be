/*
 * Switches the room between normal play and a zoomed activity, and swaps the room's buttons for
 * the exit button. Starting remembers the toy, stops camera movement and input, zooms in and arms
 * the button so that a press calls the toy's EndActivity; StopCurrentActivity undoes these steps.
 * HideUI and ShowUI also work alone, for callers with an exit action of their own. That action
 * waits in onExit_ until a press runs it or ShowUI drops it.
 */
#include "game/world/rooms/ActivityManager.h"

#include <utility>

#include "engine/tween/Tweens.h"
#include "game/framework/camera/CameraMovement.h"
#include "game/framework/hints/HintManager.h"
#include "game/framework/input/InputManager.h"
#include "game/toys/base/ActivityToyBase.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/rooms/RoomUIManager.h"

bool ActivityManager::ActivityActive() { return instance_ && instance_->activity_; }

// The cast holds because StartActivity, the one place that stores a toy, takes an ActivityToyBase.
ActivityToyBase* ActivityManager::Activity() const { return static_cast<ActivityToyBase*>(activity_.Get()); }

void ActivityManager::Awake() {
    // The first manager keeps the slot; a second one leaves before it touches the exit button, and
    // its OnDestroy won't clear the first one's entry.
    if (instance_ && instance_.Get() != this) return;
    instance_ = this;
    if (auto* button = exitButton.Get()) button->GetGameObject().SetActive(false);
}

void ActivityManager::OnDestroy() {
    if (instance_.Get() == this) instance_ = nullptr;
}

void ActivityManager::StartActivity(ActivityToyBase& toy, const engine::Vector2& centre, const engine::Vector2& bounds,
                                    float zoom) {
    RoomCallLog::Record("ActivityManager.StartActivity " + std::to_string(centre.x) + " " + std::to_string(centre.y) +
                        " zoom " + std::to_string(zoom));
    (void)bounds;
    activity_ = &toy;
    if (CameraMovement* camera = CameraMovement::Instance()) camera->SetAllowMovement(false);
    InputManager::EndDraggingForAgents();
    InputManager::SetCanInteract(false);
    UpdateZoom(centre, zoom);
    // The press may come long after the start, so the toy is followed by a Ref and a destroyed one
    // is skipped.
    engine::Ref<ActivityToyBase> toyRef(&toy);
    HideUI(true, [toyRef] {
        if (ActivityToyBase* running = toyRef.Get()) running->EndActivity();
    }, false);
}

void ActivityManager::StopCurrentActivity() {
    RoomCallLog::Record("ActivityManager.StopCurrentActivity");
    ShowUI(false);
    if (CameraMovement* camera = CameraMovement::Instance()) {
        camera->ZoomOut(ANIMATION_TIME);
        camera->SetAllowMovement(true);
    }
    InputManager::SetCanInteract(true);
    activity_ = nullptr;
}

void ActivityManager::UpdateZoom(const engine::Vector2& centre, float zoom) {
    RoomCallLog::Record("ActivityManager.UpdateZoom " + std::to_string(zoom));
    if (CameraMovement* camera = CameraMovement::Instance()) {
        // Zooming in takes half of ANIMATION_TIME, 0.5 seconds, while zooming out in
        // StopCurrentActivity takes the full second.
        camera->ZoomAndMoveIn(centre.x, centre.y, zoom, ANIMATION_TIME * 0.5f);
    }
}

void ActivityManager::HideUI(bool showExitButtonAtOnce, std::function<void()> onExit, bool hideCoinsBar) {
    HintManager::HideCurrentHint();
    if (RoomUIManager* ui = RoomUIManager::Instance()) ui->ToggleUI(false, hideCoinsBar);
    onExit_ = std::move(onExit);
    engine::ui::Button* button = exitButton.Get();
    if (button == nullptr) return;
    // Clearing first keeps a single listener when HideUI is called twice in a row; the latest
    // action wins.
    button->onClick.Clear();
    engine::Ref<ActivityManager> self(this);
    button->onClick += [self] {
        ActivityManager* manager = self.Get();
        if (manager == nullptr || !manager->exitButton) return;
        manager->exitButton->onClick.Clear();
        // Moved into a local before it runs, because the action may itself call HideUI or ShowUI,
        // which overwrite onExit_ and would destroy the function while it is running.
        std::function<void()> action = std::move(manager->onExit_);
        manager->onExit_ = nullptr;
        if (action) action();
    };
    engine::Transform& transform = button->GetGameObject().GetTransform();
    // A shrink still running from ShowUI would switch the button off when it completes, so it is
    // stopped before the button grows again.
    engine::Tweens::Kill(button->GetGameObject());
    transform.SetLocalScale({0.0f, 0.0f, 0.0f});
    if (showExitButtonAtOnce) button->GetGameObject().SetActive(true);
    engine::Tweens::Scale(transform, engine::Vector3{1.0f, 1.0f, 0.0f}, 0.5f).SetEase(engine::Ease::OutBack);
}

void ActivityManager::ShowActivityButton() {
    if (auto* button = exitButton.Get()) button->GetGameObject().SetActive(true);
}

void ActivityManager::ShowUI(bool hideCoinsBar) {
    HintManager::ShowCurrentHint();
    if (RoomUIManager* ui = RoomUIManager::Instance()) ui->ToggleUI(true, hideCoinsBar);
    onExit_ = nullptr;
    engine::ui::Button* button = exitButton.Get();
    if (button == nullptr) return;
    button->onClick.Clear();
    // The button is switched off only once it has shrunk, and the Ref covers its being destroyed
    // before then.
    engine::Ref<engine::GameObject> object(&button->GetGameObject());
    engine::Tweens::Kill(button->GetGameObject());
    engine::Tweens::Scale(button->GetGameObject().GetTransform(), engine::Vector3{0.0f, 0.0f, 0.0f}, 0.5f)
        .SetEase(engine::Ease::InOutCubic)
        .OnComplete([object] {
            if (engine::GameObject* go = object.Get()) go->SetActive(false);
        });
}

void ActivityManager::CreateNoWalkBounds(float left, float right, const std::vector<BabyTypes>& excluded) {
    RoomCallLog::Record("ActivityManager.CreateNoWalkBounds");
    if (AnimalsManager* animals = AnimalsManager::Instance()) animals->RemoveBabiesFromArea(left - 0.5f, right + 0.5f, excluded, false);
}

void ActivityManager::DeleteNoWalkZone() { RoomCallLog::Record("ActivityManager.DeleteNoWalkZone"); }
