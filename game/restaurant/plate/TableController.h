// TableController: the plate. Ingredients stack on it (each centred visualThickness above
// the top of the stack), fills of some dishes lie side by side layer by layer, a drink
// stands beside it; a splash plays where an ingredient lands (not for the first one, nor a
// drink). A served dish is copied onto the placeholder plate that flies to the customer.
//
//   table->SetConfiguration(food->isHorizontalPlacement, food->HorizontalPlacements());
//   table->PutItem(cheese);
//   table->SetPlaceholderAndResetItems();
//
// Items past the last slot are not drawn; fills past the last layer's positions stack.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventHandlers.h"
#include "game/framework/data/FoodData.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

class IngredientSplashParticlesController;

class TableController : public engine::Behaviour,
                        public engine::ui::IPointerEnterHandler,
                        public engine::ui::IPointerExitHandler,
                        public engine::ui::IPointerClickHandler {
public:
    static constexpr const char* SPLASH_PREFAB = "IngredientSplash";

    std::vector<engine::SpriteRenderer*> tableItems;
    engine::SpriteRenderer* drinkItem = nullptr;
    std::vector<engine::SpriteRenderer*> placeholderItems;
    engine::SpriteRenderer* placeholderDrinkItem = nullptr;
    engine::Transform* foodPlace = nullptr;
    // A tap on the plate (the serving scene asks for an order hint).
    std::function<void()> onTableTap;
    std::string placeParticles = SPLASH_PREFAB;
    engine::Transform* particlesPoolParent = nullptr;

    bool IsPointerOnTable = false;
    std::vector<IngredientSplashParticlesController*> particlesPool;
    int itemsPut = 0;
    float currentHeight = 0.0f;
    bool isHorizontal = false;
    std::vector<std::vector<engine::Vector2>> horizontalPlacements;
    int horizontalLayer = 0;
    int ingredientsIngHorizontalLayer = 0;
    float layerThickness = 0.0f;
    bool lastWasHorizontal = false;

    void SetConfiguration(bool horizontal, std::vector<std::vector<engine::Vector2>> placements);
    void ResetItems();
    void PutItem(const IngredientRef& ingredient);
    engine::Vector3 GetNextItemWorldPosition(const IngredientRef& ingredient) const;
    void SetPlaceholderAndResetItems();
    void BumpLayer();

    void OnPointerEnter(engine::ui::PointerEventData& e) override;
    void OnPointerExit(engine::ui::PointerEventData& e) override;
    void OnPointerClick(engine::ui::PointerEventData& e) override;

private:
    engine::Vector3 CalculateAndSetIngredientHeight(const IngredientData& ingredient, const engine::Vector3& local);
    void CloseLayer();
    void PlaySplash(const engine::SpriteRenderer& slot, const IngredientData& ingredient);
};
