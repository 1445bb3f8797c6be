/*
 * Keeps a portrait's kind and tint and passes both to its skeleton figure when there is one.
 */
#include "game/world/picker/BabyHolder.h"

#include "engine/core/GameObject.h"
#include "game/world/creatures/UiCreatureFigure.h"

void BabyHolder::Refresh(BabyTypes kind) {
    // Stored before the null check, so the picker's searches count this kind even without a
    // figure.
    babyType_ = kind;
    UiCreatureFigure* figure = skeleton.Get();
    if (figure == nullptr) return;
    const bool shown = kind != BabyTypes::None;
    figure->GetGameObject().SetActive(shown);
    if (!shown) return;
    figure->ShowPickerPortrait(kind, animationsData.get(), bodyAnimationNames);
    figure->SetColor(tint_);
}

void BabyHolder::SetColor(const engine::Color& color) {
    tint_ = color;
    if (UiCreatureFigure* figure = skeleton.Get()) figure->SetColor(color);
}
