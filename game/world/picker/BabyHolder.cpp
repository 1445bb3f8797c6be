#include "game/world/picker/BabyHolder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void BabyHolder::Refresh(BabyTypes kind) {
    babyType_ = kind;
    if (image == nullptr) return;
    const bool shown = kind != BabyTypes::None && displayData != nullptr;
    image->GetGameObject().SetActive(shown);
    if (!shown) return;
    engine::PlaceholderLook look = displayData->GetAssociatedBabySprite(kind);
    look.outlineWidth *= pixelsPerUnit;
    look.cornerRadius *= pixelsPerUnit;
    look.label.size *= pixelsPerUnit;
    image->SetLook(look);
}

void BabyHolder::SetColor(const engine::Color& color) {
    if (image != nullptr) image->SetColor(color);
}

engine::Color BabyHolder::Color() const { return image != nullptr ? image->GetColor() : engine::Color::White(); }
