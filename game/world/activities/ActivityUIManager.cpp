/*
 * Swaps the room's controls for one exit button and back, by paired calls to Show and Hide. Both
 * begin by stopping the running scale animation, so a quick change of mind continues from the
 * current size. The exit action is kept here until the click uses it or Hide drops it.
 */
#include "game/world/activities/ActivityUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/framework/hints/HintManager.h"
#include "game/world/rooms/RoomUIManager.h"

void ActivityUIManager::Show(bool exitButtonAtOnce, bool hideCoinsBar, std::function<void()> exitAction) {
    // A shrink left running from Hide would switch the button off at its end, just after it was
    // shown.
    buttonTween.Kill();
    HintManager::HideCurrentHint();
    if (RoomUIManager* room = roomUIManager.Get()) room->ToggleUI(false, hideCoinsBar);
    if (exitButton == nullptr) return;
    engine::GameObject& go = exitButton->GetGameObject();
    // When false, the button scales up unseen and ShowActivityButton reveals it later.
    go.SetActive(exitButtonAtOnce);
    buttonTween = engine::Tweens::Scale(go.GetTransform(), engine::Vector3{1.0f, 1.0f, 0.0f}, animTime).SetEase(engine::Ease::OutBack);
    ClearExitListeners();
    exitAction_ = std::move(exitAction);
    exitButton->onClick.Subscribe(this, [this] {
        // One exit: the listeners go before the action runs (and with them this handler,
        // so nothing of it is used after the clearing).
        std::function<void()> action = std::move(exitAction_);
        // The action now lives in a local, so it may call Hide or Show, which overwrite this
        // member, while it is still running.
        exitAction_ = nullptr;
        ClearExitListeners();
        if (action) action();
    });
}

void ActivityUIManager::Hide(bool hideCoinsBar) {
    buttonTween.Kill();
    HintManager::ShowCurrentHint();
    if (RoomUIManager* room = roomUIManager.Get()) room->ToggleUI(true, hideCoinsBar);
    exitAction_ = nullptr;
    if (exitButton == nullptr) return;
    ClearExitListeners();
    engine::GameObject& go = exitButton->GetGameObject();
    buttonTween = engine::Tweens::Scale(go.GetTransform(), engine::Vector3{0.0f, 0.0f, 0.0f}, animTime)
                      .SetEase(engine::Ease::InOutCubic)
                      .OnComplete([this] {
                          if (exitButton) exitButton->GetGameObject().SetActive(false);
                      });
}

void ActivityUIManager::ShowActivityButton() {
    if (exitButton != nullptr) exitButton->GetGameObject().SetActive(true);
}

void ActivityUIManager::ClearExitListeners() {
    if (exitButton != nullptr) exitButton->onClick.UnsubscribeAll(this);
}

void ActivityUIManager::OnDestroy() { ClearExitListeners(); }
