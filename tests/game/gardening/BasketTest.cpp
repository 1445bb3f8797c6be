/*
 * Checks the harvest basket: how fruit is spread over a fixed ring of slots, what is saved, and
 * when the basket rises and sinks. Make builds a controller with a chosen number of slots and
 * initializes it from whatever is in the saved data at that moment, so a test that needs a saved
 * list must write it first. The saved list changes as soon as a harvest begins, while the slot
 * pictures follow over later frames, so the tests read the two at different times. A frame here
 * lasts 0.1 s.
 */
#include <gtest/gtest.h>

#include "game/gardening/basket/GardeningBasketController.h"
#include "tests/game/gardening/GardenFixture.h"

namespace {

using namespace garden_test;
using Gardening::Basket::BasketState;
using Gardening::Basket::GardeningBasketController;
using Gardening::Basket::YieldHolder;

class BasketTest : public GardenTest {
protected:
    // Fields and slots have to be in place before Initialize, which comes last. Slot i sits at
    // local x = i, so the slots' resting places can be told apart. Both moves take 0.4 s, which is
    // 4 frames, and tests wait 5.
    GardeningBasketController* Make(int slots) {
        engine::GameObject* root = engine::GameObject::Create("BasketController");
        auto* controller = root->AddComponent<GardeningBasketController>();
        engine::GameObject* basket = engine::GameObject::Create("Basket");
        basket->GetTransform().SetPosition({0.0f, -12.0f, 0.0f});
        controller->basket = &basket->GetTransform();
        controller->basketHiddenYCoordinate = -12.0f;
        controller->basketAppearedYCoordinate = -7.0f;
        controller->appearingMoveDurationSeconds = 0.4f;
        controller->hidingMoveDurationSeconds = 0.4f;
        for (int i = 0; i < slots; ++i) {
            engine::GameObject* slot = engine::GameObject::Create("Slot", &basket->GetTransform());
            slot->GetTransform().SetLocalPosition({static_cast<float>(i), 0.5f, 0.0f});
            auto* holder = slot->AddComponent<YieldHolder>();
            holder->spriteRenderer = slot->AddComponent<engine::SpriteRenderer>();
            controller->yieldHolders.push_back(holder);
        }
        for (const auto& plant : Gardening::Plants::PlantsDataset::Default().plantDataArray) plants[plant.type] = &plant;
        controller->Initialize(plants);
        return controller;
    }
    static PlantSpotSaveData Harvest(GardeningPlantType type, bool isDouble = false) {
        PlantSpotSaveData data;
        data.type = type;
        data.isDouble = isDouble;
        return data;
    }
    // Reads the stored JSON instead of asking the controller, so an expectation on it proves that
    // the change was saved. Entries are the numeric plant types, with 12 standing for an empty
    // slot.
    static std::string Contents() { return Wrenfield::SavedData::GetJSON("GardeningBasketContents"); }

    std::map<GardeningPlantType, const Gardening::Plants::PlantData*> plants;
};

TEST_F(BasketTest, SlotsFillInARingAndTheNewestFruitTakesTheOldestSlot) {
    GardeningBasketController* basket = Make(3);
    EXPECT_EQ(basket->YieldsInBasket(), std::vector<GardeningPlantType>(3, GardeningPlantType::none));
    for (GardeningPlantType type : {GardeningPlantType::carrot, GardeningPlantType::corn, GardeningPlantType::onion}) {
        basket->BeginHarvestingYieldToBasket(Harvest(type), {});
    }
    EXPECT_EQ(Contents(), "[3,4,6]");
    // Three harvests moved the index 0, 1, 2 and back to 0, so the tomato (10) replaces the carrot
    // (3) in slot 0 and the index moves on to 1.
    basket->BeginHarvestingYieldToBasket(Harvest(GardeningPlantType::tomato), {});
    EXPECT_EQ(Contents(), "[10,4,6]");
    EXPECT_EQ(Stored("GardeningBasketYieldHolderIndex"), "1");
    // The list is already updated at this point, but the holder needs time to swap its old picture
    // for the new fruit.
    Frames(20);
    EXPECT_EQ(basket->yieldHolders[0]->PlantType, GardeningPlantType::tomato);

    // A recipe that uses one corn clears its slot; a fruit no longer shown changes nothing.
    basket->RemoveFromBasketSingleFruit(GardeningPlantType::corn);
    EXPECT_EQ(Contents(), "[10,12,6]");
    basket->RemoveFromBasketSingleFruit(GardeningPlantType::carrot);
    EXPECT_EQ(Contents(), "[10,12,6]");
}

TEST_F(BasketTest, ADoubledHarvestFillsTwoSlotsAndTheSecondFruitStartsFurtherRight) {
    GardeningBasketController* basket = Make(3);
    basket->BeginHarvestingYieldToBasket(Harvest(GardeningPlantType::corn), {});
    basket->BeginHarvestingYieldToBasket(Harvest(GardeningPlantType::banana), {});
    // Corn and banana took slots 0 and 1, so the index is 2. The doubled tomato fills slot 2,
    // wraps to slot 0 over the corn, and leaves the index at 1.
    basket->BeginHarvestingYieldToBasket(Harvest(GardeningPlantType::tomato, true), {2.0f, 1.0f, 0.0f});
    EXPECT_EQ(Contents(), "[10,0,10]");  // the third slot, then slot 0 again
    EXPECT_EQ(Stored("GardeningBasketYieldHolderIndex"), "1");
    // The old pictures shrink away, then both fruit start their flights from the plant.
    for (int frame = 0; frame < 20 && basket->yieldHolders[0]->PlantType != GardeningPlantType::tomato; ++frame) Frame();
    // The loop stops on the first frame where slot 0 holds the tomato, so both fruit are still
    // near their starts: x = 2.0 at the plant and 0.8 further right for the second. The 0.3
    // tolerance allows for the little they have already flown.
    EXPECT_NEAR(basket->yieldHolders[2]->GetTransform().Position().x, 2.0f, 0.3f);
    EXPECT_NEAR(basket->yieldHolders[0]->GetTransform().Position().x, 2.8f, 0.3f);
    // The corn's slot was taken before its flight began: only the banana's 10 and the two
    // doubled fruit's 20 each.
    EXPECT_EQ(Emitted(PlantParticleType::Star),
              GardeningBasketController::YIELD_PARTICLES_COUNT + 2 * 2 * GardeningBasketController::YIELD_PARTICLES_COUNT);
}

TEST_F(BasketTest, TheBasketSinksAwayWhenItsTimeUpHasPassedSinceTheLastHarvest) {
    GardeningBasketController* basket = Make(3);
    EXPECT_EQ(basket->CurrentState(), BasketState::Hidden);
    basket->BeginHarvestingYieldToBasket(Harvest(GardeningPlantType::carrot), {});
    EXPECT_EQ(basket->CurrentState(), BasketState::Appearing);
    Frames(5);
    EXPECT_EQ(basket->CurrentState(), BasketState::Appeared);
    Frames(10);  // 1.0 s up
    EXPECT_EQ(basket->CurrentState(), BasketState::Appeared);
    basket->BeginHarvestingYieldToBasket(Harvest(GardeningPlantType::corn), {});
    EXPECT_EQ(basket->CurrentState(), BasketState::Appeared);  // already up: the move ends at once
    // 1.3 s after the second harvest the basket is still up, although 2.3 s have passed since the
    // first rise ended. So the new harvest restarted the wait; two more frames pass 1.4 s.
    Frames(13);  // 1.4 s count from this harvest
    EXPECT_EQ(basket->CurrentState(), BasketState::Appeared);
    Frames(2);
    EXPECT_EQ(basket->CurrentState(), BasketState::Hiding);
    Frames(5);
    EXPECT_EQ(basket->CurrentState(), BasketState::Hidden);
    Frames(10);
    EXPECT_FLOAT_EQ(basket->basket->Position().y, -12.0f);
}

TEST_F(BasketTest, ASavedListIsFittedToTheSlotsAndBadEntriesReadAsEmpty) {
    // A short list is padded with 12, a long one keeps its first three entries, and 99 and -1 name
    // no plant and become 12.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[3]", "[3,12,12]"}, {"[3,4,6,9,10]", "[3,4,6]"}, {"[3,99,-1]", "[3,12,12]"}, {"[]", "[12,12,12]"}};
    for (const auto& [saved, fitted] : cases) {
        Wrenfield::SavedData::SetJSON("GardeningBasketContents", saved);
        Wrenfield::SavedData::SetInt("GardeningBasketYieldHolderIndex", -4);
        // The capture must exist before Make, because the bad entries are read and reported during
        // Initialize.
        engine::LogCapture log(engine::LogCapture::Quiet);
        GardeningBasketController* basket = Make(3);
        // Loading alone is not enough for the check: Contents reads the store, so the fitted list
        // has to be written back first. The saved index of -4 likewise has to come out as 0.
        basket->SaveData();
        EXPECT_EQ(Contents(), fitted) << saved;
        EXPECT_EQ(basket->CurrentAvailableYieldHolderIndex(), 0) << saved;
        if (saved == "[3,99,-1]") EXPECT_TRUE(log.Mentions("GardeningBasketContents"));
    }
}

}  // namespace
