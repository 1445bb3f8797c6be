/*
 * Moves a small set of cards through the order row with tweens and coroutines. Start parks the
 * cards and fills the queue, SetupOrders trims it and brings in the first card, and each
 * CompleteOrder sends the current card out and starts the next. The queue holds the waiting cards,
 * while pendingCard is the one in the in-progress slot. Start has to run before SetupOrders, since
 * an empty queue shows nothing.
 */
#include "game/restaurant/orders/OrdersListController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/ui/GraphicFade.h"
#include "game/restaurant/orders/AnchorTweens.h"
#include "game/restaurant/sound/FoodGameSoundController.h"

namespace {

// Every graphic under a label: a label fades as one.
void FadeLabel(engine::ui::RectTransform& label, float alpha, float duration, std::function<void()> done) {
    std::vector<engine::ui::Graphic*> graphics;
    for (auto* g : label.GetGameObject().GetComponentsInChildren<engine::ui::Graphic>(true)) graphics.push_back(g);
    // With no graphics there is no tween to carry the callback, so a delayed call of the same
    // length keeps the caller's sequence going.
    if (graphics.empty()) {
        engine::Tweens::DelayedCall(duration, std::move(done)).SetTarget(&label);
        return;
    }
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        auto tween = FadeAlpha(*graphics[i], alpha, duration);
        // All the fades last equally long, so the first one alone reports the end and done runs
        // once.
        if (i == 0 && done) tween.OnComplete(std::move(done));
    }
}

void SetLabelAlpha(engine::ui::RectTransform& label, float alpha) {
    for (auto* g : label.GetGameObject().GetComponentsInChildren<engine::ui::Graphic>(true)) SetAlpha(*g, alpha);
}

}  // namespace

// Jumps to a state without fading. Alpha goes back to 1 because a label faded out by
// TransitionToState is left at 0.
void OrderCard::SetState(OrderCardState state) {
    for (OrderLabels& label : orderLabels) {
        if (label.labelObject == nullptr) continue;
        engine::Tweens::Kill(*label.labelObject);
        const bool shown = label.state == state;
        label.labelObject->GetGameObject().SetActive(shown);
        if (shown) SetLabelAlpha(*label.labelObject, 1.0f);
    }
}

OrderCardState OrderCard::ShownState() const {
    for (const OrderLabels& label : orderLabels) {
        if (label.labelObject != nullptr && label.labelObject->GetGameObject().ActiveSelf()) return label.state;
    }
    // A card with no active label counts as Pending.
    return OrderCardState::Pending;
}

void OrderCard::TransitionToState(OrderCardState state, std::function<void()> onComplete, float duration) {
    OrderLabels* active = nullptr;
    OrderLabels* next = nullptr;
    for (OrderLabels& label : orderLabels) {
        if (label.labelObject == nullptr) continue;
        if (active == nullptr && label.labelObject->GetGameObject().ActiveSelf()) active = &label;
        if (next == nullptr && label.state == state) next = &label;
    }
    // The callback still runs when there is nothing to change, so a card lacking the wanted label
    // does not stall the steps chained after it.
    if (next == nullptr || next == active) {
        if (onComplete) onComplete();
        return;
    }
    engine::ui::RectTransform* nextLabel = next->labelObject;
    // The next label is switched on fully transparent, so it stays invisible until its own fade
    // begins.
    nextLabel->GetGameObject().SetActive(true);
    SetLabelAlpha(*nextLabel, 0.0f);
    // The callback is moved out when this runs, so it may be called only once.
    auto showNext = [nextLabel, duration, onComplete = std::move(onComplete)]() mutable {
        FadeLabel(*nextLabel, 1.0f, duration, std::move(onComplete));
    };
    if (active == nullptr) {
        showNext();
        return;
    }
    engine::ui::RectTransform* activeLabel = active->labelObject;
    FadeLabel(*activeLabel, 0.0f, duration, [activeLabel, showNext = std::move(showNext)]() mutable {
        activeLabel->GetGameObject().SetActive(false);
        showNext();
    });
}

void OrdersListController::Start() {
    // Refills the queue in list order, skipping null cards; each card keeps its own height and
    // only its x changes.
    orderQueue.clear();
    for (OrderCard* card : orderCards) {
        if (card == nullptr) continue;
        card->RectTransform().SetAnchoredPosition({startX, card->RectTransform().AnchoredPosition().y});
        card->SetState(OrderCardState::Pending);
        orderQueue.push_back(card);
    }
}

void OrdersListController::PlayMove() {
    if (soundController != nullptr) soundController->PlaySound(FoodGameSounds::OrderMove, volume);
}

void OrdersListController::SetupOrders(int count) {
    // ShowCards reads this count, so it is set before the coroutine starts. With five cards and a
    // count of 3, the first two are dropped from the queue; with more orders than cards, all stay
    // and are reused.
    orderCount = count;
    while (static_cast<int>(orderQueue.size()) > count) orderQueue.pop_front();
    StartCoroutine(ShowCards(false, true));
}

// Brings the front card into the in-progress slot, then lines up the waiting ones. After a success
// CompleteOrder has already played the move sound, so it is not repeated here.
engine::Routine OrdersListController::ShowCards(bool success, bool firstCard) {
    if (orderQueue.empty()) co_return;
    pendingCard = orderQueue.front();
    orderQueue.pop_front();
    if (!success) PlayMove();
    // The lambda below needs its own pointer, since pendingCard may change before the tween ends.
    OrderCard* card = pendingCard;
    // With the default cardMoveTime of 1.6, the first card moves for 0.4 seconds and later ones
    // for 1.7. The clamp below keeps a short cardMoveTime from giving a negative duration.
    const float moveTime = firstCard ? cardMoveTime - 1.2f : cardMoveTime + 0.1f;
    const float turnTime = firstCard ? 0.3f : 1.2f;
    AnchorMoveX(card->RectTransform(), inProgressX, std::max(moveTime, 0.0f))
        .SetEase(engine::Ease::OutQuart)
        .OnComplete([card, turnTime] { card->TransitionToState(OrderCardState::InProgress, nullptr, turnTime); });
    co_await engine::WaitForSeconds(cardMoveTime + 0.1f);
    // CompleteOrder can change the queue during the waits below, so the loop walks a copy.
    const std::vector<OrderCard*> snapshot(orderQueue.begin(), orderQueue.end());
    // One order is already in progress, hence orderCount - 1. With 3 orders the waiting cards go
    // to 120 and 230; the seventh would reach 780 and is held at startX, 700.
    for (int i = 0; i < orderCount - 1 && i < static_cast<int>(snapshot.size()); ++i) {
        PlayMove();
        AnchorMoveX(snapshot[static_cast<std::size_t>(i)]->RectTransform(),
                    std::min(firstPendingX + pendingSpacing * static_cast<float>(i), startX), cardMoveTime)
            .SetEase(engine::Ease::OutQuart);
        co_await engine::WaitForSeconds(showCardsDelay);
    }
}

engine::Routine OrdersListController::StopOrderCompleteSound() {
    co_await engine::WaitForSeconds(stopSoundDelay);
    // The handle is reset after stopping, so the same sound is not stopped twice.
    if (orderCompleteSource) {
        if (SoundController* sounds = SoundController::Instance()) sounds->StopAudioSource(orderCompleteSource);
        orderCompleteSource.Reset();
    }
}

// Starts the current card's exit and, without waiting for it, the next card's entry. By default
// the exit takes 0.4 to slide, 1.6 to change labels and 0.5 to leave, about 2.5 seconds, before
// the card is parked.
void OrdersListController::CompleteOrder(bool success) {
    if (pendingCard == nullptr) return;
    OrderCard* card = pendingCard;
    if (success) {
        if (soundController != nullptr) orderCompleteSource = soundController->PlaySound(FoodGameSounds::OrderComplete, volume);
        PlayMove();
        StartCoroutine(StopOrderCompleteSound());
    }
    const OrderCardState finished = success ? OrderCardState::Completed : OrderCardState::Failed;
    AnchorMoveX(card->RectTransform(), completedX, cardToCompleteMoveTime).OnComplete([this, card, finished] {
        card->TransitionToState(finished, [this, card] {
            PlayMove();
            AnchorMoveX(card->RectTransform(), endX, cardExitTime).OnComplete([this, card] {
                card->RectTransform().SetAnchoredPosition({startX, card->RectTransform().AnchoredPosition().y});
                card->SetState(OrderCardState::Pending);
            });
        }, 0.8f);
    });
    const int before = orderCount;
    orderCount -= 1;
    // After the last order pendingCard is cleared, so further calls do nothing until new orders
    // are set up.
    if (before == 1) {
        pendingCard = nullptr;
        return;
    }
    // The card rejoins the queue before ShowCards is started, so even a single card can serve the
    // next order.
    if (orderCount > 0) orderQueue.push_back(card);
    if (!orderQueue.empty()) StartCoroutine(ShowCards(success, false));
}
