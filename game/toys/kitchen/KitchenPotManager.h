// KitchenPotManager: a pot that ingredients fall into and that stacks them into a dish.
// A dropped ingredient falls from the pot's mouth to the splash line, shrinking, and
// splashes in its two colours; the pot reports when it holds `potIngredientsAmount`.
// Making the dish stacks the used ingredients (the first Bottom first, the first Base next,
// the first Top last) by their visual thickness. Nothing in the rooms drives it yet.
//
//   pot->DropToPot(cheese);              // falls, splashes, counts
//   pot->OnPotFilled += [] { ... };
//   pot->MakeFoodFromIngredients();      // the stacked dish in the container
//   pot->Clear();
#pragma once

#include <list>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "game/framework/data/FoodData.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

// Where the splash of a fallen ingredient plays, in its two colours.
class IngredientSplashParticlesController : public engine::Behaviour {
public:
    int played = 0;
    engine::Color lastColor1 = engine::Color::White();
    engine::Color lastColor2 = engine::Color::White();
    void Play(const engine::Vector3& offset, const engine::Color& color1, const engine::Color& color2) {
        (void)offset;
        ++played;
        lastColor1 = color1;
        lastColor2 = color2;
    }
};

class KitchenPotManager : public engine::Behaviour {
public:
    // --- template -----------------------------------------------------------------------
    engine::SpriteRenderer* fallingIngredientTemplate = nullptr;
    IngredientSplashParticlesController* splashParticles = nullptr;
    int potIngredientsAmount = 3;
    float ingredientDropTime = 0.5f;
    float ingredientDropScale = 0.6f;
    engine::Transform* ingredientsContainer = nullptr;

    // --- run time -----------------------------------------------------------------------
    engine::Event<> OnPotFilled;
    std::vector<engine::SpriteRenderer*> ingredientsPool;  // idle renderers, used from the back
    std::vector<std::shared_ptr<const IngredientData>> usedIngredients;
    std::list<engine::SpriteRenderer*> fallingIngredients;
    engine::Vector3 dropScale;
    float fallEndY = 0.0f;
    float currentHeight = 0.0f;

    engine::Transform* Food() const { return ingredientsContainer; }
    bool IsEmpty() const { return usedIngredients.empty(); }

    void Awake() override;
    void DropToPot(const std::shared_ptr<const IngredientData>& ingredient);
    void OnAdFinished(bool completed, const std::shared_ptr<const IngredientData>& ingredient);
    void MakeFoodFromIngredients();
    void Clear();
    void AddIngredient(engine::Behaviour*, const std::shared_ptr<const IngredientData>&) {}
    void SetInitialFoodPosition();

private:
    engine::SpriteRenderer* TakeRenderer();
    void ReturnRenderer(engine::SpriteRenderer& renderer);
};
