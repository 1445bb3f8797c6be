#include "game/framework/ui/GamesPopup.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

void GamesPopup::ForceScrollTo(bool isMinigamesContent, float targetLocalY, std::function<void()> onScrollCompleted) {
    engine::ui::ScrollRect* list = isMinigamesContent ? minigamesContentScrollRect : activitiesContentScrollRect;
    engine::ui::RectTransform* content = list != nullptr ? list->Content() : nullptr;
    if (content == nullptr) return;
    const float y = targetLocalY < 0.0f ? targetLocalY + SCROLL_LOCAL_TARGET_Y_OFFSET
                                        : targetLocalY - SCROLL_LOCAL_TARGET_Y_OFFSET;
    engine::Tweens::Kill(*content);
    engine::Tween tween = engine::Tweens::Property(
                              *content, [](engine::ui::RectTransform& rect) { return rect.AnchoredPosition().y; },
                              [](engine::ui::RectTransform& rect, float value) {
                                  rect.SetAnchoredPosition({rect.AnchoredPosition().x, value});
                              },
                              y, SCROLL_DURATION_SECONDS)
                              .SetEase(engine::Ease::InSine);
    if (onScrollCompleted) tween.OnComplete(std::move(onScrollCompleted));
}

void GamesPopup::AnimateGameButton(engine::Transform& button) {
    button.SetLocalScale({1.0f, 1.0f, 1.0f});
    engine::Tweens::Kill(button);
    engine::Tweens::Scale(button, SCALE_MULTIPLIER, SCALE_DURATION_SECONDS)
        .SetEase(engine::Ease::OutQuad)
        .SetLoops(3, engine::LoopType::Yoyo);
}

void GamesPopup::OnClose() {
    PopupController::OnClose();
    for (engine::ui::ScrollRect* list : {minigamesContentScrollRect, activitiesContentScrollRect}) {
        if (list != nullptr) list->SetVerticalNormalizedPosition(1.0f);
    }
}
