/*
 * Drives a badge's visibility from the pending sets in NotificationDataManager. The key and type
 * given to InitNotification decide what later refreshes and removals look up, and changes of
 * visibility go through ToggleNotificationState. NotificationButton passes its key to the badge
 * whenever it is enabled and clears it on a click.
 */
#include "game/world/badges/NotificationController.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

void NotificationController::InitNotification(std::string badgeKey, NotificationType badgeType, bool extraCondition) {
    key = std::move(badgeKey);
    type = badgeType;
    ToggleNotificationState(extraCondition && ShouldShow());
}

bool NotificationController::ShouldShow() const {
    return NotificationDataManager::Instance().PendingNotificationExists(key, type);
}

void NotificationController::RefreshNotification() { ToggleNotificationState(ShouldShow()); }

void NotificationController::TryRemoveNotification() {
    if (!ShouldShow()) return;
    NotificationDataManager::Instance().ClearNotification(key, type);
    ToggleNotificationState(false);
}

engine::Transform& NotificationController::Content() {
    return contentParent != nullptr ? contentParent->GetTransform() : GetTransform();
}

void NotificationController::ToggleNotificationState(bool show) {
    engine::GameObject& self = GetGameObject();
    if (!animate) {
        if (self.ActiveSelf() != show) self.SetActive(show);
        return;
    }
    engine::Transform& content = Content();
    scaleTween_.Kill();
    // A scale-out left running could finish after a new show and switch the object off again, so
    // it is stopped first.
    engine::Tweens::Kill(content);
    if (show) {
        self.SetActive(true);
        // Starting from zero makes the pop-in complete even when the badge was already visible or
        // half hidden.
        content.SetLocalScale({0.0f, 0.0f, 0.0f});
        scaleTween_ = engine::Tweens::Scale(content, 1.0f, SCALE_DURATION_SECONDS)
                          .SetEase(engine::Ease::OutQuart)
                          .OnComplete([this] {
                              scaleTween_ = engine::Tweens::Scale(Content(), TARGET_SCALE_VALUE, PULSATE_DURATION_SECONDS)
                                                .SetLoops(-1, engine::LoopType::Yoyo);
                          });
        return;
    }
    // An inactive badge has nothing to scale away.
    if (!self.ActiveSelf()) return;
    // The object stays active until the scale-out ends, so IsShown still returns true during that
    // half second.
    scaleTween_ = engine::Tweens::Scale(content, 0.0f, SCALE_DURATION_SECONDS)
                      .SetEase(engine::Ease::OutQuart)
                      .OnComplete([this] { GetGameObject().SetActive(false); });
}

void NotificationButton::OnEnable() {
    if (notification != nullptr) notification->InitNotification(notifKey, notificationType, true);
    // OnEnable can run many times; listened_ keeps the click from being subscribed again each
    // time.
    if (button != nullptr && !listened_) {
        listened_ = button;
        button->onClick.Subscribe(this, [this] {
            if (notification != nullptr) notification->TryRemoveNotification();
        });
    }
}

void NotificationButton::OnDestroy() {
    if (engine::ui::Button* listened = listened_.Get()) listened->onClick.UnsubscribeAll(this);
    listened_.Reset();
}
