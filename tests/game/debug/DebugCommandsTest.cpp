/*
 * Runs debug commands as typed lines and checks what they leave in the saved data, the player's
 * balance and the log, then tests the frame-rate log and the box-cast drawing. A command line is
 * split into words, the first being the command and the next its argument, and bad arguments are
 * refused without changing the stored state. The command tests share a fixture that creates the
 * controller on first use. The frame-rate tests have no fixture and set up and tear down the
 * engine themselves.
 */
#include "game/debug/commands/DebugCommandsController.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/debug/overlay/DebugBox.h"
#include "game/debug/overlay/FPSLog.h"
#include "game/framework/PlayerDataManager.h"
#include "engine/render/DebugDraw.h"
#include "sdk/core/ABTesting.h"
#include "sdk/core/SavedData.h"
#include "tests/game/framework/DataLayerFixture.h"
#include "tests/support/LogLines.h"

namespace data_layer_test {
namespace {

using Wrenfield::SavedData;

// Adds a controller to the data layer fixture, one per test, made only when a test first asks for
// it.
class DebugCommandsTest : public DataLayerTest {
protected:
    DebugCommandsController& Commands() {
        // Creation is put off because it can log an error about the command asset; a test that
        // counts errors calls this once before it starts counting.
        if (!commands_) commands_ = engine::GameObject::Create("Commands")->AddComponent<DebugCommandsController>();
        return *commands_;
    }
    DebugCommandsController* commands_ = nullptr;
};

TEST_F(DebugCommandsTest, TheAssetNamesEveryCommandWithItsOwnWord) {
    engine::Resources::SetRoot(engine::Resources::SourceTree() / "assets");
    testing_support::LogLines log;
    const DebugCommandData data = DebugCommandData::Load();
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    std::set<std::string> words;
// The field list expands this macro once per command, so a command added to the list is covered
// without touching the test. Two commands with the same word would leave the set smaller than
// RECORD_COUNT.
#define COLLECT(field, accessor) words.insert(data.accessor().Command());
    BIBBLES_DEBUG_COMMAND_FIELDS(COLLECT)
#undef COLLECT
    EXPECT_EQ(words.size(), static_cast<std::size_t>(DebugCommandData::RECORD_COUNT));
    // One empty word would still count as distinct, so the size check alone would miss it.
    EXPECT_FALSE(words.contains(""));
    // The line is split at every single space, so two spaces in a row leave an empty word between
    // them and the argument moves to index 2.
    EXPECT_EQ(DebugCommandsController::Words("coins  5"), (std::vector<std::string>{"coins", "", "5"}));
}

TEST_F(DebugCommandsTest, AddCoinsStopsAtOneHundredThousand) {
    struct Case {
        int balance;
        std::string line;
        int expected;
    };
    // A bare "coins" adds a default amount, here enough to take 95000 to the limit. Sums are cut
    // at 100000, so 0 + 200000 gives 100000, while 100 + 5 gives 105. A negative amount or one
    // that is not a number leaves the balance at 100.
    for (const Case& c : {Case{95000, "coins", 100000}, Case{0, "coins 200000", 100000}, Case{100, "coins 5", 105},
                          Case{100000, "coins 5", 100000}, Case{100, "coins -50", 100}, Case{100, "coins x", 100}}) {
        PlayerDataManager::Instance().SetCoins(c.balance);
        Commands().AddCoins(c.line);
        EXPECT_EQ(PlayerDataManager::Instance().Coins(), c.expected) << c.balance << " + '" << c.line << "'";
    }
}

TEST_F(DebugCommandsTest, AddFoodRaisesEveryGardenFoodByTheSameAmount) {
    // Starting one food at 4 tells adding from overwriting: 4 + 3 gives 7, where a plain write
    // would give 3.
    SavedData::SetInt("carrotCake_foodItem", 4);
    Commands().AddFood("food 3");
    EXPECT_EQ(SavedData::GetInt("carrotCake_foodItem", 0), 7);
    for (const std::string& name : Commands().foodNames) {
        if (name != "carrotCake") EXPECT_EQ(SavedData::GetInt(name + "_foodItem", 0), 3) << name;
    }
    // The count makes sure the loop above really went over the foods and did not pass on an empty
    // list.
    EXPECT_EQ(Commands().foodNames.size(), 12u);
}

TEST_F(DebugCommandsTest, TogglesNeedOnOrOffAndOnlyTouchTheInterfaceLayer) {
    // Both objects start inactive and differ only in layer, so the one that wakes up shows which
    // objects the command reaches.
    engine::GameObject* ui = engine::GameObject::Create("HUD");
    ui->SetLayer(DebugCommandsController::UI_LAYER);
    ui->SetActive(false);
    engine::GameObject* world = engine::GameObject::Create("World");
    world->SetActive(false);
    testing_support::LogLines log;
    Commands().ToggleUI("ui");
    EXPECT_TRUE(log.Has("No arguments detected for ui | expected: ui on/off"));
    EXPECT_FALSE(ui->ActiveSelf());
    // The argument is accepted in capitals as well.
    Commands().ToggleUI("ui ON");
    EXPECT_TRUE(ui->ActiveSelf());
    EXPECT_FALSE(world->ActiveSelf());
    // An unknown word is neither on nor off, so the object keeps its last state, active.
    Commands().ToggleUI("ui maybe");
    EXPECT_TRUE(ui->ActiveSelf());
}

TEST_F(DebugCommandsTest, TheABTestTakesAWholeNumber) {
    testing_support::LogLines log;
    Commands().SetABTestID("abtest x");
    EXPECT_TRUE(log.Has("Wrong format!"));
    // Stored answers "<absent>" for a key that was not written, so the refused line left no trace.
    EXPECT_EQ(Stored("ab_test_id"), "<absent>");
    Commands().SetABTestID("abtest 7");
    EXPECT_EQ(Stored("ab_test_id"), "7");
    EXPECT_EQ(Stored("ab_test_variant_id"), "0");
    EXPECT_EQ(Wrenfield::ABTesting::test_id(), 7);
    // The test id is static and would carry over into later tests.
    Wrenfield::ABTesting::ResetForTests();
}

TEST_F(DebugCommandsTest, UnlockAnimalRefusesWhatIsNotACreatureAndNeedsARoom) {
    Commands();  // its asset is not in this test's folder: that error is not counted
    for (const char* line : {"egg", "egg 0", "egg 41", "egg None", "egg Fox", "egg -3"}) {
        // A new capture for each line starts the count at zero, so exactly one error has to come
        // from that line. "Fox" is refused while "fox" below is a kind, so the case of the letters
        // matters.
        testing_support::LogLines log;
        Commands().UnlockAnimalCommand(line);
        EXPECT_EQ(log.errors.size(), 1u) << line;
    }
    testing_support::LogLines log;
    Commands().UnlockAnimalCommand("egg fox");  // a kind, but no room here
    EXPECT_TRUE(log.Has("eggs are laid in a room only"));
    // The room is checked before anything is stored, so a valid kind leaves no record either.
    EXPECT_EQ(Stored("foxData"), "<absent>");
}

TEST_F(DebugCommandsTest, UnlockingAndGiftsWriteTheirKeysAndStopAtTheLastToy) {
    DebugCommandsController::UnlockAllJumperItems("unlocktoys");
    EXPECT_EQ(Stored("SortedItemUnlocked0"), "1");
    EXPECT_EQ(Stored("SortedItemUnlocked23"), "1");
    // Keys 0 to 23 make 24 toys, and the level ends on that same count.
    EXPECT_EQ(PlayerDataManager::Instance().MinigameLevel(), 24);
    const std::string giftsBefore = Stored("GiftList");
    Commands().GiveAllGiftsCommand("gifts");  // at 24 already: nothing more
    EXPECT_EQ(Stored("GiftList"), giftsBefore);

    // Two toys short of the end, so the command has something to give: the level climbs from 22 to
    // 24 and the gift list changes.
    PlayerDataManager::Instance().SetMinigameLevel(22);
    Commands().GiveAllGiftsCommand("gifts");
    EXPECT_EQ(PlayerDataManager::Instance().MinigameLevel(), 24);
    EXPECT_NE(Stored("GiftList"), giftsBefore);
}

TEST_F(DebugCommandsTest, ShakersAreGivenForEveryKindAndLogged) {
    testing_support::LogLines log;
    Commands().GiveAllShakersCommand("shakers");
    EXPECT_TRUE(log.Has("Giving all shakers"));
    EXPECT_EQ(Stored("HasShaker_fox"), "1");
    // The loop over the kinds includes None, so that key is written like the others.
    EXPECT_EQ(Stored("HasShaker_None"), "1");
}

TEST(FPSLogTest, RatesAreColouredAgainstTheirThresholds) {
    struct Case {
        float value, average, low;
        const char* colour;
    };
    // Both limits are inclusive: a value equal to the average is green and one equal to the low
    // limit is yellow. With 50 and 30, 49.99 falls to yellow and 29.99 to red.
    for (const Case& c : {Case{50, 50, 30, "green"}, Case{49.99f, 50, 30, "yellow"}, Case{29.99f, 50, 30, "red"},
                          Case{10, 30, 10, "yellow"}, Case{30, 30, 10, "green"}}) {
        EXPECT_STREQ(FPSLog::SetLineColor(c.value, c.average, c.low), c.colour) << c.value;
    }
}

TEST(FPSLogTest, BlocksOfAHundredFramesKeepTheLastTenLows) {
    engine::Engine::Instance().Initialize({});
    FPSLog* log = AddFPSOverlay();
    ASSERT_NE(log, nullptr);
    // A second call finds the existing overlay and returns its log instead of making another.
    EXPECT_EQ(AddFPSOverlay(), log);
    EXPECT_NE(FPSDisplay::Compose(*log).find("1% low:   NaN"), std::string::npos);

    // The panel check switches the overlay only once EnableConsole has run. That call shows the
    // panel itself, so the next check hides it.
    log->CheckForPanelEnable();  // not armed yet
    EXPECT_FALSE(log->debugOverlay->ActiveSelf());
    log->EnableConsole();
    EXPECT_TRUE(log->debugOverlay->ActiveSelf());
    log->CheckForPanelEnable();
    EXPECT_FALSE(log->debugOverlay->ActiveSelf());

    // A block closes when the frame after its hundredth arrives, so 1000 frames give 9 lows and
    // the 1001st gives the tenth.
    for (int i = 0; i < 1000; ++i) log->Measure(static_cast<float>(i % 100));
    EXPECT_EQ(log->MinFpsRecord().size(), 9u);
    log->Measure(60.0f);
    ASSERT_EQ(log->MinFpsRecord().size(), 10u);
    // Every block holds the rates 0 to 99; its ten lowest add up to 45, and 45 / 10 = 4.5.
    EXPECT_FLOAT_EQ(log->MinFpsRecord().front(), 4.5f);  // the mean of 0..9
    // The frame above opened the eleventh block, and these 100 close it. The list was full at ten,
    // so it starts over with this one low.
    for (int i = 0; i < 100; ++i) log->Measure(60.0f);
    EXPECT_EQ(log->MinFpsRecord().size(), 1u);
    // One frame is in the running block at this point. If it survived the reset, the 100 frames
    // below would already close a block.
    log->ResetLog();
    EXPECT_TRUE(std::isnan(log->AvgFPS()));
    // The reset empties the running block too: the first low comes at the 101st frame again.
    for (int i = 0; i < 100; ++i) log->Measure(30.0f);
    EXPECT_TRUE(log->MinFpsRecord().empty());
    log->Measure(30.0f);
    EXPECT_EQ(log->MinFpsRecord().size(), 1u);

    // The memory in use, measured when the log was made, in kilobytes.
    EXPECT_GT(log->UsedMem(), 0);
    EXPECT_NE(FPSDisplay::Compose(*log).find("Used memory: " + std::to_string(log->UsedMem()) + "KB \n"),
              std::string::npos);

    // A second log (a scene that brings its own) goes; the first keeps counting.
    auto* second = engine::GameObject::Create("FPSLog2")->AddComponent<FPSLog>();
    // Removal takes effect in a frame, so one has to run before the result can be checked.
    engine::Engine::Instance().RunFrame();
    EXPECT_EQ(FPSLog::Instance(), log);
    (void)second;
    engine::Object::Destroy(&log->GetGameObject());
    engine::Engine::Instance().RunFrame();
    // Leaves later tests a newly initialized engine instead of the one used here.
    engine::Engine::Instance().Initialize({});
}

TEST(DebugBoxTest, CastsBoxesAndEdges) {
    using engine::Vector3;
    EXPECT_EQ(DebugBox::CastCenterOnCollision({1, 2, 3}, {0, 0, 0}, 5.0f), (Vector3{1, 2, 3}));
    // The direction is normalized first: with length 2 and distance 5, z becomes 3 + 5 = 8, not
    // 13. A zero direction leaves the origin where it is.
    EXPECT_EQ(DebugBox::CastCenterOnCollision({1, 2, 3}, {0, 0, 2}, 5.0f), (Vector3{1, 2, 8}));
    // The second argument holds half sizes, so the corners lie at plus or minus 1, 2 and 3 from
    // the centre.
    const DebugBox::Box box({0, 0, 0}, {1, 2, 3});
    EXPECT_EQ(box.BackTopLeft(), (Vector3{-1, 2, 3}));
    const std::size_t before = engine::DebugDraw::WorldLineCount();
    DebugBox::DrawBoxCastBox({0, 0, 0}, {1, 1, 1}, engine::Quaternion::Identity(), {1, 0, 0}, 3.0f,
                             engine::Color::Green());
    // The start and end boxes have 12 edges each, and 8 lines join their corners. The difference
    // is taken because other drawing may already have added lines.
    EXPECT_EQ(engine::DebugDraw::WorldLineCount() - before, 8u + 12u + 12u);
}

}  // namespace
}  // namespace data_layer_test
