/*
 * Builds a dish out of preplaced sprite slots by tracking how high the stack has grown. PutItem
 * takes the next slot, asks CalculateAndSetIngredientHeight where it goes and may play a splash
 * from a pool. itemsPut, currentHeight and the layer counters carry over from one item to the
 * next, so items must be put in serving order and ResetItems must run between dishes.
 * SetPlaceholderAndResetItems copies the finished dish to the second plate before clearing this
 * one.
 */
#include "game/restaurant/plate/TableController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/pooling/IngredientSplashParticlesController.h"

// The outer index of placements is the layer and the inner one the position within it. The stack
// counters are not touched here.
void TableController::SetConfiguration(bool horizontal, std::vector<std::vector<engine::Vector2>> placements) {
    isHorizontal = horizontal;
    horizontalPlacements = std::move(placements);
}

// Clears the dish but keeps the configuration, so the next dish uses the same placements until
// SetConfiguration is called.
void TableController::ResetItems() {
    itemsPut = 0;
    currentHeight = 0.0f;
    horizontalLayer = 0;
    ingredientsIngHorizontalLayer = 0;
    layerThickness = 0.0f;
    lastWasHorizontal = false;
    for (engine::SpriteRenderer* slot : tableItems) slot->GetGameObject().SetActive(false);
    if (drinkItem != nullptr) drinkItem->GetGameObject().SetActive(false);
}

// A side-by-side layer adds to the stack height only here, by its thickest fill, so neighbours in
// one layer share the same base.
void TableController::CloseLayer() {
    horizontalLayer += 1;
    currentHeight += layerThickness;
    ingredientsIngHorizontalLayer = 0;
    layerThickness = 0.0f;
}

void TableController::BumpLayer() { CloseLayer(); }

// Returns the slot's local position and also advances the stack state, so it must be called
// exactly once per item. Only z is taken from local.
engine::Vector3 TableController::CalculateAndSetIngredientHeight(const IngredientData& ingredient,
                                                                 const engine::Vector3& local) {
    // This acts as half a height: a stacked item is centred t above the top and raises the top by
    // 2t. After a bottom of 0.2, centred at 0, the top is 0.2; an item of 0.1 is then centred at
    // 0.3 and leaves the top at 0.4.
    const float t = ingredient.VisualThickness();
    const int layers = static_cast<int>(horizontalPlacements.size());
    engine::Vector3 at{0.0f, 0.0f, local.z};
    bool laid = false;
    if (ingredient.Type() == FoodIngredientType::Bottom) {
        at.y = currentHeight;
    } else if (ingredient.Type() == FoodIngredientType::Fill && isHorizontal && horizontalLayer < layers) {
        float kept = layerThickness;
        // The current layer is full, so its thickness joins the stack and the fill tries the first
        // position of the next layer.
        if (ingredientsIngHorizontalLayer >= static_cast<int>(horizontalPlacements[static_cast<std::size_t>(horizontalLayer)].size())) {
            currentHeight += layerThickness;
            horizontalLayer += 1;
            ingredientsIngHorizontalLayer = 0;
            kept = 0.0f;
        }
        // The last layer may just have closed: a fill past every position stacks instead
        // of reading a layer that does not exist.
        if (horizontalLayer < layers &&
            ingredientsIngHorizontalLayer < static_cast<int>(horizontalPlacements[static_cast<std::size_t>(horizontalLayer)].size())) {
            lastWasHorizontal = true;
            // The layer is as thick as its thickest fill so far: 0.1 followed by 0.15 gives 0.15.
            layerThickness = std::max(kept, t);
            const engine::Vector2 p = horizontalPlacements[static_cast<std::size_t>(horizontalLayer)]
                                                          [static_cast<std::size_t>(ingredientsIngHorizontalLayer)];
            ingredientsIngHorizontalLayer += 1;
            at.x = p.x;
            at.y = p.y + t + currentHeight;
            laid = true;
        } else {
            // The full layer's thickness was already added above, so both values are cleared to
            // keep the stacking branch from closing it again.
            lastWasHorizontal = false;
            layerThickness = 0.0f;
        }
    }
    if (!laid && ingredient.Type() != FoodIngredientType::Bottom) {
        // The first stacked item after a side-by-side layer closes it, so it rests on top of the
        // fills. With a height of 0.2 and a layer of 0.1, the base becomes 0.3.
        if (lastWasHorizontal) {
            CloseLayer();
            lastWasHorizontal = false;
        }
        at.y = currentHeight;
        // The very first item is centred on the plate's origin instead of being raised by its
        // thickness.
        if (itemsPut > 0) {
            at.y += t;
            currentHeight = at.y;
        }
        at.x = 0.0f;
    }
    // Adds the upper half of the item. While a side-by-side layer is open the height stays put
    // until that layer closes.
    if (!lastWasHorizontal) currentHeight += t;
    return at;
}

void TableController::PlaySplash(const engine::SpriteRenderer& slot, const IngredientData& ingredient) {
    IngredientSplashParticlesController* splash = nullptr;
    // An inactive splash is free for reuse; a new one is made only when all are busy and the
    // prefab exists. Without either, the item lands with no splash.
    for (auto* pooled : particlesPool) {
        if (pooled != nullptr && !pooled->GetGameObject().ActiveSelf()) {
            splash = pooled;
            break;
        }
    }
    if (splash == nullptr && engine::Prefabs::Has(placeParticles)) {
        if (engine::GameObject* made = engine::Prefabs::Instantiate(placeParticles, particlesPoolParent)) {
            splash = made->GetComponent<IngredientSplashParticlesController>();
            if (splash != nullptr) particlesPool.push_back(splash);
        }
    }
    if (splash == nullptr) return;
    // Placed slightly below the slot and shifted a little in z.
    splash->GetTransform().SetPosition(slot.GetTransform().Position() + engine::Vector3(0.0f, -0.1f, -0.01f));
    splash->Play({ingredient.splashOffset.x, ingredient.splashOffset.y, 0.0f}, ingredient.splashColor1,
                 ingredient.splashColor2);
}

void TableController::PutItem(const IngredientRef& ingredient) {
    if (ingredient == nullptr) return;
    // A drink has its own slot and returns early, so it changes neither the item count nor the
    // stack height.
    if (ingredient->Type() == FoodIngredientType::Drink) {
        if (drinkItem != nullptr) {
            drinkItem->SetLook(ingredient->sprite);
            drinkItem->GetGameObject().SetActive(true);
        }
        return;
    }
    if (itemsPut >= static_cast<int>(tableItems.size())) {
        // No slot left: the item counts but is not drawn.
        CalculateAndSetIngredientHeight(*ingredient, {});
        ++itemsPut;
        return;
    }
    engine::SpriteRenderer* slot = tableItems[static_cast<std::size_t>(itemsPut)];
    // The position is worked out before itemsPut grows, because the height rule treats the first
    // item differently. The splash below reads the slot's position, so it comes after this.
    slot->GetTransform().SetLocalPosition(CalculateAndSetIngredientHeight(*ingredient, slot->GetTransform().LocalPosition()));
    if (itemsPut > 0) PlaySplash(*slot, *ingredient);
    ++itemsPut;
    slot->SetLook(ingredient->sprite);
    const float s = ingredient->InGameScale();
    slot->GetTransform().SetLocalScale({s, s, s});
    slot->GetGameObject().SetActive(true);
}

// Predicts a landing point from the current height without changing any state, so it can be called
// before PutItem and as often as needed.
engine::Vector3 TableController::GetNextItemWorldPosition(const IngredientRef& ingredient) const {
    const engine::Vector3 base = foodPlace != nullptr ? foodPlace->Position() : GetTransform().Position();
    if (ingredient != nullptr && ingredient->Type() == FoodIngredientType::Drink) {
        return base + (drinkItem != nullptr ? drinkItem->GetTransform().LocalPosition() : engine::Vector3());
    }
    const float t = ingredient != nullptr ? ingredient->VisualThickness() : 0.0f;
    return base + engine::Vector3(0.0f, t + currentHeight, 0.0f);
}

// Copies looks, places, scales and visibility, so empty slots also hide their counterparts on the
// placeholder.
void TableController::SetPlaceholderAndResetItems() {
    if (placeholderDrinkItem != nullptr && drinkItem != nullptr) {
        placeholderDrinkItem->SetLook(drinkItem->Look());
        placeholderDrinkItem->GetGameObject().SetActive(drinkItem->GetGameObject().ActiveSelf());
    }
    // The two plates may have different slot counts; only the pairs both have are copied.
    const std::size_t count = std::min(tableItems.size(), placeholderItems.size());
    for (std::size_t i = 0; i < count; ++i) {
        engine::SpriteRenderer& from = *tableItems[i];
        engine::SpriteRenderer& to = *placeholderItems[i];
        to.GetTransform().SetLocalPosition(from.GetTransform().LocalPosition());
        to.SetLook(from.Look());
        to.GetTransform().SetLocalScale(from.GetTransform().LocalScale());
        to.GetGameObject().SetActive(from.GetGameObject().ActiveSelf());
    }
    // Has to come last, since it hides the very slots being copied.
    ResetItems();
}

void TableController::OnPointerEnter(engine::ui::PointerEventData&) { IsPointerOnTable = true; }
void TableController::OnPointerExit(engine::ui::PointerEventData&) { IsPointerOnTable = false; }
void TableController::OnPointerClick(engine::ui::PointerEventData&) {
    // Calling an empty std::function is an error, so a plate without a handler ignores the tap.
    if (onTableTap) onTableTap();
}
