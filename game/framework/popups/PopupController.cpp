/*
 * Carries a popup from activation to closing. Activation enters through OnEnable, which hands over
 * to AppearAnimation when animateIn is set. Both ways of closing meet in OnClose, where listeners
 * are told before the object goes inactive. The local scale, the scroll view and the shared Fade
 * overlay are the state these steps pass between them.
 */
#include "game/framework/popups/PopupController.h"

#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "game/framework/input/InputManager.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/ui/Fade.h"

namespace {

void PlayUISound(UISounds sound) {
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(sound);
}

}  // namespace

void PopupController::Awake() { popupTransform = &GetTransform(); }

void PopupController::OnEnable() {
    PlayUISound(UISounds::PopupShow);
    InputManager::EndDraggingForAgents();
    if (animateIn) {
        // The tween names only its end scale, 1, so a popup reopened at full size would have
        // nothing to grow from without this reset.
        ResetScale();
        AppearAnimation();
    }
}

void PopupController::AppearAnimation() {
    SetScrollViewEnabled(false);
    if (scrollViewContent != nullptr) {
        const engine::Vector2 position = scrollViewContent->AnchoredPosition();
        // Only y is reset, which undoes earlier vertical scrolling and keeps the laid-out x.
        scrollViewContent->SetAnchoredPosition({position.x, 0.0f});
    }
    if (Fade* fade = Fade::Instance()) {
        fade->SetParent(GetTransform().Parent(), GetTransform().GetSiblingIndex());
        fade->InstantFade(true);
    }
    // A tween left from an earlier opening would write the same scale as the new one.
    engine::Tweens::Kill(GetTransform());
    engine::Tweens::Scale(GetTransform(), 1.0f, APPEAR_ANIM_DURATION)
        .SetEase(engine::Ease::OutSine)
        .OnComplete([this] { SetScrollViewEnabled(true); });
}

void PopupController::Close() {
    PlayUISound(UISounds::PopupHide);
    PlayUISound(UISounds::ButtonClick);
    if (Fade* fade = Fade::Instance()) fade->InstantFade(false);
    OnClose();
}

void PopupController::ForceClose() {
    // PopupsManager calls this for popups that are already closed too; the test keeps those from
    // raising OnPopupClose again.
    if (GetGameObject().ActiveSelf()) OnClose();
}

void PopupController::OnClose() {
    OnPopupClose.Invoke();
    GetGameObject().SetActive(false);
}

void PopupController::ButtonPress() {
    PlayUISound(UISounds::ButtonClick);
    if (popupType == Popups::PrivacyPolicy) {
        Close();
    } else {
        OnButtonClick();
    }
}

void PopupController::OnButtonClick() { OnPopupButtonClick.Invoke(); }

void PopupController::InitPopupData(const RewardData& data) {
    if (score) score->SetText(std::to_string(data.score));
    if (highscore) highscore->SetText(std::to_string(data.highscore));
    if (coinsCollected) coinsCollected->SetText(std::to_string(data.coinsCollected));
}

void PopupController::ResetScale() { GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f}); }

bool PopupController::IsScrollViewEnabled() const { return scrollView != nullptr && scrollView->Enabled(); }

void PopupController::SetScrollViewEnabled(bool enabled) {
    if (scrollView == nullptr) return;
    scrollView->SetEnabled(enabled);
    if (engine::ui::Scrollbar* bar = scrollView->VerticalScrollbar()) bar->GetGameObject().SetActive(enabled);
}
