/*
 * Lays out a panel of fail marks and slides it in when a serving order fails. Init must run first,
 * since it stores the threshold and the two heights the slides use. TryShowFail then either just
 * counts the failure or slides the panel up, and FillIndicator marks the next indicator on arrival
 * before HidePanel is scheduled.
 */
#include "game/restaurant/popups/FoodFailPanel.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/ui/GraphicFade.h"
#include "game/restaurant/orders/AnchorTweens.h"

void FoodFailPanel::Init(int threshold) {
    failThreshold = threshold;
    const int count = static_cast<int>(failIndicators.size());
    // Fewer failures allowed than indicators: with three indicators, a threshold of 2 puts the
    // first two at x -150 and 150 and hides the third, while 1 centres the first and hides the
    // rest.
    if (threshold < count && count > 0 && failIndicators[0].rectTransform != nullptr) {
        const float y = failIndicators[0].rectTransform->AnchoredPosition().y;
        if (threshold == 2 && count >= 2) {
            failIndicators[0].rectTransform->SetAnchoredPosition({-DUAL_INDICATOR_POS, y});
            if (failIndicators[1].rectTransform != nullptr) {
                failIndicators[1].rectTransform->SetAnchoredPosition({DUAL_INDICATOR_POS, y});
            }
            if (failIndicators.back().unfilledImage != nullptr) {
                failIndicators.back().unfilledImage->GetGameObject().SetActive(false);
            }
        } else if (threshold == 1) {
            failIndicators[0].rectTransform->SetAnchoredPosition({0.0f, y});
            for (std::size_t i = 1; i < failIndicators.size(); ++i) {
                if (failIndicators[i].unfilledImage != nullptr) failIndicators[i].unfilledImage->GetGameObject().SetActive(false);
            }
        }
    }
    if (panel != nullptr) {
        const float x = panel->AnchoredPosition().x;
        visiblePos = {x, PANEL_VISIBLE_POS, 0.0f};
        invisiblePos = {x, PANEL_HIDDEN_POS, 0.0f};
        panel->SetAnchoredPosition({x, PANEL_HIDDEN_POS});
    }
}

void FoodFailPanel::FillIndicator() {
    // No range check here: TryShowFail calls this only if indicatorFillCount was below the number
    // of indicators.
    const FailIndicator& indicator = failIndicators[static_cast<std::size_t>(indicatorFillCount)];
    if (indicator.filledImage != nullptr) {
        indicator.filledImage->GetGameObject().SetActive(true);
        SetAlpha(*indicator.filledImage, 0.0f);
        FadeAlpha(*indicator.filledImage, 1.0f, 0.5f).SetEase(engine::Ease::InCubic);
    }
    if (indicator.imageParent != nullptr) {
        engine::Transform& pop = indicator.imageParent->GetTransform();
        engine::Tweens::Scale(pop, pop.LocalScale() * 1.1f, 0.5f).SetLoops(2, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
    }
    failCount += 1;
    indicatorFillCount += 1;
}

void FoodFailPanel::TryShowFail() {
    if (failThreshold == 0) return;
    const int indicators = static_cast<int>(failIndicators.size());
    // With threshold 5 and three indicators, failures one and two only count (5 and 4 exceed 3);
    // the third gives 3 and shows the panel.
    if (failThreshold - failCount > indicators) {
        failCount += 1;
        return;
    }
    if (panel == nullptr) return;
    const bool fill = indicatorFillCount < indicators;
    engine::Tweens::Kill(*panel);
    AnchorMoveY(*panel, visiblePos.y, 1.0f).SetEase(engine::Ease::InSine).OnComplete([this, fill] {
        if (fill) FillIndicator();
        // Targeting the panel lets Kill(*panel) cancel a pending hide too.
        engine::Tweens::DelayedCall(2.0f, [this] { HidePanel(); }).SetTarget(panel);
    });
}

void FoodFailPanel::HidePanel() {
    if (panel == nullptr) return;
    engine::Tweens::Kill(*panel);
    AnchorMoveY(*panel, invisiblePos.y, 1.0f).SetEase(engine::Ease::InSine);
}
