// ServerGameManager: one restaurant serving scene (FastFood, Diner, Restaurant). Customers
// queue at the counter, each orders one dish of the selected level; the player taps or
// drags ingredients onto the plate in the order the bubble lists; a served customer takes
// the plate, tips and walks off, a slow one leaves sad. When the last order is done the
// level is won or lost by the share of served orders; a lost level can be rewound (only
// its failed orders) after a rewarded ad, or for coins without rewarded ads. Tips reach
// the balance only on the way home.
//
// The scene builder sets every reference and value below before the object wakes. With
// no level selected the scene's own `level` plays; with none usable the scene logs an
// error and returns to the map without saving anything.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/GameLists.h"
#include "game/framework/Scenes.h"
#include "game/restaurant/EventBindings.h"
#include "game/restaurant/data/Order.h"

namespace engine {
class Camera;
class GameObject;
class SpriteRenderer;
class Transform;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class AnimalAnimationsList;
class ClothData;
class ClothSkinsManager;
class FoodEndGamePopup;
class FoodFailPanel;
class FoodGameSoundController;
class FoodMenuController;
class FoodWatchAdPopup;
class HungerTimer;
class OrderBubble;
class OrderingAnimal;
class OrdersListController;
class RewardsData;
class TableController;
class SpineAni;
class AnimalAnimationsData;

class ServerGameManager : public engine::Behaviour {
public:
    static constexpr int MAX_FAILED_LEVELS = 3;
    static constexpr float INITIAL_WALK_WAIT_TIME = 1.5f;
    static constexpr const char* ORDERING_SKIN_NAME = "Food_Ordering_Animal";

    // --- scene data ----------------------------------------------------------------------
    std::shared_ptr<FoodLevelData> level;
    OrderBubble* bubble = nullptr;
    FoodMenuController* foodMenu = nullptr;
    TableController* table = nullptr;
    engine::GameObject* tablePlaceHolder = nullptr;
    HungerTimer* timer = nullptr;
    OrdersListController* ordersList = nullptr;
    engine::Camera* mainCamera = nullptr;
    FoodGameSoundController* soundsController = nullptr;
    std::vector<engine::GameObject*> winParticles;
    RestaurantType restaurant = RestaurantType::FastFood;
    int maxSameFillsInRow = 2;
    std::shared_ptr<const RewardsData> rewards;
    FoodFailPanel* failPanel = nullptr;
    engine::ui::Image* fader = nullptr;
    FoodEndGamePopup* endPopup = nullptr;
    FoodWatchAdPopup* watchAdPopup = nullptr;
    engine::ui::Text* coinsLabel = nullptr;
    engine::ui::Button* btnBack = nullptr;
    std::vector<engine::SpriteRenderer*> coins;
    engine::SpriteRenderer* offer = nullptr;
    float plateMoveTime = 0.5f;
    engine::Transform* plateEffectPosition = nullptr;
    const char* completionEffect = nullptr;  // prefab name
    std::vector<OrderingAnimal*> animals;
    AnimalAnimationsList* animations = nullptr;
    OrderingAnimal* chefAnimal = nullptr;
    BabyTypes chefAnimalType = BabyTypes::strawberry;
    float walkSpeed = 3.0f;
    ClothSkinsManager* clothController = nullptr;
    std::vector<std::shared_ptr<const ClothData>> orderingClothes;
    std::vector<BabyTypes> defaultOrderingSkins;
    std::vector<engine::Vector3> startPositions, queuePositions, walkOffPositions;
    engine::Vector3 tipPosition, orderPosition;
    engine::Transform* tipContainerPosition = nullptr;
    engine::Vector3 animalFoodPlatePosition{0.0f, 1.2f, -0.05f};
    float animalFoodPlateScale = 0.5f;
    float maxPositionFromScreenSideX = 1.5f;
    // What the scene can show, for the level check.
    int bubblePanelCount = 0;

    FoodWatchAdPopup* WatchAdPopup() const { return watchAdPopup; }

    // --- run-time state ------------------------------------------------------------------
    std::deque<Order> orders;
    std::unique_ptr<Order> currentOrder;
    std::deque<OrderingAnimal*> animalsQueue;
    OrderingAnimal* currentAnimal = nullptr;
    std::vector<BabyTypes> selectedAnimals;
    std::deque<BabyTypes> currentSkins;
    int skinCount = 0;
    std::deque<int> failedOrders;
    bool isWaitingForOrder = false;
    int totalCoins = 0;
    int successfullyServed = 0;
    int plateUseRefCount = 0;
    int orderIndex = 0;
    int playerCoins = 0;
    int failedLevels = 0;
    bool clearLevelData = false;
    bool isShowingAd = false;
    Scenes sceneToLoad = Scenes::FoodGameMap;
    bool showAdOnSceneEnd = true;
    bool finished = false;

    // --- operations ----------------------------------------------------------------------
    void CreateOrders(bool rewardReduced);
    void SwitchAnimal();
    void StartOrder();
    void TryShowOrderHint();
    void OnFoodTap(engine::ui::RectTransform* flyingIcon, const IngredientRef& ingredient);
    void OnFoodRelease(const IngredientRef& ingredient);
    void TryAddIngredient(const IngredientRef& ingredient);
    void OnComplete();
    void GiveTipsAndWalkOff();
    bool IsBubbleActive() const;

    void FinishGame();
    bool IsWon() const;
    void OnAdButtonClick();
    void TryShowAd();
    void TryBuyRewind();
    void RewindLevel(bool keepFailedOrders);
    void RestartLevel();
    void OnAdPopupClose();
    void OnGameFinish();
    void GoBackClick();
    void GoToScene(Scenes scene, bool replayFailedOrders);
    void OnSceneSwitchFadeEnd();
    void OnInterstitialAdFinished();
    void CompleteLevel();

    std::vector<BabyTypes> GenerateOrderingAnimalSkins(std::vector<BabyTypes> owned);
    void SetNewAnimalSkin(OrderingAnimal& customer, bool dropOldest);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    const AnimalAnimationsData* Anims() const;
    void Play(OrderingAnimal* animal, const SpineAni& ani, bool loop);
    void Queue(OrderingAnimal* animal, const SpineAni& ani, bool loop);
    void ResetEmotion(OrderingAnimal* animal);
    // Runs `then` once the animation just started ends (or at once without one).
    void AfterAnimation(OrderingAnimal* animal, const SpineAni& ani, bool loop, std::function<void()> then);
    float AnimationLength(const SpineAni& ani) const;

    bool UseLevel();
    void LeaveWithoutLevel();
    void UpdateAnimalPositionsBasedOnScreenSize();
    void WalkAnimalToPosition(OrderingAnimal& animal, const engine::Vector3& target, std::function<void()> onArrival,
                              bool sad);
    engine::Routine InitialWalk(bool firstTime);
    engine::Routine WalkAnimalsToPositions(int firstIndex);
    engine::Routine WalkAwayAndSwitchAnimal();
    engine::Routine AfterSeconds(float seconds, std::function<void()> action);
    void WalkCurrentOffAnimal();
    void CheckTimerEmotions();
    void OnHalfTimeLeft();
    void OnQuarterTimeLeft();
    void OnListingComplete();
    void PlayAnimalTalkLoop();
    void CancelOrderTalk();
    void OnNodAnimationComplete();
    void OnHeadShakeAnimComplete();
    void ResetPlatePlaceholder();
    void StartTablePlaceholderShakeAnimation();
    void ShowOfferBoard();
    void AddCoinsToBalance();

    EventBindings bindings_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::function<void()> Guard(std::function<void()> action);
    engine::SubscriptionId screenShownId_ = 0;
    float nodTime_ = -1.0f;
    float headShakeTime_ = -1.0f;
};
