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
    lookColor_ = look.color;
    image->SetColor(lookColor_ * tint_);
}

// The carousel's colour tints the kind's own colour: a portrait set to the colour outright
// lost it (every middle portrait white, hiding a light label such as the ladybug's).
void BabyHolder::SetColor(const engine::Color& color) {
    tint_ = color;
    if (image != nullptr) image->SetColor(lookColor_ * tint_);
}

engine::Color BabyHolder::Color() const { return tint_; }
