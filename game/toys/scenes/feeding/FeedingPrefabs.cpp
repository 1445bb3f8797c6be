/*
 * Builds the feeding tray and the prefab for its items from the chair's layout asset. BuildTray
 * registers the item prefab, places the tray, reads its slots and adds page buttons; the tray then
 * makes its items by prefab name through BuildFeedingItem. The two read their layout by different
 * routes: BuildTray is handed it, the item builder loads it.
 */
#include "game/toys/scenes/feeding/FeedingPrefabs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/toys/base/TrayItemParts.h"
#include "game/toys/scenes/feeding/FeedingItem.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/toys/scenes/SceneToyPrefabs.h"

using engine::GameObject;
using PrefabLayout::Number;
using PrefabLayout::Part;
using PrefabLayout::Vec;
using PrefabLayout::Vec3;

namespace Activity::Feeding::FeedingPrefabs {

namespace {

// A prefab builder receives only its root object, so the item has to find the layout by itself.
// The returned reference points into the asset that LoadOnce keeps.
const nlohmann::json& TrayLayout() {
    const nlohmann::json& layout = Part(PrefabLayout::LoadOnce(FEEDING_CHAIR_DATA), "tray");
    return layout;
}

void BuildFeedingItem(GameObject& root) {
    const nlohmann::json& tray = TrayLayout();
    const nlohmann::json& part = Part(tray, "item");
    const int layer = TrayItemParts::TRAY_LAYER;
    root.SetLayer(layer);
    auto* item = root.AddComponent<FeedingItem>();
    item->defaultScale = Number(tray, "itemScale", item->defaultScale);
    auto* area = root.AddComponent<engine::CircleCollider2D>();
    area->SetRadius(Number(part, "colliderRadius", 0.45f));
    GameObject* picture = GameObject::Create("Picture", &root.GetTransform());
    item->spriteRenderer = picture->AddComponent<engine::SpriteRenderer>();
    item->spriteRenderer->SetSortingOrder(10);

    // The buttons' callback holds a Ref, so a press after the item is gone does nothing. Coins and
    // ad share this callback; TryBuy is left to tell them apart.
    engine::Ref<FeedingItem> owner(item);
    const auto buy = [owner] {
        if (owner) owner->TryBuy();
    };
    item->coinsBuyButton = TrayItemParts::BuyButton("Coins", root.GetTransform(), Part(part, "coins"), layer, buy);
    // A child of the coins button, so it shows and hides along with it. It borrows the look of the
    // "count" part but sits at the button's centre.
    item->priceText = TrayItemParts::Label("Price", item->coinsBuyButton->GetTransform(), Part(part, "count"), {0.0f, 0.0f});
    item->adWatchButton = TrayItemParts::BuyButton("Ad", root.GetTransform(), Part(part, "ad"), layer, buy);
    item->amountText =
        TrayItemParts::Label("Count", root.GetTransform(), Part(part, "count"), Vec(Part(part, "count"), "offset", {0.35f, -0.45f}));

    const nlohmann::json& marker = Part(part, "newMarker");
    GameObject* badge = GameObject::Create("NewMarker", &root.GetTransform());
    const engine::Vector2 at = Vec(marker, "offset", {0.35f, 0.35f});
    badge->GetTransform().SetLocalPosition({at.x, at.y, -0.1f});
    auto* badgeSprite = badge->AddComponent<engine::SpriteRenderer>();
    badgeSprite->SetLook(PrefabLayout::Look(marker, "look"));
    // Above the picture's order of 10, so the badge is drawn over the food. It starts hidden and
    // RefreshLockBox shows it for a new food.
    badgeSprite->SetSortingOrder(13);
    badge->SetActive(false);
    item->newItemMarker = badge;
}

}  // namespace

void Register() {
    // The check makes repeated calls harmless, which BuildTray relies on by calling this each
    // time.
    if (!engine::Prefabs::Has(FEEDING_ITEM_PREFAB)) engine::Prefabs::Register(FEEDING_ITEM_PREFAB, BuildFeedingItem);
}

FeedingItemManager* BuildTray(GameObject& root, const nlohmann::json& layout, engine::Vector2 activityCentre) {
    Register();
    const nlohmann::json& trayPart = Part(layout, "tray");
    GameObject* trayObject = GameObject::Create("FeedingTray", &root.GetTransform());
    const engine::Vector3 offset = Vec3(trayPart, "offset", {0.0f, 2.6f, -0.5f});
    // The centre shifts x and y only, while z comes from the offset alone. A centre of (1, 2) with
    // the fallback offset gives (1, 4.6, -0.5).
    trayObject->GetTransform().SetLocalPosition({activityCentre.x + offset.x, activityCentre.y + offset.y, offset.z});
    auto* tray = trayObject->AddComponent<FeedingItemManager>();
    tray->itemTemplate = FEEDING_ITEM_PREFAB;
    tray->animateTime = Number(trayPart, "animateTime", tray->animateTime);
    const float itemScale = Number(trayPart, "itemScale", 0.8f);
    tray->itemScale = {itemScale, itemScale, itemScale};
    for (const auto& slot : trayPart.value("slots", nlohmann::json::array())) {
        // Vec3 reads a vector by key, so each bare slot array is wrapped in a small object first.
        tray->itemPositions.push_back(Vec3(nlohmann::json{{"p", slot}}, "p"));
    }
    TrayItemParts::PageButtons(trayObject->GetTransform(), Part(trayPart, "pageButtons"), TrayItemParts::TRAY_LAYER, *tray);
    // Placed beside the tray, not under it, so hiding or moving the tray doesn't affect it. The
    // chair passes this transform to Initialize.
    GameObject* dragParent = GameObject::Create("FeedingDragParent", &root.GetTransform());
    tray->dragParentTransform = &dragParent->GetTransform();
    trayObject->SetActive(false);
    return tray;
}

}  // namespace Activity::Feeding::FeedingPrefabs
