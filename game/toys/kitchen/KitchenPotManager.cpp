/*
 * Drops ingredient sprites into a pot and later stacks them as a dish, reusing sprite renderers
 * through a pool. DropToPot records the ingredient in usedIngredients and starts a fall, whose end
 * returns the renderer to the pool. MakeFoodFromIngredients sorts the recorded ingredients and
 * places one renderer for each; these stay in fallingIngredients until Clear takes them back.
 * Awake must have run before the first drop, since it sets the fall's end height and final scale.
 */
#include "game/toys/kitchen/KitchenPotManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/framework/ui/GlobalMessage.h"

void KitchenPotManager::Awake() {
    dropScale = engine::Vector3{1.0f, 1.0f, 1.0f} * ingredientDropScale;
    // The height is read only once, so splashParticles has to be assigned and in place before
    // Awake. Without it the pot's own height serves.
    fallEndY = (splashParticles ? splashParticles->GetTransform().Position().y : GetTransform().Position().y) - 0.1f;
    SetInitialFoodPosition();
}

void KitchenPotManager::SetInitialFoodPosition() {
    if (ingredientsContainer == nullptr) return;
    ingredientsContainer->SetLocalScale({1.0f, 1.0f, 1.0f});
    ingredientsContainer->SetPosition(GetTransform().Position());
    engine::Tweens::Kill(ingredientsContainer->GetGameObject());
}

// The renderer comes back without being activated: one from the pool may still be inactive, so the
// caller switches its object on. The pool holds plain pointers, and the objects themselves live
// under the container, or under the pot when there is none.
engine::SpriteRenderer* KitchenPotManager::TakeRenderer() {
    if (!ingredientsPool.empty()) {
        engine::SpriteRenderer* renderer = ingredientsPool.back();
        ingredientsPool.pop_back();
        return renderer;
    }
    engine::Transform* parent = ingredientsContainer ? ingredientsContainer : &GetTransform();
    engine::GameObject* object = engine::GameObject::Create("Ingredient", parent);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    if (fallingIngredientTemplate) renderer->SetLook(fallingIngredientTemplate->Look());
    return renderer;
}

void KitchenPotManager::ReturnRenderer(engine::SpriteRenderer& renderer) {
    renderer.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    renderer.SetLook({});
    ingredientsPool.push_back(&renderer);
    renderer.GetGameObject().SetActive(false);
}

void KitchenPotManager::DropToPot(const std::shared_ptr<const IngredientData>& ingredient) {
    if (!ingredient) return;
    engine::SpriteRenderer* renderer = TakeRenderer();
    renderer->GetGameObject().SetActive(true);
    fallingIngredients.push_back(renderer);
    usedIngredients.push_back(ingredient);
    renderer->SetLook(ingredient->sprite);
    engine::Transform& transform = renderer->GetTransform();
    transform.SetLocalPosition(engine::Vector3::Zero());
    // The fall ends later, when the pot or the renderer may be gone. The callback therefore holds
    // Refs and checks them, and carries copies of the colours.
    engine::Ref<KitchenPotManager> self(this);
    engine::Ref<engine::SpriteRenderer> ref(renderer);
    const engine::Color color1 = ingredient->splashColor1;
    const engine::Color color2 = ingredient->splashColor2;
    engine::Tweens::MoveY(transform, fallEndY, ingredientDropTime).SetEase(engine::Ease::InQuad).OnComplete([self, ref, color1, color2] {
        KitchenPotManager* pot = self.Get();
        engine::SpriteRenderer* fallen = ref.Get();
        if (pot == nullptr || fallen == nullptr) return;
        if (pot->splashParticles) pot->splashParticles->Play(engine::Vector3::Zero(), color1, color2);
        pot->fallingIngredients.remove(fallen);
        pot->ReturnRenderer(*fallen);
    });
    engine::Tweens::Scale(transform, dropScale, ingredientDropTime).SetEase(engine::Ease::InQuad);
    // The count includes ingredients still in the air, so the event fires as the last fall begins,
    // not at its splash. The test is for equality: with an amount of 3, the third drop fires it
    // and a fourth does not.
    if (static_cast<int>(usedIngredients.size()) == potIngredientsAmount) OnPotFilled();
}

void KitchenPotManager::OnAdFinished(bool completed, const std::shared_ptr<const IngredientData>& ingredient) {
    if (completed) DropToPot(ingredient);
    // The fade is lifted whether or not the ad was completed; only the drop depends on that.
    if (GlobalMessage* message = GlobalMessage::Instance()) message->ToggleFade(false);
}

void KitchenPotManager::MakeFoodFromIngredients() {
    if (ingredientsContainer) {
        const engine::Vector3 pot = GetTransform().Position();
        ingredientsContainer->SetPosition({pot.x, fallEndY, pot.z});
        // The dish is laid out in a container of zero size, so it stays unseen until the container
        // is scaled up. SetInitialFoodPosition restores the full scale.
        ingredientsContainer->SetLocalScale(engine::Vector3::Zero());
    }
    // The first Bottom goes first, the first Base second and the first Top last.
    const auto moveFirst = [this](FoodIngredientType type, std::size_t to) {
        auto it = std::find_if(usedIngredients.begin(), usedIngredients.end(),
                               [type](const auto& ingredient) { return ingredient && ingredient->Type() == type; });
        if (it == usedIngredients.end() || usedIngredients.empty()) return;
        const std::size_t from = static_cast<std::size_t>(it - usedIngredients.begin());
        // The target is the ingredient's final index, held within the list: a lone Base asked to
        // go to 1 stays at 0.
        to = std::min(to, usedIngredients.size() - 1);
        if (from == to) return;
        auto moved = *it;
        usedIngredients.erase(it);
        usedIngredients.insert(usedIngredients.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
    };
    // The order of the calls matters, as each move shifts the others. Top, Base, Bottom becomes
    // Bottom, Top, Base after the first call and Bottom, Base, Top after the second, which leaves
    // the third nothing to do.
    moveFirst(FoodIngredientType::Bottom, 0);
    moveFirst(FoodIngredientType::Base, 1);
    if (!usedIngredients.empty()) moveFirst(FoodIngredientType::Top, usedIngredients.size() - 1);

    for (std::size_t i = 0; i < usedIngredients.size(); ++i) {
        const auto& ingredient = usedIngredients[i];
        engine::SpriteRenderer* renderer = TakeRenderer();
        fallingIngredients.push_back(renderer);
        renderer->SetLook(ingredient->sprite);
        renderer->GetGameObject().SetActive(true);
        // Above the first place, an ingredient other than a Bottom adds its thickness before it is
        // placed and again after. A Bottom of 0.2 and two others of 0.1 stand at 0, 0.3 and 0.5,
        // with depths of 0, -0.01 and -0.02 to keep them apart. No entry is null here, because
        // DropToPot turns null away.
        float height = currentHeight;
        if (ingredient->Type() != FoodIngredientType::Bottom && i > 0) {
            height += ingredient->VisualThickness();
            currentHeight = height;
        }
        renderer->GetTransform().SetLocalPosition({0.0f, height, -static_cast<float>(i) / 100.0f});
        currentHeight += ingredient->VisualThickness();
    }
    // IsEmpty is true again from here, although the dish is still shown. currentHeight keeps its
    // value until Clear.
    usedIngredients.clear();
}

void KitchenPotManager::Clear() {
    currentHeight = 0.0f;
    SetInitialFoodPosition();
    for (engine::SpriteRenderer* renderer : ingredientsPool) {
        renderer->SetLook({});
        renderer->GetTransform().SetLocalPosition(engine::Vector3::Zero());
    }
    usedIngredients.clear();
    for (engine::SpriteRenderer* renderer : fallingIngredients) {
        renderer->SetLook({});
        // A fall left running would end in ReturnRenderer and put this renderer into the pool a
        // second time.
        engine::Tweens::Kill(renderer->GetGameObject());
        ingredientsPool.push_back(renderer);
        renderer->GetTransform().SetLocalPosition(engine::Vector3::Zero());
    }
    fallingIngredients.clear();
}
