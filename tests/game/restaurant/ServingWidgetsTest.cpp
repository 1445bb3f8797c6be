/*
 * Runs the widgets of the serving scene frame by frame and measures when and where things happen:
 * the patience bar, the order cards, the plate, the fail panel and the sounds. Builder functions
 * assemble each widget from bare objects, and the tests compare times and positions with values
 * worked out by hand. A frame is 0.1 s, so timed checks allow at least one frame of error. The
 * sound tests extend the same fixture with short made-up clips, and tell which sound runs by
 * looking for its clip among the active sources.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/pooling/IngredientSplashParticlesController.h"
#include "game/framework/sound/SoundController.h"
#include "game/restaurant/orders/HungerTimer.h"
#include "game/restaurant/orders/OrdersListController.h"
#include "game/restaurant/plate/TableController.h"
#include "game/restaurant/popups/FoodFailPanel.h"
#include "game/restaurant/serving/ServingScene.h"
#include "game/restaurant/sound/FoodGameSoundController.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
namespace ui = engine::ui;

class ServingWidgetsTest : public testing_support::EngineTest {
protected:
    // Runs frames until `done` or `limit` seconds; the seconds it took.
    template <typename F>
    double Until(F done, double limit = 30.0) {
        // The condition is tested before the first frame, so one that already holds returns 0.
        // Reaching the limit is not reported as a failure: the call then returns about `limit`,
        // and the caller has to check the time or the state. A condition that is always false
        // turns this into a plain wait.
        double t = 0.0;
        while (!done() && t < limit) {
            Frame();
            t += FRAME;
        }
        return t;
    }

    engine::LogCapture log{engine::LogCapture::Quiet};
};

// --- patience bar -----------------------------------------------------------------------------

TEST_F(ServingWidgetsTest, APatienceBarReportsItsMarksAndKeepsItsShareOnANewTotal) {
    GameObject* bar = ui::CreateUiObject("Bar");
    GameObject* fillObject = ui::CreateUiObject("Fill", &bar->GetTransform());
    auto* timer = bar->AddComponent<HungerTimer>();
    timer->fill = fillObject->AddComponent<ui::Image>();
    timer->Init();
    std::vector<std::pair<std::string, double>> events;
    double now = 0.0;
    timer->OnHalfTime += [&] { events.push_back({"half", now}); };
    timer->OnQuarterTime += [&] { events.push_back({"quarter", now}); };
    timer->OnComplete += [&] { events.push_back({"complete", now}); };

    timer->SetTime(10.0f);
    timer->TryShow();
    // The clock moves after the frame, so an event is stamped with the time at which its frame
    // began, up to 0.1 s early. The tolerance of 0.15 s covers that. The loop goes on for a second
    // past the end, so a mark raised twice would break the count of three.
    while (now < 11.0) {
        Frame();
        now += FRAME;
    }
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].first, "half");
    EXPECT_NEAR(events[0].second, 5.0, 0.15);
    EXPECT_EQ(events[1].first, "quarter");
    EXPECT_NEAR(events[1].second, 7.5, 0.15);
    EXPECT_EQ(events[2].first, "complete");
    EXPECT_NEAR(events[2].second, 10.0, 0.15);
    EXPECT_FALSE(fillObject->ActiveSelf());

    // A bar that is set but not shown does not count down.
    timer->SetTime(10.0f);
    // The first run had passed its half mark; setting a new time clears the flag so that the mark
    // can be raised again.
    EXPECT_FALSE(timer->ReachedHalf);
    bar->SetActive(false);
    timer->TryShow();
    Frames(20);  // shown again: 2 s pass
    EXPECT_NEAR(timer->time, 8.0f, 0.05f);
    // 6 of 10 s is a share of 0.6, and 0.6 x 5 gives the 3 s expected below.
    timer->time = 6.0f;
    timer->SetNewTime(5.0f);
    EXPECT_FLOAT_EQ(timer->time, 3.0f);
    EXPECT_FLOAT_EQ(timer->totalTime, 5.0f);
    timer->Stop();
    EXPECT_FALSE(bar->ActiveSelf());
}

// --- order cards --------------------------------------------------------------------------------

struct Cards {
    // The list may reorder its own queue while it runs, so the tests name cards by their place in
    // `cards`, which keeps the order of creation.
    OrdersListController* list = nullptr;
    std::vector<OrderCard*> cards;
};

Cards MakeCards(int count) {
    Cards made;
    GameObject* row = ui::CreateUiObject("Cards");
    made.list = row->AddComponent<OrdersListController>();
    made.list->cardMoveTime = 2.0f;
    for (int i = 0; i < count; ++i) {
        GameObject* cardObject = ui::CreateUiObject("Card" + std::to_string(i), &row->GetTransform());
        auto* card = cardObject->AddComponent<OrderCard>();
        card->thisRect = &ui::RectOf(*cardObject);
        // A card gets one label for each of the four states, since turning a card means fading one
        // label out and another in.
        for (OrderCardState state : {OrderCardState::Pending, OrderCardState::InProgress, OrderCardState::Completed,
                                     OrderCardState::Failed}) {
            GameObject* label = ui::CreateUiObject(EnumName(state), &cardObject->GetTransform());
            label->AddComponent<ui::Image>();
            card->orderLabels.push_back({EnumName(state), state, &ui::RectOf(*label)});
        }
        made.cards.push_back(card);
        made.list->orderCards.push_back(card);
    }
    return made;
}

TEST_F(ServingWidgetsTest, TheLastCardsServeAndTheFirstArrivesSoonerAndTurnsFaster) {
    Cards made = MakeCards(5);
    Frame();  // Start parks every card
    // Five cards less three orders is 2, so the orders use the cards at index 2, 3 and 4, in that
    // order.
    made.list->SetupOrders(3);
    OrderCard* first = made.list->pendingCard;
    ASSERT_EQ(first, made.cards[2]) << "five cards, three orders: the last three are used";
    auto arrived = [&](OrderCard* card) {
        return std::abs(card->RectTransform().AnchoredPosition().x - made.list->inProgressX) < 0.01f;
    };
    const double firstArrival = Until([&] { return arrived(first); });
    // The full move takes the 2 s of cardMoveTime, but the first card gains 1.2 s and arrives
    // after 0.8 s.
    EXPECT_NEAR(firstArrival, 2.0 - 1.2, 0.15);
    // This wait starts where the last one ended, so the time is counted from the arrival and not
    // from SetupOrders.
    const double turned = Until([&] { return first->ShownState() == OrderCardState::InProgress; });
    // The pending label fades out and the in-progress one in, 0.3 s each.
    EXPECT_NEAR(turned, 0.3, 0.25);

    // Three seconds pass so that the timing of the second card is not mixed with moves left over
    // from the set-up.
    Until([] { return false; }, 3.0);  // the pending row settles
    made.list->CompleteOrder(true);
    OrderCard* second = made.list->pendingCard;
    ASSERT_EQ(second, made.cards[3]);
    const double secondArrival = Until([&] { return arrived(second); });
    // The second card gets no head start: it needs about 2.1 s from CompleteOrder, 1.3 s more than
    // the 0.8 s of the first. Its turn also takes 1.2 s where the first card's took 0.3 s.
    EXPECT_NEAR(secondArrival - firstArrival, 1.3, 0.15);
    const double secondTurn = Until([&] { return second->ShownState() == OrderCardState::InProgress; });
    EXPECT_NEAR(secondTurn, 1.2, 0.25);

    // The wait ends when the finished card shows its pending label again and stands exactly at
    // startX. The time is not looked at, so if this never came about, the wait would run to its 30
    // s limit.
    Until([&] { return first->ShownState() == OrderCardState::Pending &&
                       first->RectTransform().AnchoredPosition().x == made.list->startX; });
    EXPECT_EQ(made.list->orderQueue.back(), first) << "a finished card parks at the back of the queue";

    made.list->CompleteOrder(false);
    made.list->CompleteOrder(true);  // the last order: no card follows
    EXPECT_EQ(made.list->pendingCard, nullptr);
    // The three orders are used up by now. A further call must leave the count at 0 and not take
    // it to -1.
    made.list->CompleteOrder(true);  // without a pending card nothing happens
    EXPECT_EQ(made.list->orderCount, 0);
}

// --- plate --------------------------------------------------------------------------------------

IngredientRef Item(const char* name, FoodIngredientType type, float thickness) {
    auto ingredient = std::make_shared<IngredientData>();
    ingredient->name = name;
    ingredient->type = type;
    ingredient->visualThickness = thickness;
    return ingredient;
}

// The slots are listed in the order in which the stack fills them, so slot 0 holds the first item.
// The drink has a renderer of its own outside that list and takes no slot.
TableController* MakePlate(int slots) {
    RegisterRestaurantPrefabs();
    GameObject* plate = GameObject::Create("Plate");
    auto* table = plate->AddComponent<TableController>();
    for (int i = 0; i < slots; ++i) {
        GameObject* slot = GameObject::Create("Slot" + std::to_string(i), &plate->GetTransform());
        table->tableItems.push_back(slot->AddComponent<engine::SpriteRenderer>());
    }
    GameObject* drink = GameObject::Create("Drink", &plate->GetTransform());
    table->drinkItem = drink->AddComponent<engine::SpriteRenderer>();
    table->particlesPoolParent = &plate->GetTransform();
    return table;
}

float LocalY(const TableController& table, int slot) {
    return table.tableItems[static_cast<std::size_t>(slot)]->GetTransform().LocalPosition().y;
}

// An item sits at the current height plus its thickness, and the height then grows by the
// thickness once more. The bun rests at 0 and leaves 0.1; the patty sits at 0.1 + 0.2 = 0.3 and
// leaves 0.5; the top sits at 0.5 + 0.05 = 0.55 and leaves 0.6. The drink, put between them,
// changes neither the height nor the count of items.
TEST_F(ServingWidgetsTest, AStackSitsEachItemItsThicknessAboveTheTopAndSplashesFromTheSecondOn) {
    TableController* table = MakePlate(4);
    table->ResetItems();
    table->PutItem(Item("Bun", FoodIngredientType::Bottom, 0.1f));
    EXPECT_TRUE(table->particlesPool.empty()) << "the first item raises no splash";
    table->PutItem(Item("Patty", FoodIngredientType::Fill, 0.2f));
    EXPECT_EQ(table->particlesPool.size(), 1u);
    table->PutItem(Item("Cola", FoodIngredientType::Drink, 0.4f));
    EXPECT_EQ(table->particlesPool.size(), 1u) << "a drink raises no splash";
    EXPECT_TRUE(table->drinkItem->GetGameObject().ActiveSelf());
    table->PutItem(Item("Top", FoodIngredientType::Top, 0.05f));
    EXPECT_FLOAT_EQ(LocalY(*table, 0), 0.0f);
    EXPECT_FLOAT_EQ(LocalY(*table, 1), 0.3f);
    EXPECT_FLOAT_EQ(LocalY(*table, 2), 0.55f);
    EXPECT_FLOAT_EQ(table->currentHeight, 0.6f);
    EXPECT_EQ(table->itemsPut, 3);

    // A finished splash is reused before a new one is made.
    for (auto* splash : table->particlesPool) splash->GetGameObject().SetActive(false);
    table->ResetItems();
    table->PutItem(Item("Bun", FoodIngredientType::Bottom, 0.1f));
    table->PutItem(Item("Patty", FoodIngredientType::Fill, 0.2f));
    // The first round made two splashes, for the patty and the top. The second round needs one and
    // takes a hidden one, so the pool stays at two.
    EXPECT_EQ(table->particlesPool.size(), 2u);
    // The first round filled this slot with the top; the reset hid it, and the two items put since
    // do not reach it.
    EXPECT_FALSE(table->tableItems[2]->GetGameObject().ActiveSelf());
}

// The first layer has two positions and the second three. Fills take them from left to right at
// the same height, and the height grows when a layer closes. Eight slots leave room for the seven
// items put here.
TEST_F(ServingWidgetsTest, LayeredFillsCloseALayerWhenItIsFullAndStackOnceTheLayersAreUsed) {
    TableController* table = MakePlate(8);
    table->SetConfiguration(true, {{{-1, 0}, {1, 0}}, {{-1, 0.1f}, {0, 0.1f}, {1, 0.1f}}});
    table->ResetItems();
    table->PutItem(Item("Dough", FoodIngredientType::Bottom, 0.1f));  // height 0.1
    table->PutItem(Item("A", FoodIngredientType::Fill, 0.05f));
    table->PutItem(Item("B", FoodIngredientType::Fill, 0.08f));
    // B took the last position, yet the layer stays open. It closes when the next fill arrives, so
    // the height must not be expected to change before that.
    EXPECT_EQ(table->horizontalLayer, 0);
    EXPECT_FLOAT_EQ(table->tableItems[2]->GetTransform().LocalPosition().x, 1.0f);
    table->PutItem(Item("C", FoodIngredientType::Fill, 0.05f));  // closes the first layer: +0.08
    EXPECT_EQ(table->horizontalLayer, 1);
    // The closing layer adds 0.08, the thickness of B, and not the 0.13 of both fills together:
    // 0.1 + 0.08 = 0.18. C then sits at that height plus its own 0.05 plus the 0.1 offset of its
    // position.
    EXPECT_FLOAT_EQ(table->currentHeight, 0.18f);
    EXPECT_FLOAT_EQ(table->tableItems[3]->GetTransform().LocalPosition().x, -1.0f);
    EXPECT_FLOAT_EQ(LocalY(*table, 3), 0.1f + 0.05f + 0.18f);
    table->PutItem(Item("D", FoodIngredientType::Fill, 0.05f));
    table->PutItem(Item("E", FoodIngredientType::Fill, 0.05f));
    // Past the last position of the last layer a fill stacks instead.
    table->PutItem(Item("F", FoodIngredientType::Fill, 0.05f));
    EXPECT_FALSE(table->lastWasHorizontal);
    EXPECT_FLOAT_EQ(table->tableItems[6]->GetTransform().LocalPosition().x, 0.0f);
    // F first closes the second layer, which adds 0.05 and brings the height to 0.23. It then
    // stacks like any other item, in the middle, at 0.23 + 0.05 = 0.28.
    EXPECT_NEAR(LocalY(*table, 6), 0.18f + 0.05f + 0.05f, 1e-5f);

    // A top after laid fills closes the layer before it stacks.
    table->ResetItems();
    table->PutItem(Item("Dough", FoodIngredientType::Bottom, 0.1f));
    // The layers are still configured after the reset, and filling starts at the first one again.
    // A is laid at height 0.1 and its layer closes at 0.15, which puts Basil at 0.17 and the
    // height at 0.19. Had A been stacked, Basil would sit at 0.22.
    table->PutItem(Item("A", FoodIngredientType::Fill, 0.05f));
    table->PutItem(Item("Basil", FoodIngredientType::Top, 0.02f));
    EXPECT_NEAR(LocalY(*table, 2), 0.1f + 0.05f + 0.02f, 1e-5f);
    EXPECT_NEAR(table->currentHeight, 0.19f, 1e-5f);
}

// --- fail panel -----------------------------------------------------------------------------------

FoodFailPanel* MakeFailPanel(int indicators) {
    GameObject* panelObject = ui::CreateUiObject("FailPanel");
    auto* panel = panelObject->AddComponent<FoodFailPanel>();
    panel->panel = &ui::RectOf(*panelObject);
    for (int i = 0; i < indicators; ++i) {
        GameObject* holder = ui::CreateUiObject("Indicator" + std::to_string(i), &panelObject->GetTransform());
        ui::RectOf(*holder).SetAnchoredPosition({static_cast<float>(i) * 100.0f, 20.0f});
        GameObject* pop = ui::CreateUiObject("Pop", &holder->GetTransform());
        auto* empty = ui::CreateUiObject("Empty", &pop->GetTransform())->AddComponent<ui::Image>();
        auto* filled = ui::CreateUiObject("Filled", &pop->GetTransform())->AddComponent<ui::Image>();
        // The filled picture starts with alpha 0, so its alpha alone tells whether an indicator
        // has been filled.
        filled->SetColor(engine::Color(1, 0, 0, 0));
        panel->failIndicators.push_back({&ui::RectOf(*holder), empty, filled, pop});
    }
    return panel;
}

// With a threshold of 5 and three indicators, the first 5 - 3 = 2 failures are counted without
// showing the panel. Failures 3, 4 and 5 slide it in and fill indicators 0, 1 and 2.
TEST_F(ServingWidgetsTest, AFailPanelShowsOnlyTheFailuresNearItsThreshold) {
    FoodFailPanel* panel = MakeFailPanel(3);
    panel->Init(5);
    EXPECT_FLOAT_EQ(panel->panel->AnchoredPosition().y, FoodFailPanel::PANEL_HIDDEN_POS);
    auto filled = [&](int i) { return panel->failIndicators[static_cast<std::size_t>(i)].filledImage->GetColor().a; };
    for (int failure = 1; failure <= 5; ++failure) {
        panel->TryShowFail();
        Frames(2);
        const bool slides = failure >= 3;
        EXPECT_EQ(panel->panel->AnchoredPosition().y > FoodFailPanel::PANEL_HIDDEN_POS, slides) << failure;
        Frames(40);  // slide in, fill, stay 2 s, begin to slide out
        EXPECT_EQ(panel->failCount, failure);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(filled(i) > 0.99f, failure >= 3 + i) << failure << " " << i;
        // The panel needs this time to slide out fully. The next round checks early on whether it
        // has left its hidden position, which means nothing unless it started from there.
        Frames(20);
    }
    EXPECT_EQ(panel->indicatorFillCount, 3);
    panel->TryShowFail();  // every indicator filled: it slides without filling or counting
    Frames(15);
    EXPECT_EQ(panel->failCount, 5);
    EXPECT_FLOAT_EQ(panel->panel->AnchoredPosition().y, FoodFailPanel::PANEL_VISIBLE_POS);

    FoodFailPanel* two = MakeFailPanel(3);
    // Two failures need two of the three indicators. These are placed evenly around the middle, at
    // -150 and 150, and the third is hidden.
    two->Init(2);
    EXPECT_FLOAT_EQ(two->failIndicators[0].rectTransform->AnchoredPosition().x, -150.0f);
    EXPECT_FLOAT_EQ(two->failIndicators[1].rectTransform->AnchoredPosition().x, 150.0f);
    EXPECT_FALSE(two->failIndicators[2].unfilledImage->GetGameObject().ActiveSelf());
    FoodFailPanel* none = MakeFailPanel(3);
    // A threshold of 0 turns the panel off: the failure is not even counted.
    none->Init(0);
    none->TryShowFail();
    EXPECT_EQ(none->failCount, 0);
}

// --- sounds -------------------------------------------------------------------------------------

template <typename Entry>
Entry Sound(typename Entry::Kind kind, std::shared_ptr<engine::AudioClip> clip) {
    // The entry type appears in the parameters only through its nested Kind, which the compiler
    // cannot deduce, so a caller names it, as in Sound<UISound>. A single clip per entry leaves no
    // doubt about which clip a request plays.
    Entry entry;
    entry.type = kind;
    entry.clips = {std::move(clip)};
    return entry;
}

class RestaurantSoundsTest : public ServingWidgetsTest {
protected:
    void SetUp() override {
        ServingWidgetsTest::SetUp();
        auto ui = std::make_shared<UISoundListData>();
        ui->soundList = {Sound<UISound>(UISounds::EarnCoin, earn)};
        auto interactions = std::make_shared<InteractionSoundListData>();
        interactions->soundList = {Sound<InteractionSound>(InteractionSounds::CoinPickUp, pickUp)};
        auto animals = std::make_shared<AnimalSoundListData>();
        animals->soundList = {Sound<AnimalSound>(AnimalSounds::AnimalConversation, talk)};
        auto mixer = engine::AudioMixer::Load("audio/mixer");
        // The lambda copies the shared pointers, so the lists and the mixer stay alive with the
        // registered prefab after this function has returned.
        engine::Prefabs::Register("RestaurantTestSounds", [=](GameObject& root) {
            auto* controller = root.AddComponent<SoundController>();
            controller->mixer = mixer;
            controller->uiSoundsList = ui;
            controller->interactionSoundsList = interactions;
            controller->animalSoundsList = animals;
        });
        sounds = engine::Prefabs::Instantiate("RestaurantTestSounds")->GetComponent<SoundController>();
        GameObject* board = GameObject::Create("Board");
        food = board->AddComponent<FoodGameSoundController>();
        food->sounds.clear();  // it woke with the game's list
        for (auto [kind, clip] : {std::pair{FoodGameSounds::Approve, approve}, std::pair{FoodGameSounds::Disapprove, disapprove},
                                  std::pair{FoodGameSounds::Tips, tips}}) {
            FoodGameSoundController::FoodSoundEntry entry;
            entry.type = kind;
            entry.clips = {clip};
            food->sounds.push_back(entry);
        }
        // Awake has already run with the game's own list, so it is called again by hand to take in
        // the three test entries.
        food->Awake();
    }

    // Clips are compared by identity, and the source must be playing as well: a pooled source that
    // still holds the clip after it ended does not count.
    bool Playing(const std::shared_ptr<engine::AudioClip>& clip) const {
        for (SoundSource* s : sounds->playingSounds) {
            if (s->AudioSource()->Clip() == clip && s->AudioSource()->IsPlaying()) return true;
        }
        return false;
    }

    // The lengths matter to the frame counts below. A reaction of 1 s outlasts the 0.6 s between
    // its start and the last check on it, while the 0.5 s of the tips sound are over after ten
    // frames.
    std::shared_ptr<engine::AudioClip> approve = engine::AudioClip::Create("approve", 1.0f);
    std::shared_ptr<engine::AudioClip> disapprove = engine::AudioClip::Create("disapprove", 1.0f);
    std::shared_ptr<engine::AudioClip> tips = engine::AudioClip::Create("tips", 0.5f);
    std::shared_ptr<engine::AudioClip> earn = engine::AudioClip::Create("earn", 0.3f);
    std::shared_ptr<engine::AudioClip> pickUp = engine::AudioClip::Create("pickup", 0.3f);
    std::shared_ptr<engine::AudioClip> talk = engine::AudioClip::Create("talk", 0.6f);
    SoundController* sounds = nullptr;
    FoodGameSoundController* food = nullptr;
};

TEST_F(RestaurantSoundsTest, OneCreatureVoiceAtATime) {
    food->PlayAnimalSound(FoodGameSounds::Approve, 1.0f);
    const SoundHandle first = food->animalSound;
    ASSERT_TRUE(first);
    Frames(2);
    // The position is taken after two frames, so a restart would show as a time that falls back.
    // The handle is compared too, which catches a new source playing the same clip.
    const float position = first.Source()->Time();
    food->PlayAnimalSound(FoodGameSounds::Approve, 1.0f);
    EXPECT_TRUE(food->animalSound == first) << "a repeated reaction is not restarted";
    EXPECT_GE(first.Source()->Time(), position);
    // A different reaction replaces the running one: about 0.8 s of the first clip are left, so it
    // cannot have ended by itself.
    food->PlayAnimalSound(FoodGameSounds::Disapprove, 1.0f);
    Frame();
    EXPECT_FALSE(Playing(approve));
    EXPECT_TRUE(Playing(disapprove));
}

TEST_F(RestaurantSoundsTest, TheTalkLoopWaitsForAReactionAndStopsWithoutCuttingIt) {
    bool listing = true;
    // The loop asks the condition whether there is something to talk about. It reads `listing` by
    // reference, so that variable must live as long as the loop does.
    food->PlayLoopAnimalSound(AnimalSounds::AnimalConversation, [&] { return listing; });
    EXPECT_TRUE(food->IsAnimalLoopPlaying());
    Frame();
    EXPECT_TRUE(Playing(talk));
    food->PlayAnimalSound(FoodGameSounds::Approve, 1.0f);
    Frame();
    EXPECT_FALSE(Playing(talk));
    EXPECT_TRUE(food->animalLoopInterrupt);
    // Half a second passes inside the 1 s reaction. The loop still counts as running, but it is
    // held back by the interrupt flag and must not start the talk clip over it.
    Frames(5);
    EXPECT_FALSE(Playing(talk)) << "the loop waits for the reaction";
    food->StopAnimalLoopingSound(true);
    EXPECT_TRUE(Playing(approve)) << "stopping the loop leaves the reaction playing";
    EXPECT_FALSE(food->IsAnimalLoopPlaying());

    listing = false;
    food->PlayLoopAnimalSound(AnimalSounds::AnimalConversation, [&] { return listing; });
    EXPECT_FALSE(food->IsAnimalLoopPlaying()) << "nothing to talk about";
}

TEST_F(RestaurantSoundsTest, TipsOfOneCoinPickUpAndMoreEarnEachWithTheTipsSound) {
    // With neither coin sound listed, the request shows in the log by its name.
    sounds->uiSounds.clear();
    sounds->interactionSounds.clear();
    food->PlayTipsSound(1);
    EXPECT_TRUE(log.ContainsFragment(engine::LogType::Error, "CoinPickUp sound was not found"));
    // The captured log keeps growing through the test, so the absence of the other message has to
    // be checked here, before two coins are requested below.
    EXPECT_FALSE(log.ContainsFragment(engine::LogType::Error, "EarnCoin sound was not found"));
    Frame();
    EXPECT_TRUE(Playing(tips));
    // Ten frames are 1 s, twice the length of the tips clip. The first playback is over by then,
    // so the last check can be met by the second request alone.
    Frames(10);
    food->PlayTipsSound(2);
    EXPECT_TRUE(log.ContainsFragment(engine::LogType::Error, "EarnCoin sound was not found"));
    Frame();
    EXPECT_TRUE(Playing(tips));
}

}  // namespace
