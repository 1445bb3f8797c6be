/*
 * Checks the carousel in which the player picks a grown creature for the runner: which kinds it
 * shows, how a page animates, and what pressing play stores and reports. Carousel() fills the
 * store with adults and sets up a three-slot carousel from a small table; the tests then turn
 * pages and call Settle() before reading the slots, because a page takes many frames.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/analytics/AnalyticsTracker.h"
#include "game/minigames/runner/picker/RunnerSelection.h"
#include "game/world/creatures/UiCreatureFigure.h"
#include "sdk/analytics/PellixListener.h"
#include "sdk/analytics/PellixRecorder.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MinigameFakes.h"

namespace {

using testing_support::MemoryStore;
using K = BabyTypes;

// A table of kinds in order, each with a look of its own.
Data::ShakerDisplayData Table(const std::vector<K>& kinds) {
    const nlohmann::json look = {{"shape", "Ellipse"}, {"color", "#FF0000"}, {"size", {1.0, 1.0}}};
    nlohmann::json entries = nlohmann::json::array();
    for (K kind : kinds) entries.push_back({{"kind", EnumName(kind)}, {"babySprite", look}, {"shakerSprite", look}});
    std::string error;
    auto data = Data::ShakerDisplayData::FromJson(
        {{"shakerMissingSprite", look}, {"runnerBabySelectionData", {{"babyDisplayData", entries}}}}, &error);
    EXPECT_TRUE(data) << error;
    return *data;
}

class RunnerPickerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Reset(1.0 / 60.0, 0.02f);
        store_.emplace();
        AnalyticsTracker::ResetForTests();
        recorder = Wrenfield::PellixRecorder::Register();
    }
    void TearDown() override {
        Wrenfield::PellixListener::SetListener(nullptr);
        engine::Engine::Instance().Initialize({});
        AnalyticsTracker::ResetForTests();
        store_.reset();
        EngineTest::TearDown();
    }
    // Stores the adults, builds the carousel and calls Initialize() last, once the table, slot
    // positions and animation time it works from are set. The table fixes the order of the kinds;
    // adults decides which of them may appear.
    RunnerBabySelectionManager& Carousel(const std::vector<K>& table, const std::vector<K>& adults) {
        for (K kind : adults) {
            AnimalDataManager::Instance().AddNewAnimalData(kind, AnimalDataManager::GetFakeAnimalData(kind));
            AnimalDataManager::Instance().SetAnimalLifeType(kind, BabyLifeTypes::Adult);
        }
        engine::GameObject* go = engine::ui::CreateUiObject("Carousel");
        auto* carousel = go->AddComponent<RunnerBabySelectionManager>();
        carousel->shakerDisplayData = Table(table);
        // Left, middle and right slots; the kind at index 1 is the selected one.
        carousel->pagePositions = {{-160, 0, 0}, {0, 0, 0}, {160, 0, 0}};
        carousel->animateTime = 0.4f;
        carousel->Initialize();
        return *carousel;
    }
    // 60 frames are a second, two and a half times the 0.4 s animation, so a page has surely
    // ended.
    void Settle() { Frames(60); }

    engine::LogCapture log_{engine::LogCapture::Quiet};
    std::optional<MemoryStore> store_;
    std::shared_ptr<Wrenfield::PellixRecorder> recorder;
};

const std::vector<K> FOUR = {K::strawberry, K::scientist, K::pirate, K::farmer};

TEST_F(RunnerPickerTest, TheCarouselPagesThroughTheOwnedAdultsAndComesBack) {
    RunnerBabySelectionManager& carousel = Carousel(FOUR, FOUR);
    // Three of the four kinds fit, so one is off screen at a time and is the one to come in,
    // whichever way the carousel turns.
    EXPECT_EQ(carousel.ShownKinds(), (std::vector<K>{K::strawberry, K::scientist, K::pirate}));
    EXPECT_EQ(carousel.currentlySelectedBaby, K::scientist);
    carousel.NextPage();
    carousel.NextPage();  // during the animation: ignored
    Settle();
    EXPECT_EQ(carousel.ShownKinds(), (std::vector<K>{K::scientist, K::pirate, K::farmer}));
    EXPECT_EQ(carousel.currentlySelectedBaby, K::pirate);
    // Past the end of the table the order wraps: strawberry follows farmer.
    carousel.NextPage();
    Settle();
    EXPECT_EQ(carousel.ShownKinds(), (std::vector<K>{K::pirate, K::farmer, K::strawberry}));
    carousel.PreviousPage();
    Settle();
    EXPECT_EQ(carousel.ShownKinds(), (std::vector<K>{K::scientist, K::pirate, K::farmer}))
        << "back brings the kind that left at the other end";
}

TEST_F(RunnerPickerTest, APageDimsTheLeavingMiddleAndBrightensTheNewOneGradually) {
    RunnerBabySelectionManager& carousel = Carousel(FOUR, FOUR);
    // Taken before paging, because the slots shift: afterwards leaving is in slot 0, coming in
    // slot 1, and the object that was in slot 0 is used again in slot 2.
    BabyAndShakerHolder* leaving = carousel.currentItems[1].Get();
    BabyAndShakerHolder* coming = carousel.currentItems[2].Get();
    const auto red = [](BabyAndShakerHolder* holder) { return holder->skeletonGraphic->GetColor().r; };
    EXPECT_FLOAT_EQ(red(leaving), 1.0f);
    EXPECT_FLOAT_EQ(red(coming), carousel.sideColor.r);
    carousel.NextPage();
    Frames(6);  // a quarter of the page: half-way through the fades
    EXPECT_GT(red(leaving), carousel.sideColor.r + 0.05f);
    EXPECT_LT(red(leaving), 0.95f);
    EXPECT_LT(carousel.currentItems[0]->GetTransform().LocalScale().x, carousel.sideScale.x) << "the first slot shrinks away";
    // 15 of the animation's 24 frames have now run, and the new middle is caught part of the way
    // from the side tint to full.
    Frames(9);  // the first slot is gone: the new middle brightens
    EXPECT_GT(red(coming), carousel.sideColor.r + 0.05f);
    EXPECT_LT(red(coming), 0.95f);
    Settle();
    EXPECT_FLOAT_EQ(red(leaving), carousel.sideColor.r);
    EXPECT_FLOAT_EQ(red(coming), 1.0f);
    EXPECT_NEAR(coming->GetTransform().LocalScale().x, carousel.fullScale.x, 1e-4f);
    EXPECT_NEAR(carousel.currentItems[2]->GetTransform().LocalScale().x, carousel.sideScale.x, 1e-4f) << "the recycled slot grew in";
    EXPECT_FALSE(carousel.isAnimating);
}

TEST_F(RunnerPickerTest, KindsNotGrownUpAreSkippedAndWithNoKindLeftTheArrowDoesNothing) {
    // Four owned adults, but the fourth is not in the table: nothing new to show.
    RunnerBabySelectionManager& carousel = Carousel({K::strawberry, K::scientist, K::pirate},
                                                    {K::strawberry, K::scientist, K::pirate, K::dragon});
    // Kept to show that a search that finds nothing leaves the index where it was.
    const int index = carousel.currentBabyIndex;
    carousel.NextPage();
    EXPECT_FALSE(carousel.isAnimating);
    EXPECT_EQ(carousel.currentBabyIndex, index);
    EXPECT_EQ(carousel.ShownKinds(), (std::vector<K>{K::strawberry, K::scientist, K::pirate}));

    // A fresh engine and store, or the adults from the first half would still count.
    Reset(1.0 / 60.0, 0.02f);
    store_.emplace();
    // The pirate is owned and in the table, so only its life stage can keep it out.
    AnimalDataManager::Instance().AddNewAnimalData(K::pirate, AnimalDataManager::GetFakeAnimalData(K::pirate));
    AnimalDataManager::Instance().SetAnimalLifeType(K::pirate, BabyLifeTypes::Newborn);
    RunnerBabySelectionManager& other = Carousel(FOUR, {K::strawberry, K::scientist, K::farmer, K::dragon});
    EXPECT_EQ(other.ShownKinds(), (std::vector<K>{K::strawberry, K::scientist, K::farmer})) << "the newborn pirate is left out";
}

TEST_F(RunnerPickerTest, AnOwnedShakerLeansLeftAndAMissingOneRight) {
    // Only the strawberry in slot 0 owns a shaker; the scientist in slot 1 shows the other angle.
    // It is given before the carousel is filled.
    PlayerDataManager::Instance().GiveShaker(K::strawberry);
    RunnerBabySelectionManager& carousel = Carousel(FOUR, FOUR);
    EXPECT_NEAR(carousel.currentItems[0]->ShakerAngle(), BabyAndShakerHolder::OWNED_SHAKER_ANGLE, 0.01f);
    EXPECT_NEAR(carousel.currentItems[1]->ShakerAngle(), BabyAndShakerHolder::MISSING_SHAKER_ANGLE, 0.01f);
}

TEST_F(RunnerPickerTest, PlayStoresTheMiddleKindMarksTheGamePlayedAndReportsTheEntry) {
    RunnerBabySelectionManager& carousel = Carousel(FOUR, FOUR);
    // One page puts the pirate in the middle, so the check fails if play stored the opening
    // choice, the scientist.
    carousel.NextPage();
    Settle();
    carousel.PlayButtonSelected();
    EXPECT_EQ(TempDataManager::instance().SelectedAnimalForRunner, K::pirate);
    EXPECT_EQ(MemoryStore::Text("Runner_isPlayed"), "1");
    bool entered = false;
    for (const auto& call : recorder->Calls("TrackCustomEvent")) {
        // Other custom events may be recorded too, so one match anywhere is enough; the size test
        // guards the reading of argument 3.
        entered |= call.arguments.size() > 3 && call.arguments[1] == "Minigame Enter" && call.arguments[2] == "Runner" && call.arguments[3] == "UI";
    }
    EXPECT_TRUE(entered);
}

}  // namespace
