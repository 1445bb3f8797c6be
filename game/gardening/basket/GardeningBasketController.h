// GardeningBasketController: the garden's picture of the latest harvests. A basket pops up
// from the bottom edge when a fruit is picked, catches the fruit flying in from the plant
// in a ring of slots (the oldest slot is reused once all are full), bounces when it lands
// and sinks away 1.4 s after the last harvest. Which fruit each slot shows is saved
// ("GardeningBasketContents", "GardeningBasketYieldHolderIndex") so the basket looks the
// same on the next visit; the fruit counts themselves live in the garden's saved amounts.
//
//   basket->Initialize(plantsByType);
//   basket->BeginHarvestingYieldToBasket(spotRecord, plantPosition);   // two fruit when watered
//   basket->RemoveFromBasketSingleFruit(GardeningPlantType::carrot);  // a recipe used one
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/framework/gardening/GardenRecords.h"
#include "game/framework/gardening/GardeningTypes.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Gardening::Plants {
class PlantData;
}

namespace Gardening::Basket {

enum class BasketState : int { Hidden = 0, Hiding = 1, Appeared = 2, Appearing = 3 };

// One slot of the basket: its fruit picture and that picture's flight into the basket.
class YieldHolder : public engine::Behaviour {
public:
    static constexpr float YIELD_SCALE_DURATION_SECONDS = 0.6f;
    static constexpr float YIELD_MOVE_DURATION_SECONDS = 0.8f;
    static constexpr float MOVEMENT_COMPLETED_PERCENTAGE = 0.75f;

    engine::SpriteRenderer* spriteRenderer = nullptr;
    float arcHeight = 0.6f;  // the flight's height: y is multiplied by 1 + arcHeight * sin(pi t)
    engine::Vector3 basketPosition;
    Plants::GardeningPlantType PlantType = Plants::GardeningPlantType::none;

    void Awake() override;
    void ScaleYield(float targetScale, std::function<void()> callback);
    // From where the picture is to its place in the basket; `callback` runs once at 75 %.
    void MoveYieldToBasket(bool cancelTweens, std::function<void()> callback);
    float YAxisCurve(float t) const;

private:
    float moveTimeElapsed = 0.0f;
    bool isMovementCallbackInvoked = false;
};

class GardeningBasketController : public engine::Behaviour {
public:
    static constexpr float APPEAR_DURATION_SECONDS = 1.4f;
    static constexpr float SCALE_DURATION_SECONDS = 0.15f;
    static constexpr float DISTANCE_ERROR = 0.2f;
    static constexpr float SCALE_ERROR = 0.1f;
    static constexpr float INOUT_TARGET_Y = -0.05f;
    static constexpr float DOUBLE_YIELD_X_OFFSET = 0.8f;
    static constexpr int YIELD_PARTICLES_COUNT = 10;
    static constexpr float DEFAULT_SCALE = 0.6f;
    static constexpr float TARGET_SCALE = 0.4f;
    static constexpr float INOUT_TARGET_SCALE = 0.576f;
    static constexpr float HIDE_SOUND_DELAY_SECONDS = 0.3f;

    engine::Transform* basket = nullptr;
    std::vector<YieldHolder*> yieldHolders;
    float basketHiddenYCoordinate = -6.5f;
    float basketAppearedYCoordinate = -4.0f;
    float appearingMoveDurationSeconds = 0.4f;
    float hidingMoveDurationSeconds = 0.4f;

    void Initialize(const std::map<Plants::GardeningPlantType, const Plants::PlantData*>& plants);
    void BeginHarvestingYieldToBasket(const Plants::PlantSpotSaveData& saveData, const engine::Vector3& spotPosition);
    void ClearYieldHolder(Plants::GardeningPlantType plantType);
    void UpdateYieldsInBasketList(bool isRemovingFromBasket, Plants::GardeningPlantType plantType);
    void RemoveFromBasketSingleFruit(Plants::GardeningPlantType plantType);
    void SaveData();

    BasketState CurrentState() const { return currentState; }
    const std::vector<Plants::GardeningPlantType>& YieldsInBasket() const { return yieldsInBasket; }
    int CurrentAvailableYieldHolderIndex() const { return currentAvailableYieldHolderIndex; }

    void Update() override;

private:
    YieldHolder* GetAvailableYieldHolder(int& chosenIndex);
    void SetState(BasketState state);
    void MoveBasket(float targetY, float duration, engine::Ease ease, BasketState whenDone);
    void ScaleBasket(float target, float duration);
    void BeginMovingYieldToBasket(YieldHolder& holder, const engine::Vector3& start, Plants::GardeningPlantType type,
                                  int particles);
    void Bounce();
    const Plants::PlantData* DataOf(Plants::GardeningPlantType type) const;

    std::map<Plants::GardeningPlantType, const Plants::PlantData*> mappedPlantData;
    std::vector<Plants::GardeningPlantType> yieldsInBasket;
    BasketState currentState = BasketState::Hidden;
    engine::Vector3 hiddenPosition;
    engine::Vector3 appearedPosition;
    float timeAppeared = 0.0f;
    int currentAvailableYieldHolderIndex = 0;
    engine::Tween moveTween;
    engine::Tween scaleTween;
    engine::Tween bounceScale;
    engine::Tween bounceMove;
};

}  // namespace Gardening::Basket
