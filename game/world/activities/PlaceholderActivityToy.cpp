/*
 * Adds the bath tray to the base toy's activity: shown after the base has started, put away before
 * the base ends. Items released from the tray come back through OnItemReleased, which decides by
 * place and type.
 */
#include "game/world/activities/PlaceholderActivityToy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/world/bath/BathItem.h"

void PlaceholderActivityToy::StartActivity() {
    ActivityToyBase::StartActivity();
    // The base may not have started the activity; the tray must not appear then.
    if (!isObjectInUse) return;
    BathItemManager* tray = bathTray.Get();
    if (tray == nullptr) return;
    // Filled once, on the first activity; later ones reuse the same items.
    if (!tray->IsInitialized()) {
        tray->Initialize(bathItems, [this](auto& item) { OnItemReleased(item); }, nullptr, tray->dragParentTransform.Get());
        // Each slot's item by its place, so that scripts and tests can find it.
        for (std::size_t i = 0; i < tray->CurrentItems().size(); ++i) {
            if (auto* item = tray->ItemAt(i)) item->GetGameObject().SetName("BathItem" + std::to_string(i));
        }
    }
    tray->ShowItem(0);
    tray->Enable(true);
    engine::Log::Info("PlaceholderActivityToy: the bath tray is shown");
}

void PlaceholderActivityToy::EndActivity() {
    if (BathItemManager* tray = bathTray.Get(); tray && tray->IsActive()) tray->Enable(false);
    ActivityToyBase::EndActivity();
}

bool PlaceholderActivityToy::OverTub(const engine::Vector3& world) const {
    const engine::Vector3 at = GetTransform().Position();
    return world.x > at.x + useAreaX.x && world.x < at.x + useAreaX.y && world.y > at.y + useAreaY.x && world.y < at.y + useAreaY.y;
}

void PlaceholderActivityToy::OnItemReleased(Draggable::BaseWorldDraggable<BathItemData>& item) {
    const BathItemData* data = item.Data().get();
    // The null test comes first because the code below reads the data.
    if (data == nullptr || !OverTub(item.GetTransform().Position())) {
        item.AnimateMoveBack();
        return;
    }
    engine::Log::Info("PlaceholderActivityToy: " + data->name + " used in the tub");
    if (data->bathItemType == BathItemType::BathBomb) {
        item.AnimateUse();
    } else {
        item.AnimateMoveBack();
    }
}
