// RestaurantMapLevelsController: one restaurant on the map: its buy panel, its row of
// recipe buttons and its egg gift box. It rebuilds every recipe's state from the saved
// record, buys the restaurant and its recipes, advances a recipe after a won level and
// saves each change at once; the map (FoodMapController) listens to its events.
//
//   restaurant->Init(rewards, previousComplete, homeButton->Position());
//   restaurant->OnBuyRestaurant += [](bool ok, const RestaurantData& data) { ... };
//   bool lit = restaurant->TryUnlockNextLevel(FoodType::Burger);
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/framework/PlayerRecords.h"
#include "game/framework/Scenes.h"
#include "game/restaurant/EventBindings.h"
#include "game/restaurant/map/RestaurantData.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine
class EggGiftBox;
class EggRewardsData;
class FoodMapLevelsController;

class RestaurantBuyPanel : public engine::Behaviour {
public:
    engine::ui::Button* buildingButton = nullptr;
    engine::ui::Text* txtPrice = nullptr;
    engine::GameObject* lockIcon = nullptr;

    // The price shows while the restaurant may be bought, the lock otherwise.
    void SetPanelState(bool available);
    void SetPrice(const std::string& text);
};

class RestaurantMapLevelsController : public engine::Behaviour {
public:
    // --- set with the scene ---
    std::vector<engine::Ref<FoodMapLevelsController>> foodLevelSections;
    engine::Ref<RestaurantBuyPanel> buyPanel;
    std::shared_ptr<const RestaurantData> data;
    Scenes scene = Scenes::FastFood;
    engine::Ref<engine::Transform> initialRestaurantAnimalPosition;
    engine::Ref<EggGiftBox> giftBox;

    engine::Event<bool, const RestaurantData&> OnBuyRestaurant;
    engine::Event<bool, const FoodLevelsAndPrice&, RestaurantMapLevelsController&> OnBuyRecipe;
    engine::Event<const FoodLevelsAndPrice&, RestaurantMapLevelsController&, std::function<void()>> OnShowRecipeUnlockAd;
    engine::Event<Scenes> OnPlay;

    bool IsUnlocked() const { return isUnlocked_; }
    bool IsAvailable() const { return isAvailable_; }
    float Width() const;
    int Price() const { return data ? data->price : 0; }
    const RestaurantData* Data() const { return data.get(); }
    EggGiftBox* GiftBox() const;
    engine::Vector3 InitialRestaurantAnimalPosition() const;
    engine::Vector3 BuyButtonPositionX() const;
    bool IsAllLevelsUnlocked() const;
    bool UnlockedOrHasAvailableToBuy() const;

    void OnEnable() override;
    void OnDisable() override;

    void Init(const EggRewardsData& rewards, bool previousRestaurantCompleted, const engine::Vector3& homeButton);
    void OnBuyClick();
    void SetAvailableToBuy(bool available);
    void SetActiveWithLevels(bool bought);
    bool TryUnlockNextLevel(FoodType food);
    bool HasFoodType(FoodType food) const;
    bool CheckForNewUnlockedContent();
    bool GetActivePointPosition(engine::Vector3& position) const;

    void DebugUnlockAll();
    void DebugCompleteRecipe();

private:
    const RestaurantLevelPlayerData& Saved() const;
    void Save(const std::function<void(RestaurantLevelPlayerData&)>& change);
    void SetActive(bool bought, bool animate);
    void LoadFoodLevels();
    void UpdateRecipeStates(std::size_t from);
    RecipeState StateOf(std::size_t i) const;
    void OnPlayRecipeClick();
    void OnFoodLevelsBought(FoodType food, int unlocked, bool success);
    void OnShowLevelsUnlockAd(FoodType food);

    bool isUnlocked_ = false;
    bool isAvailable_ = false;
    EventBindings bindings_;
    engine::SubscriptionId buyClickId_ = 0;
};
