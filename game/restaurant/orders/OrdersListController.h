// OrdersListController and OrderCard: the row of order cards. Cards wait parked at
// startX, line up as pending, move into the in-progress slot for the current order and
// leave marked completed or failed, then park again at the back of the queue, so a few
// cards serve any number of orders.
//
//   list->SetupOrders(3);          // the last three cards of the list are used
//   list->CompleteOrder(true);     // the current card leaves as completed, the next comes in
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/framework/EnumNames.h"
#include "game/framework/sound/SoundHandle.h"

namespace engine {
class AudioSource;
namespace ui {
class RectTransform;
}
}  // namespace engine

class FoodGameSoundController;

enum class OrderCardState : int { Completed = 0, InProgress = 1, Pending = 2, Failed = 3 };

template <>
struct EnumNames<OrderCardState> {
    using S = OrderCardState;
    static constexpr std::array<std::pair<S, std::string_view>, 4> entries{{
        {S::Completed, "Completed"}, {S::InProgress, "InProgress"}, {S::Pending, "Pending"}, {S::Failed, "Failed"},
    }};
};

class OrderCard : public engine::Behaviour {
public:
    struct OrderLabels {
        std::string name;
        OrderCardState state = OrderCardState::Pending;
        engine::ui::RectTransform* labelObject = nullptr;
    };

    std::vector<OrderLabels> orderLabels;
    engine::ui::RectTransform* thisRect = nullptr;

    engine::ui::RectTransform& RectTransform() const { return *thisRect; }
    void SetState(OrderCardState state);
    void TransitionToState(OrderCardState state, std::function<void()> onComplete, float duration);
    // The state whose label shows now.
    OrderCardState ShownState() const;
};

class OrdersListController : public engine::Behaviour {
public:
    std::vector<OrderCard*> orderCards;
    float startX = 700.0f;
    float firstPendingX = 120.0f;
    float pendingSpacing = 110.0f;
    float inProgressX = -10.0f;
    float completedX = -120.0f;
    float endX = -700.0f;
    float cardMoveTime = 1.6f;
    float cardToCompleteMoveTime = 0.4f;
    float cardExitTime = 0.5f;
    float volume = 0.6f;
    FoodGameSoundController* soundController = nullptr;

    std::deque<OrderCard*> orderQueue;
    int orderCount = 0;
    OrderCard* pendingCard = nullptr;
    SoundHandle orderCompleteSource;
    const float showCardsDelay = 0.5f;
    const float stopSoundDelay = 0.8f;

    void SetupOrders(int count);
    void CompleteOrder(bool success);

    void Start() override;

private:
    engine::Routine ShowCards(bool success, bool firstCard);
    engine::Routine StopOrderCompleteSound();
    void PlayMove();
};
