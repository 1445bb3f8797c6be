/*
 * Fades shampoo colours on the face in and out through one fill that stays between 0 and 1.
 * AddShampoo raises it for the active colour and lowers it for washing or for another colour, then
 * paints the active layer to match. ResetAlpha clears every layer and forgets the active one.
 */
#include "game/activities/bath/effects/BathFacePaintController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace Activity::Bathtub {

FaceShampooData* BathFacePaintController::Find(ShampooType type) {
    for (FaceShampooData& entry : faceShampooData) {
        if (entry.shampooType == type) return &entry;
    }
    return nullptr;
}

void BathFacePaintController::AddShampoo(ShampooType type, float amount) {
    if (type == ShampooType::None) {
        if (activeEntry == nullptr) return;
        // The entry stays active even at zero; another colour then takes over on its first call.
        currentShampooFill = std::max(0.0f, currentShampooFill - amount);
    } else {
        if (activeEntry == nullptr) activeEntry = Find(type);
        if (activeEntry == nullptr) return;  // no face layer of that colour
        if (activeEntry->shampooType == type) {
            currentShampooFill = std::min(1.0f, currentShampooFill + amount);
        } else {
            // Another colour removes the old one at double speed: with steps of 0.01, a fill of
            // 0.5 lasts about 25 calls.
            currentShampooFill = std::max(0.0f, currentShampooFill - 2.0f * amount);
            if (currentShampooFill <= 0.0f) {
                // The old colour is gone: its pictures clear and the new colour's layer takes over.
                Paint(*activeEntry, activeEntry->endColor.WithAlpha(0.0f));
                // Without a layer for the new colour the old entry stays active, at zero fill.
                if (FaceShampooData* next = Find(type)) activeEntry = next;
            }
        }
    }
    const engine::Color c = activeEntry->endColor;
    // A maxAlpha of 0.8 at half fill gives an alpha of 0.4.
    Paint(*activeEntry, {c.r, c.g, c.b, activeEntry->maxAlpha * currentShampooFill});
}

void BathFacePaintController::Paint(const FaceShampooData& entry, const engine::Color& color) {
    for (engine::Transform* holder : entry.faceShampooHolders) {
        if (holder == nullptr) continue;
        for (int i = 0; i < holder->ChildCount(); ++i) {
            if (auto* picture = holder->GetChild(i)->GetGameObject().GetComponent<engine::SpriteRenderer>()) picture->SetColor(color);
        }
    }
}

void BathFacePaintController::ResetAlpha() {
    activeEntry = nullptr;
    currentShampooFill = 0.0f;
    for (const FaceShampooData& entry : faceShampooData) Paint(entry, {1.0f, 1.0f, 1.0f, 0.0f});
}

}  // namespace Activity::Bathtub
