// The serving cycle: scene start, orders, customers and offering ingredients. The level's
// end and leaving the scene are in ServingLevelEnd.cpp.
#include "game/restaurant/serving/ServerGameManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "game/appearance/clothes/ClothSkinsManager.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/animation/SpineAnimationsController.h"
#include "game/framework/sound/MusicController.h"
#include "game/restaurant/data/OrderGenerator.h"
#include "game/restaurant/orders/HungerTimer.h"
#include "game/restaurant/orders/OrderBubble.h"
#include "game/restaurant/orders/OrderingAnimal.h"
#include "game/restaurant/orders/OrdersListController.h"
#include "game/restaurant/plate/FoodMenuController.h"
#include "game/restaurant/plate/TableController.h"
#include "game/restaurant/popups/FoodEndGamePopup.h"
#include "game/restaurant/popups/FoodFailPanel.h"
#include "game/restaurant/popups/FoodWatchAdPopup.h"
#include "game/restaurant/sound/FoodGameSoundController.h"
#include "game/framework/loading/SceneTransitionController.h"
#include "game/world/creatures/AnimalAnimationsList.h"
#include "game/framework/data/RewardsData.h"
#include "sdk/ads/AdServices.h"

using engine::Tweens;
using engine::Vector3;

namespace {

// The list must not be empty; callers check that first. The result refers into the list, so copy
// it if the list may change.
template <typename T>
const T& RandomOf(const std::vector<T>& list) {
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

// --- small helpers ------------------------------------------------------------------------

std::function<void()> ServerGameManager::Guard(std::function<void()> action) {
    // Tweens and coroutines can call back after this object is gone. The wrapper holds only a weak
    // pointer to alive_, so it does not prolong its life, and the action is skipped once that has
    // expired. The action itself must be callable, as it is not tested.
    return [alive = std::weak_ptr<bool>(alive_), action = std::move(action)] {
        if (!alive.expired()) action();
    };
}

// Null without a list or its data, so callers test the result before they name a clip.
const AnimalAnimationsData* ServerGameManager::Anims() const {
    return animations != nullptr ? animations->animationsData.get() : nullptr;
}

// A missing animal, controller or clip is silently skipped, which lets the serving cycle go on
// without animation.
void ServerGameManager::Play(OrderingAnimal* animal, const SpineAni& ani, bool loop) {
    if (animal != nullptr && animal->Controller != nullptr && ani.IsSet()) animal->Controller->PlayAnimation(ani, loop);
}

// Adds the clip behind those already playing, where Play starts it at once.
void ServerGameManager::Queue(OrderingAnimal* animal, const SpineAni& ani, bool loop) {
    if (animal != nullptr && animal->Controller != nullptr && ani.IsSet()) animal->Controller->AddToPlaySequence(ani, loop, 0.0f);
}

// Only the Emotion track is reset; clips on other tracks go on.
void ServerGameManager::ResetEmotion(OrderingAnimal* animal) {
    if (animal != nullptr && animal->Controller != nullptr) {
        animal->Controller->ResetTrack(static_cast<int>(AnimationTrack::Emotion));
    }
}

// Runs the follow-up when the clip completes, or at once, before returning, if the clip cannot be
// played. A step that waits for an animation is therefore never stuck on a missing one.
void ServerGameManager::AfterAnimation(OrderingAnimal* animal, const SpineAni& ani, bool loop, std::function<void()> then) {
    if (animal == nullptr || animal->Controller == nullptr || !ani.IsSet()) {
        if (then) then();
        return;
    }
    auto entry = animal->Controller->PlayAnimation(ani, loop);
    if (!entry) {
        if (then) then();
        return;
    }
    // A looping clip completes once per round, but the follow-up may run only once. The flag is
    // shared so that copies of the handler see the same value.
    auto once = std::make_shared<bool>(false);
    entry->OnComplete() += [once, then = Guard(std::move(then))](engine::TrackEntry&) {
        if (*once) return;
        *once = true;
        then();
    };
}

// Clip lengths are read from the chef's skeleton, also for clips that customers play. Anything
// missing gives 0, which makes the follow-up run without a delay.
float ServerGameManager::AnimationLength(const SpineAni& ani) const {
    if (chefAnimal == nullptr || chefAnimal->skeletonAnimation == nullptr || !ani.IsSet()) return 0.0f;
    const auto& data = chefAnimal->skeletonAnimation->GetSkeletonData();
    if (!data) return 0.0f;
    const auto animation = data->FindAnimation(ani.refAni->animationName);
    return animation != nullptr ? animation->Duration() : 0.0f;
}

// Both parameters are taken by value: the coroutine is suspended during the wait, and references
// to the caller's temporaries would dangle by then.
engine::Routine ServerGameManager::AfterSeconds(float seconds, std::function<void()> action) {
    co_await engine::WaitForSeconds(seconds);
    if (action) action();
}

bool ServerGameManager::IsBubbleActive() const {
    // Being active in the hierarchy counts, so a bubble under an inactive parent is not active.
    return bubble != nullptr && (bubble->orderObj != nullptr ? bubble->orderObj->ActiveInHierarchy()
                                                             : bubble->GetGameObject().ActiveInHierarchy());
}

// --- bindings -------------------------------------------------------------------------------

void ServerGameManager::Awake() {
    if (bubble != nullptr) bubble->Init();
    if (timer != nullptr) timer->Init();
}

// Wires menu, bubble, timer, buttons and customers to the serving cycle. What goes through
// bindings_ is undone in OnDisable; the plate's callback is not, which is why it is guarded
// instead.
void ServerGameManager::OnEnable() {
    if (foodMenu != nullptr) {
        bindings_.Bind(foodMenu, foodMenu->OnDropFood, this, [this](IngredientRef food) { OnFoodRelease(food); });
        bindings_.Bind(foodMenu, foodMenu->OnTapFood, this,
                       [this](engine::ui::RectTransform* icon, IngredientRef food) { OnFoodTap(icon, food); });
    }
    if (bubble != nullptr) bindings_.Bind(bubble, bubble->OnListingComplete, this, [this] { OnListingComplete(); });
    if (timer != nullptr) {
        bindings_.Bind(timer, timer->OnHalfTime, this, [this] { OnHalfTimeLeft(); });
        bindings_.Bind(timer, timer->OnQuarterTime, this, [this] { OnQuarterTimeLeft(); });
        // The same handler ends an order that ran out of time and one that was filled; it tells
        // them apart with IsCompleted.
        bindings_.Bind(timer, timer->OnComplete, this, [this] { OnComplete(); });
    }
    if (btnBack != nullptr) bindings_.Bind(btnBack, btnBack->onClick, this, [this] { GoBackClick(); });
    if (endPopup != nullptr) {
        bindings_.Bind(endPopup->btnHome, endPopup->OnHomeClick(), this, [this] { OnGameFinish(); });
        bindings_.Bind(endPopup->btnReplay, endPopup->OnReplayClick(), this, [this] { RestartLevel(); });
    }
    if (watchAdPopup != nullptr) {
        bindings_.Bind(watchAdPopup->watchAd, watchAdPopup->OnWatchAdClick(), this, [this] { OnAdButtonClick(); });
        bindings_.Bind(watchAdPopup->closeBtn, watchAdPopup->OnCloseClick(), this, [this] { OnAdPopupClose(); });
    }
    // A tap on any customer, even one still queueing, repeats the current order.
    for (OrderingAnimal* animal : animals) bindings_.Bind(animal, animal->OnClick, this, [this] { TryShowOrderHint(); });
    // The plate may outlive this object while a scene unloads: the tap checks it is alive.
    if (table != nullptr) table->onTableTap = Guard([this] { TryShowOrderHint(); });
}

void ServerGameManager::OnDisable() {
    bindings_.UnbindAll();
}

// --- scene start ------------------------------------------------------------------------------

bool ServerGameManager::UseLevel() {
    // A level chosen before the scene was loaded replaces the one already set here. False means
    // there is no level, no food or no orders, and Start must stop.
    if (TempDataManager::instance().SelectedFoodLevel) level = TempDataManager::instance().SelectedFoodLevel;
    if (!level || !level->Food() || level->Orders().empty()) {
        engine::Log::Error("Serving scene " + EnumName(ActiveSceneValue()) +
                           " has no usable food level; going back to the map");
        return false;
    }
    // The level is compared with what the scene can hold; a missing table or card list counts as
    // 0. Breaches are only logged and the level is still played.
    const ServingLimits limits{
        .plateSlots = table != nullptr ? static_cast<int>(table->tableItems.size()) : 0,
        .bubblePanels = bubblePanelCount,
        .orderCards = ordersList != nullptr ? static_cast<int>(ordersList->orderCards.size()) : 0};
    for (const std::string& breach : CheckLevel(*level, limits)) engine::Log::Error(breach);
    return true;
}

void ServerGameManager::LeaveWithoutLevel() {
    // With finished set, OnComplete does nothing during the short wait before the scene changes.
    finished = true;
    showAdOnSceneEnd = false;
    sceneToLoad = Scenes::FoodGameMap;
    if (SceneTransitionController* transition = SceneTransitionController::Instance()) {
        transition->HideLoadingScreen(0.0f, true);
    }
    StartCoroutine(AfterSeconds(0.1f, Guard([this] { GoToScene(Scenes::FoodGameMap, true); })));
}

// The order of the steps matters: edge positions before customers are placed, the level before
// anything that reads it, rewards before prices and orders, and the kinds before customers are
// dressed. Without a usable level it leaves early, and no order or customer is set up.
void ServerGameManager::Start() {
    if (SceneTransitionController* transition = SceneTransitionController::Instance()) {
        transition->HideLoadingScreen(0.0f, true);
    }
    if (MusicController* music = MusicController::Instance()) music->PlayRestaurantMusic(restaurant);

    PlayerDataManager& player = PlayerDataManager::Instance();
    playerCoins = player.Coins();
    failedLevels = player.FailedFoodGameLevels();
    // Has to precede the placing of the customers, which uses the adjusted start positions.
    UpdateAnimalPositionsBasedOnScreenSize();

    const std::vector<BabyTypes> owned = AnimalDataManager::Instance().GetUnlockedAnimals();
    const bool reduced = TempDataManager::instance().IsFoodLevelRewardsReduced;
    if (!UseLevel()) {
        LeaveWithoutLevel();
        return;
    }

    if (table != nullptr) {
        table->SetConfiguration(level->Food()->isHorizontalPlacement, level->Food()->HorizontalPlacements());
        table->ResetItems();
    }
    if (!rewards) rewards = RewardsData::Instance();
    // The number of existing kinds caps how far GenerateOrderingAnimalSkins fills up its list.
    skinCount = static_cast<int>(EnumValues<BabyTypes>().size());

    AnimalSkinsManager& skins = AnimalSkinsManager::instance();
    if (chefAnimal != nullptr && chefAnimal->skeletonAnimation != nullptr) {
        skins.CheckAndUpdateAssetData(*chefAnimal->skeletonAnimation);
    }
    selectedAnimals = GenerateOrderingAnimalSkins(owned);

    if (animations != nullptr && endPopup != nullptr) endPopup->Init(*animations);
    // The chef's skin is created before the end popup, the offer and the chef itself ask for it.
    if (chefAnimal != nullptr && chefAnimal->skeletonAnimation != nullptr) {
        skins.CreateAndPreLoadCustomSkin(chefAnimalType, "Food_Chef");
    }
    // The end popup's creature is the chef, as it serves.
    if (endPopup != nullptr && endPopup->skeleton != nullptr) skins.TrySetCustomSkin(chefAnimalType, *endPopup->skeleton);
    if (animations != nullptr && watchAdPopup != nullptr) {
        // Without reward data the rewind price is shown as 0.
        watchAdPopup->Init(chefAnimalType, *animations, rewards ? rewards->rewindCoins() : 0);
    }
    if (chefAnimal != nullptr && animations != nullptr) {
        chefAnimal->Init(*animations);
        chefAnimal->SetSkin(chefAnimalType);
        if (Anims()) Play(chefAnimal, Anims()->idle0, true);
    }

    animalsQueue.clear();
    // All customers wait at the last start position. Their skins are added without dropping any,
    // so currentSkins ends up with one entry per customer, provided there are kinds to choose
    // from.
    for (OrderingAnimal* animal : animals) {
        if (animations != nullptr) animal->Init(*animations);
        SetNewAnimalSkin(*animal, false);
        if (!startPositions.empty()) animal->GetTransform().SetPosition(startPositions.back());
        animalsQueue.push_back(animal);
    }

    if (foodMenu != nullptr) foodMenu->LoadFoodIngredients(*level);
    CreateOrders(reduced);
    std::string replayed;
    if (const auto& failedList = PlayerDataManager::Instance().FailedOrderList()) {
        replayed = ", replaying failed orders";
        for (int position : *failedList) replayed += " " + std::to_string(position);
    }
    engine::Log::Info("Serving level '" + level->name + "' in " + EnumName(ActiveSceneValue()) + ": " +
                      std::to_string(orders.size()) + " orders" + replayed);
    // Takes the first customer and the first order out of their queues, which is why
    // InitialWalk(true) does not switch again.
    SwitchAnimal();
    if (currentAnimal != nullptr) {
        Vector3 at = currentAnimal->GetTransform().Position();
        // The first customer starts at half its x, for example 5 instead of 10, so it is closer to
        // x = 0 than those queued behind it.
        at.x *= 0.5f;
        currentAnimal->GetTransform().SetPosition(at);
    }
    StartCoroutine(InitialWalk(true));
    ShowOfferBoard();
    if (failPanel != nullptr) failPanel->Init(level->FailedOrdersToLose());
}

void ServerGameManager::UpdateAnimalPositionsBasedOnScreenSize() {
    if (mainCamera == nullptr) return;
    // Start points go beyond the right screen edge and walk-off points beyond the left, so
    // customers appear and vanish out of sight on any screen width. If the edges are at x 9 and -9
    // and the margin is 2, the points get 11 and -11. Each keeps its y and z, and its own depth is
    // used to find the edge.
    const float right = static_cast<float>(engine::Screen::Width());
    for (Vector3& point : startPositions) {
        const Vector3 screen = mainCamera->WorldToScreenPoint(point);
        point.x = mainCamera->ScreenToWorldPoint({right, screen.y, screen.z}).x + maxPositionFromScreenSideX;
    }
    for (Vector3& point : walkOffPositions) {
        const Vector3 screen = mainCamera->WorldToScreenPoint(point);
        point.x = mainCamera->ScreenToWorldPoint({0.0f, screen.y, screen.z}).x - maxPositionFromScreenSideX;
    }
}

void ServerGameManager::ShowOfferBoard() {
    if (offer == nullptr) return;
    bool fits = false;
    if (mainCamera != nullptr) {
        const Vector3 at = offer->GetTransform().Position();
        const Vector3 screen = mainCamera->WorldToScreenPoint(at);
        const float leftEdge = mainCamera->ScreenToWorldPoint({0.0f, screen.y, screen.z}).x;
        const float halfWidth = offer->Look().size.x * 0.5f * offer->GetTransform().LocalScale().x;
        // A quarter of the board's width is allowed for left of its centre, and one unit must
        // remain to the screen edge. A board 4 wide at x -6 with the edge at -9 leaves -6 - 1 + 9
        // = 2 and shows; at x -7.5 it leaves 0.5 and is hidden. Without a camera it is hidden too.
        fits = at.x - halfWidth * 0.5f - leftEdge >= 1.0f;
    }
    if (fits && level && level->Food()) offer->SetLook(level->Food()->offerImage);
    offer->GetGameObject().SetActive(fits);
}

std::vector<BabyTypes> ServerGameManager::GenerateOrderingAnimalSkins(std::vector<BabyTypes> owned) {
    // The kind that cooks is taken out of the owned ones, so the player's own chef does not also
    // come as a customer from there.
    owned.erase(std::remove(owned.begin(), owned.end(), chefAnimalType), owned.end());
    const std::size_t wanted = defaultOrderingSkins.size();
    // Too few owned kinds are topped up at random from the defaults: with five wanted and three
    // owned, two are drawn. With enough owned, all of them stay, even more than wanted.
    if (owned.size() < wanted) {
        std::vector<BabyTypes> candidates;
        for (BabyTypes kind : defaultOrderingSkins) {
            if (std::find(owned.begin(), owned.end(), kind) == owned.end() &&
                std::find(candidates.begin(), candidates.end(), kind) == candidates.end()) {
                candidates.push_back(kind);
            }
        }
        while (owned.size() < wanted && static_cast<int>(owned.size()) < skinCount && !candidates.empty()) {
            const auto pick = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())));
            owned.push_back(candidates[pick]);
            // Removing the drawn kind keeps it from being picked twice.
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
        }
    }
    AnimalSkinsManager& skins = AnimalSkinsManager::instance();
    for (BabyTypes kind : owned) {
        auto skin = skins.CreateAndPreLoadCustomSkin(kind, ORDERING_SKIN_NAME);
        // A kind whose skin could not be made, or that gets no clothes, still stays in the
        // returned list.
        if (!skin || clothController == nullptr) continue;
        for (const auto& cloth : orderingClothes) {
            if (cloth != nullptr) clothController->AddClothToCustomSkin(*skin, *cloth);
        }
    }
    return owned;
}

void ServerGameManager::SetNewAnimalSkin(OrderingAnimal& customer, bool dropOldest) {
    if (selectedAnimals.empty()) return;
    BabyTypes kind = RandomOf(selectedAnimals);
    // Draws again while the kind is already worn, but only as long as fewer skins are in use than
    // kinds exist. With three in use and five kinds a free one can be found; with three of each
    // the loop would have no end, so a repeat is accepted.
    while (std::find(currentSkins.begin(), currentSkins.end(), kind) != currentSkins.end() &&
           currentSkins.size() < selectedAnimals.size()) {
        kind = RandomOf(selectedAnimals);
    }
    currentSkins.push_back(kind);
    // One skin in and the oldest out keeps the length of the list steady when a customer changes.
    if (dropOldest) currentSkins.pop_front();
    customer.SetSkin(kind);
}

// --- orders ---------------------------------------------------------------------------------

void ServerGameManager::CreateOrders(bool rewardReduced) {
    // The tips' multiplier depends on whether rewarded ads are on, and is 1 without reward data.
    // The player's failed order list goes to the generator as well, so level, rewards and
    // failedLevels must be set by now.
    const bool rewarded = Wrenfield::AdServices::RewardedAdsEnabled();
    OrderGenerator generator{
        .maxSameFillsInRow = maxSameFillsInRow,
        .coinsMultiplier = rewards ? (rewarded ? rewards->foodCoinsCof() : rewards->foodNoAdsCoinsCof()) : 1.0f,
        .failedLevels = failedLevels,
        .rewardReduced = rewardReduced};
    orders = generator.CreateOrders(*level, PlayerDataManager::Instance().FailedOrderList());
}

// Moves on to the next customer and the next order independently: if either queue is empty, its
// current one stays. The previous order is destroyed here, so whatever still needs it must run
// first.
void ServerGameManager::SwitchAnimal() {
    if (currentAnimal != nullptr) currentAnimal->SetIsOrdering(false);
    if (!animalsQueue.empty()) {
        currentAnimal = animalsQueue.front();
        animalsQueue.pop_front();
        currentAnimal->SetIsOrdering(true);
    }
    if (!orders.empty()) {
        currentOrder = std::make_unique<Order>(std::move(orders.front()));
        orders.pop_front();
        if (timer != nullptr) timer->SetTime(currentOrder->WaitTime);
    }
}

// --- walking ----------------------------------------------------------------------------------

void ServerGameManager::WalkAnimalToPosition(OrderingAnimal& animal, const Vector3& target, std::function<void()> onArrival,
                                             bool sad) {
    engine::Transform& t = animal.GetTransform();
    // Ends a walk still under way, so that two tweens do not move the same customer.
    Tweens::Kill(t);
    const Vector3 from = t.Position();
    const float distance = std::sqrt((target.x - from.x) * (target.x - from.x) + (target.y - from.y) * (target.y - from.y) +
                                     (target.z - from.z) * (target.z - from.z));
    ResetEmotion(&animal);
    if (const AnimalAnimationsData* a = Anims()) Play(&animal, sad ? a->whoops : a->walkDirectional.Left(), true);
    OrderingAnimal* walker = &animal;
    // Time is distance over speed, so all walk equally fast: 6 units at speed 3 take 2 s. A speed
    // of 0 places the customer without a walk.
    Tweens::Move(t, target, walkSpeed > 0.0f ? distance / walkSpeed : 0.0f)
        .SetEase(engine::Ease::Linear)
        .OnComplete(Guard([this, walker, onArrival = std::move(onArrival)] {
            // The idle clip starts before onArrival, so that a clip started there, such as the
            // talking in StartOrder, is not replaced by it.
            if (const AnimalAnimationsData* a = Anims()) Play(walker, a->idleDirectional.Left(), true);
            if (onArrival) onArrival();
        }));
}

// Brings the current customer to the order position and lets the others move up. The order itself
// starts on arrival, not when this routine ends.
engine::Routine ServerGameManager::InitialWalk(bool firstTime) {
    if (!firstTime) SwitchAnimal();
    if (currentAnimal != nullptr) WalkAnimalToPosition(*currentAnimal, orderPosition, [this] { StartOrder(); }, false);
    co_await engine::WaitForSeconds(INITIAL_WALK_WAIT_TIME);
    // One is added because the current order has already left the queue: ten orders made leave
    // nine, and ten cards are still needed.
    if (firstTime && ordersList != nullptr) ordersList->SetupOrders(static_cast<int>(orders.size()) + 1);
    co_await WalkAnimalsToPositions(0);
}

engine::Routine ServerGameManager::WalkAnimalsToPositions(int firstIndex) {
    // The queue may lose and gain customers during the waits below, so the routine walks a copy of
    // it.
    const std::vector<OrderingAnimal*> snapshot(animalsQueue.begin(), animalsQueue.end());
    // No more customers line up than there are orders left. With two orders left and firstIndex 1,
    // only the second in the queue moves, to the first queue position; the front one is already on
    // its way to order.
    for (int i = 0; i < static_cast<int>(queuePositions.size()) && i + firstIndex < static_cast<int>(orders.size()); ++i) {
        const auto index = static_cast<std::size_t>(i + firstIndex);
        if (index >= snapshot.size()) break;
        WalkAnimalToPosition(*snapshot[index], queuePositions[static_cast<std::size_t>(i)], nullptr, false);
        co_await engine::WaitForSeconds(INITIAL_WALK_WAIT_TIME);
    }
}

engine::Routine ServerGameManager::WalkAwayAndSwitchAnimal() {
    // Has to come first, because InitialWalk(false) replaces the current customer and order that
    // it reads.
    WalkCurrentOffAnimal();
    co_await InitialWalk(false);
}

void ServerGameManager::WalkCurrentOffAnimal() {
    if (const AnimalAnimationsData* a = Anims()) Queue(chefAnimal, a->idle0, true);
    // Kept in a local for the callback: by the time this customer is off the screen, currentAnimal
    // is normally another one.
    OrderingAnimal* leaving = currentAnimal;
    if (leaving == nullptr) return;
    // Read now, as the order may be replaced before the walk ends. An unfinished order makes the
    // customer leave with the sad clip.
    const bool complete = currentOrder != nullptr && currentOrder->IsCompleted();
    const Vector3 target = walkOffPositions.empty() ? leaving->GetTransform().Position() : RandomOf(walkOffPositions);
    WalkAnimalToPosition(*leaving, target, [this, leaving] {
        // Out of view the same object gets another skin, returns to a start position and joins the
        // end of the queue, so a few customers serve for any number of orders.
        SetNewAnimalSkin(*leaving, true);
        if (!startPositions.empty()) leaving->GetTransform().SetPosition(RandomOf(startPositions));
        animalsQueue.push_back(leaving);
        ResetEmotion(leaving);
    }, !complete);
}

// --- the serving cycle ------------------------------------------------------------------------

void ServerGameManager::PlayAnimalTalkLoop() {
    if (soundsController == nullptr || bubble == nullptr) return;
    // The condition is passed along with the sound, so the talking can last as long as the bubble
    // is listing.
    soundsController->PlayLoopAnimalSound(AnimalSounds::AnimalConversation, [this] { return bubble->IsActiveListing(); });
}

// Reached on arrival, after tips, after a tap for a hint and after a refused ingredient. Setting
// isWaitingForOrder is what opens the plate to taps and drops.
void ServerGameManager::StartOrder() {
    if (currentOrder == nullptr || bubble == nullptr) return;
    isWaitingForOrder = true;
    // A listing in progress is left to run on instead of starting over.
    if (!(IsBubbleActive() && bubble->IsActiveListing())) bubble->ShowIngredients(*currentOrder);
    const bool talking = soundsController != nullptr && soundsController->IsAnimalLoopPlaying();
    // Talking starts only if it is not heard already; otherwise the face follows the patience
    // left.
    if (bubble->IsActiveListing() && !talking) {
        if (const AnimalAnimationsData* a = Anims()) {
            Play(currentAnimal, a->talk, true);
            Queue(currentAnimal, a->idleDirectional.Left(), true);
        }
        PlayAnimalTalkLoop();
    } else {
        CheckTimerEmotions();
    }
}

void ServerGameManager::OnListingComplete() {
    if (soundsController != nullptr) soundsController->StopAnimalLoopingSound(false);
    ResetEmotion(currentAnimal);
    // The timer is asked to show only once the order has been listed, or from TryAddIngredient if
    // the player serves sooner.
    if (timer != nullptr) timer->TryShow();
    CheckTimerEmotions();
}

void ServerGameManager::CheckTimerEmotions() {
    if (const AnimalAnimationsData* a = Anims()) Play(currentAnimal, a->idleDirectional.Left(), true);
    const bool half = timer != nullptr && timer->ReachedHalf;
    const bool quarter = timer != nullptr && timer->ReachedQuarter;
    // Half before quarter: when both are reached, the quarter's clips are played last.
    if (half) OnHalfTimeLeft();
    if (quarter) OnQuarterTimeLeft();
    if (!half && !quarter) ResetEmotion(currentAnimal);
}

void ServerGameManager::OnHalfTimeLeft() {
    // While the customer is still talking, neither the sad sound nor the sad clip interrupts it.
    if (soundsController != nullptr && soundsController->IsAnimalLoopPlaying()) return;
    if (soundsController != nullptr) soundsController->PlayAnimalSound(FoodGameSounds::Sad, 1.0f);
    if (const AnimalAnimationsData* a = Anims()) Play(currentAnimal, a->sad, true);
}

void ServerGameManager::OnQuarterTimeLeft() {
    if (soundsController != nullptr && soundsController->IsAnimalLoopPlaying()) return;
    if (soundsController != nullptr) soundsController->PlayAnimalSound(FoodGameSounds::Sad, 1.0f);
    if (const AnimalAnimationsData* a = Anims()) {
        Play(currentAnimal, a->sad, true);
        // Added to what half time does, and played once rather than looped.
        Play(currentAnimal, a->idleSit.Left(), false);
    }
}

void ServerGameManager::TryShowOrderHint() {
    if (!isWaitingForOrder || currentOrder == nullptr) return;
    // Every accepted tap lowers the reward, even when the bubble is still listing and StartOrder
    // does not list again.
    currentOrder->ReduceReward();
    StartOrder();
}

void ServerGameManager::OnFoodTap(engine::ui::RectTransform* flyingIcon, const IngredientRef& ingredient) {
    if (flyingIcon == nullptr) return;
    engine::GameObject& icon = flyingIcon->GetGameObject();
    // An icon has nowhere to fly when no order is open or the table or camera is missing, so it is
    // just hidden.
    if (!isWaitingForOrder || table == nullptr || mainCamera == nullptr) {
        icon.SetActive(false);
        return;
    }
    const Vector3 world = table->GetNextItemWorldPosition(ingredient);
    const Vector3 screen = mainCamera->WorldToScreenPoint(world);
    engine::Transform& t = flyingIcon->GetTransform();
    Tweens::Kill(t);
    // The plate's world point is turned into screen coordinates for the icon, which keeps its own
    // z.
    Tweens::Move(t, {screen.x, screen.y, t.Position().z}, 0.25f)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete(Guard([this, ingredient, iconObject = &icon] {
            // The order may have ended during the quarter second of flight, so this is tested
            // again before the ingredient counts.
            if (isWaitingForOrder) TryAddIngredient(ingredient);
            iconObject->SetActive(false);
        }));
    const float ownWidth = flyingIcon->SizeDelta().x;
    const float pictureWidth = ingredient != nullptr ? ingredient->UiSprite().size.x : ownWidth;
    // The icon grows to the width of the ingredient's picture: 120 against an icon of 80 gives
    // 1.5. The way there takes as long as the flight; the second loop brings the scale back after
    // the icon is hidden.
    const float scale = ownWidth > 0.0f ? pictureWidth / ownWidth : 1.0f;
    Tweens::Scale(t, scale, 0.25f).SetEase(engine::Ease::OutQuad).SetLoops(2, engine::LoopType::Yoyo);
}

void ServerGameManager::OnFoodRelease(const IngredientRef& ingredient) {
    // A dropped ingredient is tried at once, without a flight, but only if it was let go over the
    // table.
    if (isWaitingForOrder && table != nullptr && table->IsPointerOnTable) TryAddIngredient(ingredient);
}

// The order decides through TryFillOrder, and only an accepted ingredient is put on the table.
// Either way the customer reacts, and a coroutine as long as that reaction resumes the talk or the
// listing.
void ServerGameManager::TryAddIngredient(const IngredientRef& ingredient) {
    if (currentOrder == nullptr || ingredient == nullptr) return;
    if (timer != nullptr) timer->TryShow();
    if (soundsController != nullptr) soundsController->StopAnimalLoopingSound(true);
    const AnimalAnimationsData* a = Anims();
    OrderingAnimal* customer = currentAnimal;
    if (currentOrder->TryFillOrder(ingredient)) {
        if (table != nullptr) table->PutItem(ingredient);
        if (soundsController != nullptr) {
            soundsController->PlaySound(ingredient->IsSauce() ? FoodGameSounds::Sauce : FoodGameSounds::IngredientPlaced, 1.0f);
        }
        engine::Log::Info("Order " + std::to_string(orderIndex + 1) + " took " + ingredient->Name());
        // The last ingredient goes straight to OnComplete; returning here avoids a nod and a new
        // waiting time for an order that is over.
        if (currentOrder->IsCompleted()) {
            OnComplete();
            return;
        }
        if (a) Play(customer, a->happy, false);
        if (soundsController != nullptr) soundsController->PlayAnimalSound(FoodGameSounds::Approve, 1.0f);
        if (bubble != nullptr) {
            // The bubble stays for at least its minimum: with a minimum of 2 and a hint time of
            // 1.5 it gets 2.
            const float show = std::max(bubble->minBubbleShowTime, currentOrder->GetHintTime());
            if (IsBubbleActive() && bubble->IsActiveListing()) {
                // During a listing, total and remaining time are both set, so the countdown begins
                // anew.
                bubble->timerTime = bubble->timeLeft = show;
            } else {
                bubble->UpdateMaxTimerTime(show);
            }
        }
        if (timer != nullptr) timer->SetNewTime(currentOrder->GetWaitTime());
        if (a) {
            AfterAnimation(customer, a->nod, false, [this, customer] {
                // The nod may end after the order has closed or another customer has taken over,
                // and then its callback must do nothing.
                if (isWaitingForOrder && customer == currentAnimal && bubble != nullptr && bubble->IsActiveListing()) {
                    if (const AnimalAnimationsData* d = Anims()) {
                        Play(customer, d->idleDirectional.Left(), true);
                        Play(customer, d->talk, true);
                    }
                }
            });
            // A negative value means not measured yet, so the clip is looked up once and then
            // reused.
            if (nodTime_ < 0.0f) nodTime_ = AnimationLength(a->nod);
        }
        // Timed by length rather than by the clip's own event, so the step follows even if the
        // customer has no animation. A length never measured counts as 0.
        StartCoroutine(AfterSeconds(std::max(nodTime_, 0.0f), Guard([this] { OnNodAnimationComplete(); })));
    } else {
        engine::Log::Info("Order " + std::to_string(orderIndex + 1) + " refused " + ingredient->Name());
        if (a) Play(customer, a->sad, false);
        if (soundsController != nullptr) soundsController->PlayAnimalSound(FoodGameSounds::Disapprove, 1.0f);
        if (a) {
            AfterAnimation(customer, a->headShake, false, [this, customer] {
                if (isWaitingForOrder && customer == currentAnimal) ResetEmotion(customer);
            });
            if (headShakeTime_ < 0.0f) headShakeTime_ = AnimationLength(a->headShake);
        }
        StartCoroutine(AfterSeconds(std::max(headShakeTime_, 0.0f), Guard([this] { OnHeadShakeAnimComplete(); })));
    }
}

// The customer nodded at a right ingredient: it talks on while the bubble lists the order,
// else its face follows the patience left.
void ServerGameManager::OnNodAnimationComplete() {
    // The order may have ended during the nod.
    if (!isWaitingForOrder) return;
    if (bubble != nullptr && bubble->IsActiveListing()) {
        PlayAnimalTalkLoop();
    } else {
        CheckTimerEmotions();
    }
}

// The customer shook its head at a wrong ingredient: the order is listed again.
void ServerGameManager::OnHeadShakeAnimComplete() {
    // Unlike a tap for a hint, this repeat does not lower the reward.
    if (isWaitingForOrder) StartOrder();
}

void ServerGameManager::CancelOrderTalk() {
    if (bubble != nullptr && IsBubbleActive()) bubble->Hide();
    if (soundsController != nullptr) soundsController->StopAnimalLoopingSound(true);
}

void ServerGameManager::ResetPlatePlaceholder() {
    if (tablePlaceHolder == nullptr || table == nullptr) return;
    engine::Transform& t = tablePlaceHolder->GetTransform();
    // Stops the shaking, which has no end of its own, before the plate leaves the customer and
    // goes back under the table at its original place.
    Tweens::Kill(t);
    t.SetParent(&table->GetTransform(), false);
    t.SetLocalScale({1.0f, 1.0f, 1.0f});
    t.SetLocalPosition({0.0f, 0.0f, 0.0f});
    tablePlaceHolder->SetActive(false);
}

void ServerGameManager::StartTablePlaceholderShakeAnimation() {
    if (tablePlaceHolder == nullptr) return;
    engine::Transform& t = tablePlaceHolder->GetTransform();
    // A loop of 0.025 up and down that runs until ResetPlatePlaceholder or GiveTipsAndWalkOff
    // kills it.
    Tweens::LocalMoveY(t, t.LocalPosition().y + 0.025f, 0.3f).SetEase(engine::Ease::InOutQuart).SetLoops(-1, engine::LoopType::Yoyo);
}

// Closes the current order, whether filled or out of time. A served one leads to the plate, the
// tip walk and GiveTipsAndWalkOff; a failed one sends the customer away, or ends the level if it
// was the last.
void ServerGameManager::OnComplete() {
    if (currentOrder == nullptr || finished) return;
    if (timer != nullptr) timer->Stop();
    CancelOrderTalk();
    // Closes the plate until the next StartOrder, so ingredients still in flight no longer count.
    isWaitingForOrder = false;
    const bool served = currentOrder->IsCompleted();
    if (ordersList != nullptr) ordersList->CompleteOrder(served);
    // Raised before the number is used, so logs and failedOrders count from 1: the first order, if
    // failed, is stored as 1.
    orderIndex += 1;
    const AnimalAnimationsData* a = Anims();
    OrderingAnimal* customer = currentAnimal;
    engine::Log::Info("Order " + std::to_string(orderIndex) + (served ? " served" : " failed"));

    if (served) {
        if (soundsController != nullptr) soundsController->PlayCompleteFood();
        if (completionEffect != nullptr && engine::Prefabs::Has(completionEffect)) {
            engine::Prefabs::Instantiate(completionEffect, plateEffectPosition);
        }
        successfullyServed += 1;
        if (a) {
            Play(customer, a->happy, false);
            Queue(customer, a->nod, false);
            Play(chefAnimal, a->happy, false);
            AfterAnimation(chefAnimal, a->nod, false, [this, customer] {
                ResetEmotion(chefAnimal);
                ResetEmotion(customer);
                if (const AnimalAnimationsData* d = Anims()) Play(customer, d->idle0, true);
            });
        }
        if (soundsController != nullptr) soundsController->PlayAnimalSound(AnimalSounds::AnimalYaaYY, 1.0f);
        // The one placeholder may still be with an earlier customer; it is fetched back before the
        // table uses it for this order.
        if (plateUseRefCount > 0) ResetPlatePlaceholder();
        if (table != nullptr) table->SetPlaceholderAndResetItems();
        plateUseRefCount += 1;
        if (tablePlaceHolder != nullptr && customer != nullptr) {
            tablePlaceHolder->SetActive(true);
            // Keeps the world position, so the plate does not jump when the customer becomes its
            // parent. One second later it glides to its place there.
            tablePlaceHolder->GetTransform().SetParent(&customer->GetTransform(), true);
            StartCoroutine(AfterSeconds(1.0f, Guard([this, customer] {
                engine::Transform& plate = tablePlaceHolder->GetTransform();
                Tweens::LocalMove(plate, animalFoodPlatePosition, plateMoveTime).SetEase(engine::Ease::OutCubic);
                Tweens::Scale(plate, animalFoodPlateScale, plateMoveTime)
                    .SetEase(engine::Ease::OutCubic)
                    .OnComplete(Guard([this, customer] {
                        StartTablePlaceholderShakeAnimation();
                        WalkAnimalToPosition(*customer, tipPosition, [this] { GiveTipsAndWalkOff(); }, false);
                        // The next customer sets off while this one is on its way to tip. It gets
                        // no arrival callback, because GiveTipsAndWalkOff starts its order, and
                        // the rest move up from index 1.
                        if (!orders.empty() && !animalsQueue.empty()) {
                            WalkAnimalToPosition(*animalsQueue.front(), orderPosition, nullptr, false);
                            StartCoroutine(WalkAnimalsToPositions(1));
                        }
                    }));
            })));
        } else if (customer != nullptr) {
            WalkAnimalToPosition(*customer, tipPosition, [this] { GiveTipsAndWalkOff(); }, false);
        }
        if (a) Queue(chefAnimal, a->idle0, true);
        return;
    }

    if (orders.empty()) {
        // Recorded before FinishGame, so that the list is complete when the level ends.
        failedOrders.push_back(orderIndex);
        FinishGame();
        return;
    }
    if (failPanel != nullptr) failPanel->TryShowFail();
    if (soundsController != nullptr) {
        soundsController->PlaySound(FoodGameSounds::OrderFailed, 1.0f);
        soundsController->PlayAnimalSound(FoodGameSounds::Sad, 1.0f);
    }
    if (a) {
        Play(chefAnimal, a->sad, false);
        AfterAnimation(chefAnimal, a->headShake, false, [this] { ResetEmotion(chefAnimal); });
    }
    // A failure lowers the count by one and fetches the plate only at zero: from 1 it drops to 0
    // and the plate returns, from 2 it drops to 1 and the plate stays where it is.
    if (plateUseRefCount <= 0) {
        ResetPlatePlaceholder();
    } else if (--plateUseRefCount == 0) {
        ResetPlatePlaceholder();
    }
    StartCoroutine(WalkAwayAndSwitchAnimal());
    if (table != nullptr) table->ResetItems();
    failedOrders.push_back(orderIndex);
    if (a) Queue(chefAnimal, a->idle0, true);
}

// Runs when a served customer reaches the tip position. The current customer, order and timer
// marks are still those of that order, as SwitchAnimal comes only at the end.
void ServerGameManager::GiveTipsAndWalkOff() {
    if (currentOrder == nullptr) return;
    if (tablePlaceHolder != nullptr) Tweens::Kill(tablePlaceHolder->GetTransform());
    currentOrder->UpdateRewardBasedOnCompleteTime(timer != nullptr && timer->ReachedQuarter,
                                                  timer != nullptr && timer->ReachedHalf);
    const int reward = currentOrder->Reward();
    const AnimalAnimationsData* a = Anims();
    if (reward < 1) {
        if (a) {
            Play(currentAnimal, a->headShake, false);
            Queue(currentAnimal, a->idle0, true);
        }
    } else {
        if (soundsController != nullptr) soundsController->PlayTipsSound(reward);
        // Coins flown are limited by the sprites at hand, not the tips: with five sprites and a
        // reward of 27, five fly and 27 are added. Each starts 0.1 s after the one before.
        const int flying = std::min(static_cast<int>(coins.size()), reward);
        for (int i = 0; i < flying; ++i) {
            engine::SpriteRenderer* coin = coins[static_cast<std::size_t>(i)];
            engine::Transform& t = coin->GetTransform();
            Tweens::Kill(t);
            t.SetPosition(currentAnimal->GetTransform().Position() + Vector3(0.0f, 0.0f, 0.01f));
            coin->GetGameObject().SetActive(true);
            const Vector3 target = tipContainerPosition != nullptr ? tipContainerPosition->Position() : t.Position();
            Tweens::Sequence()
                .AppendInterval(static_cast<float>(i) * 0.1f)
                .Append(Tweens::Move(t, target, 0.5f))
                .AppendCallback([coin] { coin->GetGameObject().SetActive(false); })
                .SetTarget(coin);
        }
        if (coinsLabel != nullptr) {
            engine::Transform& label = coinsLabel->GetTransform();
            Tweens::Kill(label);
            Tweens::Scale(label, 1.5f, 0.5f).SetLoops(2, engine::LoopType::Yoyo).OnComplete([&label] {
                // Sets the label to exactly 1, as a tween killed halfway may have left the new one
                // another starting scale.
                label.SetLocalScale({1.0f, 1.0f, 1.0f});
            });
        }
        if (a) {
            Play(currentAnimal, a->inLove, false);
            Queue(currentAnimal, a->inLove, false);
        }
        // Added at once, without waiting for the coins to land, so FinishGame below already has
        // the full sum.
        totalCoins += reward;
        if (coinsLabel != nullptr) coinsLabel->SetText("<sprite=0> " + std::to_string(totalCoins));  // the coin, then the tips
    }
    engine::Log::Info("Order " + std::to_string(orderIndex) + " tipped " + std::to_string(std::max(reward, 0)) +
                      "; tips " + std::to_string(totalCoins));
    if (orders.empty()) {
        FinishGame();
        return;
    }
    // The order is fixed: walking off reads the old customer and order, SwitchAnimal replaces
    // both, and StartOrder needs the new ones.
    WalkCurrentOffAnimal();
    SwitchAnimal();
    StartOrder();
}
