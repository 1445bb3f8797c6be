/*
 * Checks the geometry of a column of debug buttons, then drives two concrete cheat columns with
 * posted touches. A tap goes through the input queue and needs frames to run before it takes
 * effect, so the tests read cheat names, static flags and garden data only after Click returns.
 * The button at rank 0 opens the list, so it is tapped, with the console open, before the other
 * ranks are tried. The free-babies flag and the pest event are static and are put back after each
 * test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Screen.h"
#include "game/debug/GardeningCheatsController.h"
#include "game/debug/MainRoomCheatsController.h"
#include "tests/game/gardening/GardenFixture.h"

namespace {

using namespace garden_test;

TEST(CheatsLayoutTest, SlotsAreAFifthOfTheScreenOrShareNinetyPercentOfIt) {
    // A fifth of 960 is 192 and ninety percent is 864. Four slots sharing 864 would get 216 each,
    // so the fifth applies and they run from 96 to 864; seven share it at about 123.4 each and
    // start at 0. Both columns end at 864, and 448.2 + 91.8 = 540 puts them against the right
    // edge.
    const struct {
        int count, rank;
        float x, top, width, height;
    } cases[] = {
        {4, 0, 448.2f, 96.0f, 91.8f, 192.0f},   {4, 1, 448.2f, 288.0f, 91.8f, 192.0f},
        {4, 2, 448.2f, 480.0f, 91.8f, 192.0f},  {4, 3, 448.2f, 672.0f, 91.8f, 192.0f},
        {7, 0, 448.2f, 0.0f, 91.8f, 864.0f / 7}, {7, 6, 448.2f, 864.0f - 864.0f / 7, 91.8f, 864.0f / 7},
    };
    for (const auto& c : cases) {
        const engine::Rect r = AbstractCheatsController::SlotRect(c.rank, c.count, 540.0f, 960.0f);
        EXPECT_NEAR(r.x, c.x, 1e-3f) << c.count << " " << c.rank;
        EXPECT_NEAR(r.y, c.top, 1e-3f) << c.count << " " << c.rank;
        EXPECT_NEAR(r.width, c.width, 1e-3f);
        EXPECT_NEAR(r.height, c.height, 1e-3f);
    }
}

// A cheat column in a 540 x 960 frame, clicked through the GUI pass by touches.
class CheatsTest : public GardenTest {
protected:
    void SetUp() override {
        GardenTest::SetUp();
        // Click computes its positions for these same 540 x 960 pixels, so the two must change
        // together.
        engine::Screen::SetHeadlessSize(540, 960);
    }
    // The handler a test adds captures its local variables by reference, so the static event has
    // to be emptied before another test can raise it.
    void TearDown() override {
        MainRoomCheatsController::SetFreeBabiesForTests(false);
        GardeningCheatsController::OnSpawnPestsCheatClick.Clear();
        GardenTest::TearDown();
    }
    // A tap in the upper part of the slot (the button is 0.6 of the slot high, from its top).
    void Click(const AbstractCheatsController& cheats, int rank) {
        const engine::Rect r = AbstractCheatsController::SlotRect(rank, cheats.CheatsCount(), 540.0f, 960.0f);
        // Slots are measured from the top and touches from the bottom, hence the subtraction. Rank
        // 0 of four starts at 96, so the tap lands 96 + 57.6 = 153.6 from the top, which is y =
        // 806.4.
        const engine::Vector2 at{r.x + r.width * 0.5f, 960.0f - (r.y + r.height * 0.3f)};
        engine::Input::Post(engine::InputEvent::FingerDown(1, at));
        Frame();
        // Press and release go into separate frames, and one more frame runs before the caller
        // looks at the result.
        engine::Input::Post(engine::InputEvent::FingerUp(1, at));
        Frame();
        Frame();
    }
};

TEST_F(CheatsTest, TheFreeBabiesCheatReadsTrueThenFalseAndOnlyWhileTheConsoleIsOpen) {
    auto* cheats = engine::GameObject::Create("Cheats")->AddComponent<MainRoomCheatsController>();
    cheats->Initialize();
    ASSERT_EQ(cheats->CheatsCount(), 7);
    EXPECT_EQ(cheats->TryGetCheatByType(CheatType::ChangeCheatsState)->Name(), "Show cheats ");
    Click(*cheats, 0);
    EXPECT_FALSE(cheats->AreCheatsEnabled());  // the console is closed: nothing is drawn or clicked

    cheats->SetDebugConsoleOpenedForTests(true);
    Click(*cheats, 0);
    ASSERT_TRUE(cheats->AreCheatsEnabled());
    EXPECT_EQ(cheats->TryGetCheatByType(CheatType::ChangeCheatsState)->Name(), "Show cheats TRUE");
    // The pointer is kept across the later clicks, so this test also relies on a click changing
    // the cheat's name in place.
    Cheat* free = cheats->TryGetCheatByType(CheatType::FreeBabies);
    Click(*cheats, 4);  // ranks in type order: toggle, UI, coins, eggs, free babies, ...
    EXPECT_EQ(free->Name(), "Toggle free babies TRUE");
    EXPECT_TRUE(MainRoomCheatsController::AreFreeBabiesEnabled());
    Click(*cheats, 4);
    EXPECT_EQ(free->Name(), "Toggle free babies FALSE");
    EXPECT_FALSE(MainRoomCheatsController::AreFreeBabiesEnabled());

    // Without a room the room's cheats do nothing and keep their text.
    Click(*cheats, 1);
    // The state word follows the trailing space, so an empty ending means the cheat has not
    // reported anything.
    EXPECT_EQ(cheats->TryGetCheatByType(CheatType::ToggleUI)->Name(), "Toggle UI ");
    // Closing the console hides the open list; reopening shows it still open.
    cheats->SetDebugConsoleOpenedForTests(false);
    // Had this tap been handled, the name would have gone from FALSE back to TRUE.
    Click(*cheats, 4);
    EXPECT_EQ(free->Name(), "Toggle free babies FALSE");
    cheats->SetDebugConsoleOpenedForTests(true);
    EXPECT_TRUE(cheats->AreCheatsEnabled());
}

TEST_F(CheatsTest, GardenCheatsSkipOnlyGrowingPlantsAddEveryFruitAndAskForPests) {
    // The first plant is 10 into its 600 and still growing, while the second is past its 600. Spot
    // 2 gets no saved plant and serves as the empty case.
    SavePlanted(0, GardeningPlantType::carrot, 600, 10);
    SavePlanted(1, GardeningPlantType::tomato, 600, 900);  // ripe
    GardeningSpot* growing = MakeSpot(0);
    GardeningSpot* ripe = MakeSpot(1);
    GardeningSpot* empty = MakeSpot(2);
    for (GardeningSpot* spot : {growing, ripe, empty}) spot->Initialize();
    Frame();
    auto* cheats = engine::GameObject::Create("Cheats")->AddComponent<GardeningCheatsController>();
    cheats->Initialize({growing->plant, ripe->plant, empty->plant}, Gardening::Plants::PlantsDataset::Default().PlantDataList());
    ASSERT_EQ(cheats->CheatsCount(), 4);
    int pests = 0;
    bool grown = false;
    // The starting values 0 and false differ from what is expected below, so 20 and true can only
    // come from the event.
    GardeningCheatsController::OnSpawnPestsCheatClick += [&](int n, bool g) { pests = n, grown = g; };
    cheats->SetDebugConsoleOpenedForTests(true);
    Click(*cheats, 0);

    Click(*cheats, 1);
    // The cheat passes over the ripe plant and does not enable the empty one, yet still reports
    // DONE! for the whole list.
    EXPECT_TRUE(growing->plant->Data().isSpedUp);
    EXPECT_FALSE(ripe->plant->Data().isSpedUp);
    EXPECT_FALSE(empty->plant->IsEnabled());
    EXPECT_EQ(cheats->TryGetCheatByType(CheatType::SkipPlantsGrowingTime)->Name(), "Skip plants timers DONE!");

    Click(*cheats, 2);
    // Watermelon was not planted here, so its count shows that the fruits come from the plant list
    // handed to Initialize and not from the spots.
    EXPECT_EQ(GardeningDataManager::GetPlantAmount(GardeningPlantType::watermelon), 1);
    EXPECT_EQ(GardeningDataManager::GetPlantAmount(GardeningPlantType::carrot), 1);

    Click(*cheats, 3);
    EXPECT_EQ(pests, 20);
    EXPECT_TRUE(grown);
    EXPECT_EQ(cheats->TryGetCheatByType(CheatType::SpawnPests)->Name(), "Spawn pests DONE!");
}

}  // namespace
