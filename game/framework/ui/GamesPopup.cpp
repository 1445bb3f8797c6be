/*
 * Animates the popup's two lists and its buttons with tweens. The bool argument picks the list,
 * true for mini-games and false for activities, and a missing list makes the call do nothing. Each
 * animation first kills what an earlier call left running, so quick repeated taps restart it
 * instead of stacking. OnClose resets both lists, whichever tab is showing.
 */
#include "game/framework/ui/GamesPopup.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

void GamesPopup::ForceScrollTo(bool isMinigamesContent, float targetLocalY, std::function<void()> onScrollCompleted) {
    engine::ui::ScrollRect* list = isMinigamesContent ? minigamesContentScrollRect : activitiesContentScrollRect;
    engine::ui::RectTransform* content = list != nullptr ? list->Content() : nullptr;
    // This return also skips onScrollCompleted, so a caller must not count on the callback when
    // the list or its content is missing.
    if (content == nullptr) return;
    // The offset pulls toward 0 from either side: -500 becomes -300 and 500 becomes 300. A target
    // nearer than 200 crosses over, so 100 becomes -100.
    const float y = targetLocalY < 0.0f ? targetLocalY + SCROLL_LOCAL_TARGET_Y_OFFSET
                                        : targetLocalY - SCROLL_LOCAL_TARGET_Y_OFFSET;
    engine::Tweens::Kill(*content);
    engine::Tween tween = engine::Tweens::Property(
                              *content, [](engine::ui::RectTransform& rect) { return rect.AnchoredPosition().y; },
                              [](engine::ui::RectTransform& rect, float value) {
                                  // Only y is animated; x is read afresh at each step, so a change
                                  // made to it meanwhile is kept.
                                  rect.SetAnchoredPosition({rect.AnchoredPosition().x, value});
                              },
                              y, SCROLL_DURATION_SECONDS)
                              .SetEase(engine::Ease::InSine);
    if (onScrollCompleted) tween.OnComplete(std::move(onScrollCompleted));
}

void GamesPopup::AnimateGameButton(engine::Transform& button) {
    // Starting from 1 keeps a tap during a pulse from growing the button from an already enlarged
    // size.
    button.SetLocalScale({1.0f, 1.0f, 1.0f});
    engine::Tweens::Kill(button);
    engine::Tweens::Scale(button, SCALE_MULTIPLIER, SCALE_DURATION_SECONDS)
        .SetEase(engine::Ease::OutQuad)
        .SetLoops(3, engine::LoopType::Yoyo);
}

void GamesPopup::AnimateTabContent(bool isMinigamesContent) {
    engine::ui::ScrollRect* list = isMinigamesContent ? minigamesContentScrollRect : activitiesContentScrollRect;
    if (list == nullptr) return;
    auto* view = list->GetGameObject().GetComponent<engine::ui::RectTransform>();
    if (view == nullptr) return;
    const int side = isMinigamesContent ? 0 : 1;
    // The resting x is recorded once per tab, before the first slide moves the list. Reading it on
    // each call could catch the list in mid-slide: with a home of 0, a second tap at x = -10 would
    // make -10 the new resting place.
    if (!homeKnown_[side]) {
        homeX_[side] = view->AnchoredPosition().x;
        homeKnown_[side] = true;
    }
    const float home = homeX_[side];
    engine::Tweens::Kill(list->GetGameObject());  // a slide or fade of an earlier tap
    // With a home of 0 the mini-games start at -24 and the activities at 24, and both end at 0.
    view->SetAnchoredPosition({home + (isMinigamesContent ? -TAB_SLIDE_PX : TAB_SLIDE_PX), view->AnchoredPosition().y});
    engine::Tweens::Property(
        *view, [](engine::ui::RectTransform& rect) { return rect.AnchoredPosition().x; },
        [](engine::ui::RectTransform& rect, float value) { rect.SetAnchoredPosition({value, rect.AnchoredPosition().y}); }, home,
        TAB_SLIDE_SECONDS)
        .SetEase(engine::Ease::OutQuad);
    // The fade needs a CanvasGroup on the list's object; without one the list only slides.
    if (auto* group = list->GetGameObject().GetComponent<engine::ui::CanvasGroup>()) {
        group->SetAlpha(0.0f);
        engine::Tweens::Property(
            *group, [](engine::ui::CanvasGroup& g) { return g.Alpha(); },
            [](engine::ui::CanvasGroup& g, float value) { g.SetAlpha(value); }, 1.0f, TAB_SLIDE_SECONDS)
            .SetEase(engine::Ease::OutQuad);
    }
}

void GamesPopup::AnimateTabButton(engine::Transform& button) {
    engine::Tweens::Kill(button);
    button.SetLocalScale({1.0f, 1.0f, 1.0f});
    // Two yoyo loops are one press and one release, 1 to 0.88 and back to 1, in 0.16 s altogether.
    engine::Tweens::Scale(button, TAB_PRESS_SCALE, TAB_PRESS_SECONDS)
        .SetEase(engine::Ease::OutQuad)
        .SetLoops(2, engine::LoopType::Yoyo);
}

void GamesPopup::OnClose() {
    PopupController::OnClose();
    for (engine::ui::ScrollRect* list : {minigamesContentScrollRect, activitiesContentScrollRect}) {
        if (list == nullptr) continue;
        // The hidden tab's list has no layout to scroll by: its content goes back to the top itself.
        if (engine::ui::RectTransform* content = list->Content()) content->SetAnchoredPosition({content->AnchoredPosition().x, 0.0f});
        // A normalized position of 1 is the top of the list.
        if (list->GetGameObject().ActiveInHierarchy()) list->SetVerticalNormalizedPosition(1.0f);
    }
}
