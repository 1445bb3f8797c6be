/*
 * Scales a picture badge in and out over a button, and lets the same object carry the small badge
 * instead. Show turns a pending small badge off before it sets up the picture, while
 * ShowNewContentNotification hides the picture and turns the small badge on. Every path stops the
 * running scale tween before it sets or animates the scale. Awake has to run before Show, because
 * Show places the picture relative to the position saved there.
 */
#include "game/world/badges/NewItemNotification.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/world/badges/NotificationController.h"
#include "sdk/core/SavedData.h"

void NewItemNotification::Awake() {
    if (placeholder != nullptr) initPlaceholderPosition = placeholder->GetTransform().LocalPosition();
    GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    if (notification != nullptr) notification->InitNotification(std::string(EnumName(notificationKey)), NotificationType::Misc);
    if (button != nullptr) {
        // Remembers the button that was really subscribed to, so OnDestroy unsubscribes from it
        // even if the public field points elsewhere by then.
        listened_ = button;
        button->onClick.Subscribe(this, [this] {
            HidePermanent();
            OnNotificationClick();
        });
    }
}

void NewItemNotification::OnDestroy() {
    if (engine::ui::Button* listened = listened_.Get()) listened->onClick.UnsubscribeAll(this);
}

void NewItemNotification::ScaleTo(float value, bool pulse) {
    scaleTween_.Kill();
    engine::Transform& t = GetTransform();
    engine::Tweens::Kill(t);
    scaleTween_ = engine::Tweens::Scale(t, value, SCALE_DURATION_SECONDS).SetEase(engine::Ease::OutQuart);
    if (!pulse) return;
    // The pulse loops without end, so its handle replaces that of the finished pop-in; the next
    // kill of scaleTween_ then reaches it.
    scaleTween_.OnComplete([this] {
        scaleTween_ = engine::Tweens::Scale(GetTransform(), PULSATE_TARGET_SCALE_VALUE, PULSATE_DURATION_SECONDS)
                          .SetLoops(-1, engine::LoopType::Yoyo);
    });
}

void NewItemNotification::Show(const NewItemPicture& picture, float size, float offsetX, float offsetY, bool withNew) {
    if (notification != nullptr && notification->ShouldShow()) notification->ToggleNotificationState(false);
    picture_ = picture;
    if (placeholder != nullptr) {
        placeholder->SetLook(picture.look);
        engine::ui::RectOf(placeholder->GetGameObject()).SetSizeDelta({size, size});
        // Offsets start from the saved position, not the current one: two calls with offsetY 40
        // both end at 40, not at 80.
        placeholder->GetTransform().SetLocalPosition(initPlaceholderPosition + engine::Vector3{offsetX, offsetY, 0.0f});
        placeholder->GetGameObject().SetActive(true);
    }
    if (newSprite != nullptr) newSprite->SetActive(withNew);
    if (exclamationSprite != nullptr) exclamationSprite->SetActive(!withNew);
    ScaleTo(1.0f, true);
}

void NewItemNotification::Hide(bool instant) {
    if (instant) {
        scaleTween_.Kill();
        engine::Tweens::Kill(GetTransform());
        GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
        return;
    }
    ScaleTo(0.0f, false);
}

bool NewItemNotification::ShowNewContentNotification() {
    if (notification == nullptr || !notification->ShouldShow()) return false;
    scaleTween_.Kill();
    engine::Tweens::Kill(GetTransform());
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    if (placeholder != nullptr) placeholder->GetGameObject().SetActive(false);
    notification->ToggleNotificationState(true);
    return true;
}

void NewItemNotification::HideNewContentNotification() {
    if (notification != nullptr) notification->TryRemoveNotification();
}

void NewItemNotification::HidePermanent() {
    // Before the first Show there is no picture, and then nothing is stored; the badge scales away
    // all the same.
    if (picture_ && !picture_->name.empty()) Wrenfield::SavedData::SetInt(NOTIFICATION_KEY + picture_->name, 1);
    ScaleTo(0.0f, false);
}
