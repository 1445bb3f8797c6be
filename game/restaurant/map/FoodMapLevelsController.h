// FoodMapLevelsController: one recipe button of a restaurant on the map. It shows the
// recipe's state (for sale, locked, playable, hidden) through one state object each, its
// price or watch-ad badge and a row of level points lit as levels are won; a tap buys,
// plays or refuses the recipe. Buying and playing report through events that the
// restaurant (RestaurantMapLevelsController) answers and saves.
//
//   recipe->LoadData(data, savedCounter, RecipeState::Buy);
//   recipe->OnLevelsBought += [](FoodType food, int unlocked, bool ok) { ... };
//   recipe->OnRecipeClick();            // the button's click
//
// Drags that start on the button are taken and dropped, so they do not scroll the map.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventHandlers.h"
#include "game/framework/ui/HoldButton.h"
#include "game/restaurant/map/RestaurantData.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

struct StateMapObject {
    std::string name;
    RecipeState state = RecipeState::Hidden;
    engine::GameObject* obj = nullptr;
    engine::ui::Image* icon = nullptr;
    engine::ui::Image* additionalIcon = nullptr;
};

class FoodMapLevelsController : public HoldButton,
                                public engine::ui::IBeginDragHandler,
                                public engine::ui::IDragHandler,
                                public engine::ui::IEndDragHandler {
public:
    // --- set with the scene ---
    engine::ui::Text* txtPrice = nullptr;
    engine::ui::Image* priceBtnImage = nullptr;
    engine::ui::Image* adBtnImage = nullptr;
    engine::ui::Image* playButton = nullptr;
    std::vector<engine::ui::Image*> levelPoints;
    engine::ui::Button* foodLevelsButton = nullptr;
    std::vector<StateMapObject> stateObjects;
    std::string unlockParticles;  // prefab names; effects are skipped when unset
    std::string openBoxEffect;
    engine::Transform* animalPlace = nullptr;

    engine::Event<FoodType, int, bool> OnLevelsBought;
    engine::Event<FoodType> OnShowLevelsUnlockAd;
    engine::Event<> OnPlay;

    int UnlockedLevels() const { return unlocked_; }
    RecipeState State() const { return state_; }
    const FoodLevelsAndPrice* Data() const { return data_; }
    int Price() const { return data_ != nullptr ? data_->price : 0; }
    FoodType GetFoodType() const { return data_ != nullptr ? data_->foodType : FoodType::Burger; }
    bool IsLockedByAd() const { return data_ != nullptr && data_->lockedByAd; }
    bool IsAllLevelsUnlocked() const { return data_ != nullptr && unlocked_ > data_->LevelCount(); }
    engine::Vector3 GetAnimalPlacePosition() const;

    void OnEnable() override;
    void OnDisable() override;

    // `data` must outlive the button (the restaurant keeps its asset).
    void LoadData(const FoodLevelsAndPrice& data, int unlocked, RecipeState state);
    void SetState(RecipeState state, bool animate);
    // A won level: U + 1, lighting the next point when there is one; true when one lit.
    bool UnlockNextLevel();
    void UnlockLevels();
    void UnlockAllLevels();

    void OnRecipeClick();

    void OnBeginDrag(engine::ui::PointerEventData&) override {}
    void OnDrag(engine::ui::PointerEventData&) override {}
    void OnEndDrag(engine::ui::PointerEventData&) override {}

private:
    void TryBuy();
    void TryPlay();
    void Activate();
    void ShowLevelPoints(bool shown);
    void Wiggle(engine::ui::Image& icon);
    void Spawn(const std::string& prefab, const engine::Vector3& at);
    // The first state object of the state, if any.
    StateMapObject* Entry(RecipeState state);

    const FoodLevelsAndPrice* data_ = nullptr;
    int unlocked_ = 0;
    RecipeState state_ = RecipeState::Hidden;
    engine::SubscriptionId clickId_ = 0;
};
