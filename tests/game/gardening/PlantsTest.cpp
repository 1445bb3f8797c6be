/*
 * Takes a garden spot and its plant through growth, tools, harvest and reload, and checks the
 * state, the animations, the particles and the saved record against each other. Most tests save a
 * record with a kind, the seconds it needs and the seconds since planting, then make a spot and
 * call Initialize, which reads that record. A skeleton and event listeners are attached before
 * Initialize, since that call already starts animations. Time then passes in frames of a tenth of
 * a second. Tests that go through several cases destroy each spot before the next one uses the
 * same saved slot.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/gardening/plants/PlantData.h"
#include "tests/game/gardening/GardenFixture.h"

namespace {

using namespace garden_test;
using Gardening::Tools::GardeningToolData;
using Gardening::Tools::ToolType;

// Adds what the animation tests need to the shared garden fixture: a skeleton for the plant and a
// way to read what a track is playing.
class PlantsTest : public GardenTest {
protected:
    // Gives the spot's plant the garden's plant skeleton.
    static engine::SkeletonAnimation* DressPlant(GardeningSpot& spot) {
        // A child of the plant, so it is destroyed along with the spot and nothing has to be
        // cleaned up for it.
        engine::GameObject* visual = engine::GameObject::Create("PlantVisual", &spot.plant->GetTransform());
        auto* skeleton = visual->AddComponent<engine::SkeletonAnimation>();
        skeleton->SetSkeletonDataAsset("skeletons/plant");
        skeleton->Initialize(true);
        // Handed over only once the skeleton is initialised, so the plant finds an animation state
        // to play on. Call this before the spot's Initialize, or the first grow animation is
        // missed.
        spot.plant->skeletonAnimation = skeleton;
        return skeleton;
    }
    static std::string Playing(engine::SkeletonAnimation& skeleton, int track) {
        const auto entry = skeleton.GetAnimationState()->GetCurrent(track);
        // An empty track gives an empty name, so a comparison with an expected name fails with a
        // readable message and no null entry is followed.
        return entry != nullptr ? entry->GetAnimation()->Name() : "";
    }
};

TEST_F(PlantsTest, EachStageGrowsWithItsAnimationThenLoopsItsOwnAndAWateredPlantTakesTheWetOnes) {
    // seconds grown of 90, watered -> the grow animation, then what it settles in (a watered
    // sprout splashes once the sprout has grown)
    struct Case {
        double ago;
        bool watered;
        const char* grow;
        const char* loop;
    };
    // Where both names are the same, as in stage 2, nothing follows the grow animation and it
    // stays the current entry on its track.
    const std::vector<Case> cases = {{0, false, "grow_0", "stage_0"},
                                     {31, false, "grow_1", "stage_1"},
                                     {61, false, "grow_2", "grow_2"},
                                     {0, true, "grow_0", "double_appear_0"},
                                     {31, true, "double_grow_1", "double_stage_1"},
                                     {61, true, "double_grow_2", "double_grow_2"}};
    for (const Case& c : cases) {
        // Times ten, so 31 of 90 becomes 310 of 900, just past the first third at 300. The next
        // third is then far off, and the 1.6 s of frames below cannot change the stage.
        SavePlanted(0, GardeningPlantType::carrot, 900, c.ago * 10.0, c.watered);
        GardeningSpot* spot = MakeSpot();
        engine::SkeletonAnimation* skeleton = DressPlant(*spot);
        spot->Initialize();
        // Track 0 idles throughout while track 1 carries the growth. Both are set by Initialize
        // itself, before any frame.
        EXPECT_EQ(Playing(*skeleton, 0), "idle");
        EXPECT_EQ(Playing(*skeleton, 1), c.grow) << c.ago << (c.watered ? " watered" : "");
        EXPECT_TRUE(spot->plant->IsGrowing());
        // 1.6 s covers the longest case, 0.8 + 0.6 = 1.4 s.
        Frames(16);  // the grow animations last 0.8 s, a watered sprout's splash 0.6 s more
        EXPECT_FALSE(spot->plant->IsGrowing());
        EXPECT_EQ(Playing(*skeleton, 1), c.loop) << c.ago << (c.watered ? " watered" : "");
        // Destroyed at once and not at the end of a frame, so two spots never share slot 0.
        engine::Object::DestroyImmediate(&spot->GetGameObject());
    }
}

TEST_F(PlantsTest, TheCanSplashesThePlantWetAndATapOnAWateredGrownPlantKeepsItWet) {
    SavePlanted(0, GardeningPlantType::carrot, 900, 400);  // stage 1
    GardeningSpot* spot = MakeSpot();
    engine::SkeletonAnimation* skeleton = DressPlant(*spot);
    spot->Initialize();
    // 1.2 s lets the 0.8 s grow animation finish, so the splash below is not mixed up with it.
    Frames(12);
    ASSERT_TRUE(spot->plant->TryUseTool(GardeningToolData{ToolType::WateringCan}));
    EXPECT_EQ(Playing(*skeleton, 1), "double_appear_1");
    EXPECT_TRUE(spot->plant->IsGrowing());
    // One second is longer than the 0.6 s splash, so the wet loop of stage 1 has taken over.
    Frames(10);
    EXPECT_EQ(Playing(*skeleton, 1), "double_stage_1");
    // 400 s at the start, about 2 s of waiting and these 350 s make some 752 of 900: past 600,
    // where stage 2 begins, and short of ripe.
    Frames(3500);  // 350 s on: stage 2
    EXPECT_EQ(spot->plant->GrowthStage(), 2);
    Frames(12);
    Tap(*spot->plant);
    EXPECT_EQ(Playing(*skeleton, 1), "tap");
    // The tap takes over track 1, where the wet look was playing. It has to be held on track 2
    // meanwhile, or the plant would look dry for the length of the tap.
    EXPECT_EQ(Playing(*skeleton, 2), "double_stage_2");
}

TEST_F(PlantsTest, GrowthStageFollowsTheWallClockSincePlanting) {
    // seconds since planting of 120 required -> stage after Initialize
    const std::vector<std::pair<double, int>> cases = {{0, 0}, {39, 0}, {40, 1}, {50, 1}, {80, 2}, {-300, 0}};
    for (const auto& [ago, stage] : cases) {
        SavePlanted(0, GardeningPlantType::carrot, 120, ago);
        GardeningSpot* spot = MakeSpot();
        spot->Initialize();
        EXPECT_TRUE(spot->IsPlanted());
        EXPECT_EQ(spot->plant->GrowthStage(), stage) << ago << " s ago";
        EXPECT_FALSE(spot->plant->IsReadyToHarvest());
        engine::Object::DestroyImmediate(&spot->GetGameObject());
    }
}

TEST_F(PlantsTest, APlantGrownWhileAwayIsReadyOnItsFirstFrame) {
    // Ten seconds more than it needs, so the plant is fully grown when it is loaded.
    SavePlanted(0, GardeningPlantType::carrot, 120, 130);
    GardeningSpot* spot = MakeSpot();
    DressPlant(*spot);  // its grow animation still runs on the first frame
    int ready = 0;
    spot->plant->OnHarvestingReady += [&ready] { ++ready; };
    spot->Initialize();
    // The 80 particles are shared between three systems by whole-number division, so each one
    // emits 26.
    EXPECT_EQ(Emitted(PlantParticleType::Dirt), 80 / 3);
    // Initialize only sets the plant up. Being ready is announced in the first frame, which gives
    // listeners the chance to subscribe after it too.
    EXPECT_FALSE(spot->plant->IsReadyToHarvest());

    Frame();
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(spot->plant->IsReadyToHarvest());
    // Stages 0 to 2 are growth; 3 stands for fully grown.
    EXPECT_EQ(spot->plant->GrowthStage(), 3);
    EXPECT_EQ(Emitted(PlantParticleType::Star), GardeningPlant::STAR_EFFECT_PARTICLE_COUNT);
    EXPECT_TRUE(spot->plant->glowSprite->GetGameObject().ActiveSelf());
    EXPECT_TRUE(notification->GetGameObject().ActiveSelf());
    Frames(20);
    // Two more seconds bring no second call, so listeners may count on one per ripe plant.
    EXPECT_EQ(ready, 1);
}

TEST_F(PlantsTest, AClockSetBackGrowsOnFromNegativeTime) {
    // A negative time since planting puts the start 5 s ahead of the clock.
    SavePlanted(0, GardeningPlantType::carrot, 10, -5);
    GardeningSpot* spot = MakeSpot();
    spot->Initialize();
    EXPECT_EQ(spot->plant->GrowthStage(), 0);
    Frames(80);  // 8 s: 3 s grown of 10
    // -5 + 8 = 3 s. The tolerance is a little over one frame.
    EXPECT_NEAR(spot->plant->CurrentTime(), 3.0f, 0.11f);
    EXPECT_EQ(spot->plant->GrowthStage(), 0);
    Frames(80);
    // Now -5 + 16 = 11 s have passed, more than the 10 needed, so growth was only delayed and not
    // stopped.
    EXPECT_GE(spot->plant->GrowthStage(), 2);
}

TEST_F(PlantsTest, ARecordThatNeedsNoTimeCountsAsGrown) {
    // Progress as time divided by a requirement of 0 has no value, and -20 would turn it negative;
    // both must come out as 1.
    for (int required : {0, -20}) {
        SavePlanted(0, GardeningPlantType::carrot, required, 0);
        GardeningSpot* spot = MakeSpot();
        spot->Initialize();
        EXPECT_FLOAT_EQ(spot->plant->Progress(), 1.0f) << required;
        Frame();
        EXPECT_TRUE(spot->plant->IsReadyToHarvest()) << required;
        engine::Object::DestroyImmediate(&spot->GetGameObject());
    }
}

TEST_F(PlantsTest, ASavedTypeThatIsNoPlantKindReadsAsAnEmptySpotAndIsLogged) {
    // The record is valid JSON with a number that names no kind, so only the type can make it
    // fail.
    Wrenfield::SavedData::SetJSON("GardeningSpot_1", R"({"type":42,"secondsRequired":5,"holeScale":1.4})");
    engine::LogCapture log(engine::LogCapture::Quiet);
    GardeningSpot* spot = MakeSpot(1);
    spot->Initialize();
    EXPECT_FALSE(spot->IsPlanted());
    // The plant is switched off and the hole takes touches, as in a spot that was never planted,
    // so the child can plant there again.
    EXPECT_FALSE(spot->plant->IsEnabled());
    EXPECT_TRUE(spot->hole->IsInteractive());
    // The message names the record's key, which is what tells one bad spot from the others.
    EXPECT_TRUE(log.Mentions("GardeningSpot_1"));
}

TEST_F(PlantsTest, TheBeeLeavesThreeSecondsAndSavesTheWholeSeconds) {
    SavePlanted(0, GardeningPlantType::carrot, 300, 100.6);
    GardeningSpot* spot = MakeSpot();
    spot->Initialize();
    GardeningPlant& plant = *spot->plant;
    ASSERT_TRUE(plant.TryUseTool(GardeningToolData{ToolType::Bee}));
    // The new total is the time already grown plus three: 100.6 + 3 = 103.6.
    EXPECT_NEAR(plant.TotalTimeInSeconds(), 103.6f, 0.01f);
    PlantSpotSaveData saved = GardeningDataManager::LoadGardeningSpot(0);
    // The record holds whole seconds, so 103.6 is cut to 103, and a reload finds the plant
    // slightly nearer its end.
    EXPECT_EQ(saved.secondsRequired, 103);
    EXPECT_TRUE(saved.isSpedUp);

    // A second bee and a second watering change nothing.
    EXPECT_FALSE(plant.TryUseTool(GardeningToolData{ToolType::Bee}));
    EXPECT_NEAR(plant.TotalTimeInSeconds(), 103.6f, 0.01f);
    // Watering is tracked apart from the bee, so a plant that was sped up can still be watered
    // once.
    ASSERT_TRUE(plant.TryUseTool(GardeningToolData{ToolType::WateringCan}));
    EXPECT_TRUE(GardeningDataManager::LoadGardeningSpot(0).isDouble);
    const std::string before = Wrenfield::SavedData::GetJSON("GardeningSpot_0");
    EXPECT_FALSE(plant.TryUseTool(GardeningToolData{ToolType::WateringCan}));
    // Compares the whole saved text, so a refused tool may not alter any field of the record.
    EXPECT_EQ(Wrenfield::SavedData::GetJSON("GardeningSpot_0"), before);
}

TEST_F(PlantsTest, TheBeeOnAnAlmostGrownPlantOnlyMarksIt) {
    // Only 1.5 s are left. Setting the total to 298.5 + 3 = 301.5 would make the plant slower, so
    // the bee leaves the 300 alone and only marks it as sped up.
    SavePlanted(0, GardeningPlantType::carrot, 300, 298.5);
    GardeningSpot* spot = MakeSpot();
    spot->Initialize();
    ASSERT_TRUE(spot->plant->TryUseTool(GardeningToolData{ToolType::Bee}));
    EXPECT_FLOAT_EQ(spot->plant->TotalTimeInSeconds(), 300.0f);
    EXPECT_EQ(GardeningDataManager::LoadGardeningSpot(0).secondsRequired, 300);
    EXPECT_TRUE(GardeningDataManager::LoadGardeningSpot(0).isSpedUp);
}

TEST_F(PlantsTest, DuringTheTutorialAnUnwateredPlantStopsAtNinetyFivePercent) {
    GardeningDataManager::SetIsGardeningTutorialFinished(false);
    // One plant is long past its 120 s and one is halfway, so the limit is tested both on loading
    // and while growing.
    for (double ago : {500.0, 60.0}) {
        SavePlanted(0, GardeningPlantType::carrot, 120, ago);
        GardeningSpot* spot = MakeSpot();
        spot->Initialize();
        // 90 s take the second plant from 60 to 150 s, well past its end if nothing held it at 95
        // percent, which is 114 s.
        Frames(900);
        EXPECT_NEAR(spot->plant->Progress(), GardeningPlant::TUTORIAL_MAX_PROGRESS, 0.005f) << ago;
        EXPECT_EQ(spot->plant->GrowthStage(), 2);
        EXPECT_FALSE(spot->plant->IsReadyToHarvest());
        // A tap on the held plant must not count as a harvest, so the spot is still planted
        // afterwards.
        Tap(*spot->plant);
        Frames(10);
        EXPECT_TRUE(spot->IsPlanted());
        engine::Object::DestroyImmediate(&spot->GetGameObject());
    }
    // Once the tutorial's tool is used it grows on to the end.
    GardeningTutorialController::SetIsToolUsed(true);
    SavePlanted(0, GardeningPlantType::carrot, 120, 500);
    GardeningSpot* spot = MakeSpot();
    spot->Initialize();
    Frame();
    EXPECT_TRUE(spot->plant->IsReadyToHarvest());
}

// The tutorial's seed comes up nearly grown and waits for the watering can, so the child
// waits only the last twentieth of its time (30 s of the carrot's 600), not all of it; the
// saved start says the same, so a reload finds it as far.
TEST_F(PlantsTest, DuringTheTutorialASeedComesUpNearlyGrownAndIsRipeSoonAfterWatering) {
    GardeningDataManager::SetIsGardeningTutorialFinished(false);
    Gardening::Plants::PlantData carrot;
    carrot.type = GardeningPlantType::carrot;
    carrot.growTime = 600;
    GardeningSpot* spot = MakeSpot();
    // No record was saved, so the spot starts empty, which is the state SeedPlanted is used from
    // here.
    spot->Initialize();
    spot->SeedPlanted(carrot);
    Frames(2);
    EXPECT_NEAR(spot->plant->Progress(), GardeningPlant::TUTORIAL_MAX_PROGRESS, 0.005f);
    // 95 percent of 600 s is 570 s. The saved start is moved back by that much, so the stored time
    // agrees with the plant on screen.
    EXPECT_NEAR(GardeningDataManager::LoadGardeningSpot(0).ElapsedSeconds(), 570.0, 1.0);
    ASSERT_TRUE(spot->plant->TryUseTool(GardeningToolData{ToolType::WateringCan}));
    GardeningTutorialController::SetIsToolUsed(true);
    // 28 s is short of the 30 s left, and the 4 s below go past it. Together they pin down the
    // wait after watering from both sides.
    Frames(280);
    EXPECT_FALSE(spot->plant->IsReadyToHarvest());
    Frames(40);
    EXPECT_TRUE(spot->plant->IsReadyToHarvest());

    // Outside the tutorial a seed takes its whole time.
    GardeningDataManager::SetIsGardeningTutorialFinished(true);
    // A second slot, so this seed does not meet the record of the plant that is still standing in
    // the first.
    GardeningSpot* later = MakeSpot(1);
    later->Initialize();
    later->SeedPlanted(carrot);
    Frames(2);
    EXPECT_LT(later->plant->Progress(), 0.01f);
}

TEST_F(PlantsTest, HarvestingEmptiesAndSavesTheSpot) {
    SavePlanted(0, GardeningPlantType::tomato, 60, 100, /*isDouble=*/true);
    GardeningSpot* spot = MakeSpot();
    PlantSpotSaveData harvested;
    int started = 0;
    // Copies the record it is given, since the spot's own is emptied by the harvest and could not
    // be compared later.
    spot->plant->OnHarvestingStarted += [&](const PlantSpotSaveData& data, engine::Vector3) {
        harvested = data;
        ++started;
    };
    spot->Initialize();
    Frames(10);  // ready, and the grow animation is over
    Tap(*spot->plant);
    // The event comes within the tap itself, with the kind and the doubling still in its data.
    EXPECT_EQ(started, 1);
    EXPECT_EQ(harvested.type, GardeningPlantType::tomato);
    EXPECT_TRUE(harvested.isDouble);
    Tap(*spot->plant);  // while the harvest animation runs: no second harvest
    EXPECT_EQ(started, 1);
    // The spot becomes empty and usable only when the harvest has played out; one second is enough
    // for that.
    Frames(10);
    EXPECT_FALSE(spot->IsPlanted());
    EXPECT_TRUE(spot->hole->IsInteractive());
    const PlantSpotSaveData saved = GardeningDataManager::LoadGardeningSpot(0);
    EXPECT_EQ(saved.type, GardeningPlantType::none);
    EXPECT_FLOAT_EQ(saved.holeScale, 1.0f);
}

TEST_F(PlantsTest, AGardenClosedDuringTheHarvestKeepsTheSpotEmpty) {
    SavePlanted(0, GardeningPlantType::corn, 60, 100);
    GardeningSpot* spot = MakeSpot();
    spot->Initialize();
    Frames(10);
    Tap(*spot->plant);  // the fruit is counted as it is picked
    // No frame runs after the tap, so the harvest animation never gets to its end. The spot must
    // still be saved as empty, or a reload would offer the same fruit again.
    engine::Object::DestroyImmediate(&spot->GetGameObject());
    EXPECT_EQ(GardeningDataManager::LoadGardeningSpot(0).type, GardeningPlantType::none);
}

TEST_F(PlantsTest, ParticlesSpreadOverAnEntrysSystemsAndRefuseWhatTheyCannotEmit) {
    particles->EmitParticles(PlantParticleType::Dirt, {1, 1, 0}, 80);
    // 80 / 3 = 26 for each system; the two left over are not emitted.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Emitted(PlantParticleType::Dirt, i), 26);

    // Captured from here on, so the messages checked below come from the refused calls and not
    // from the emission above.
    engine::LogCapture log(engine::LogCapture::Quiet);
    particles->EmitParticles(PlantParticleType::Star, {}, 0);
    particles->EmitHarvestParticles(GardeningPlantType::carrot, {}, -1);
    EXPECT_EQ(Emitted(PlantParticleType::Star), 0);
    EXPECT_TRUE(log.Mentions("trying to emit <= 0 particles!"));
    // No entry for the carrot's pieces, and an entry without systems: warnings, nothing emitted.
    particles->EmitHarvestParticles(GardeningPlantType::carrot, {}, 6);
    particles->PlayParticles(PlantParticleType::Puff, {});
    EXPECT_TRUE(log.Mentions("no entry for Carrot"));
    EXPECT_TRUE(log.Mentions("Puff has no particle systems"));
}

TEST_F(PlantsTest, TheCatalogueStartsWithTheFreeCarrotAndGivesEveryKindItsOwnLook) {
    const auto& dataset = Gardening::Plants::PlantsDataset::Default();
    ASSERT_EQ(dataset.plantDataArray.size(), 12u);
    const auto& first = dataset.plantDataArray.front();
    EXPECT_EQ(first.type, GardeningPlantType::carrot);
    EXPECT_EQ(first.tier, 0);
    EXPECT_EQ(first.LockType(), LockType::Unlocked);
    // Each look is stored as JSON text, so twelve different entries in the set mean that no two
    // plants share one.
    std::set<std::string> looks;
    for (const auto& plant : dataset.plantDataArray) {
        EXPECT_GE(plant.tier, 0);
        EXPECT_LE(plant.tier, 3);
        looks.insert(plant.plantSprite.ToJson().dump());
        // A fresh record takes over the growing time as it is and starts with neither the bee nor
        // the can used.
        const PlantSpotSaveData record = plant.GenerateSaveData();
        EXPECT_EQ(record.secondsRequired, plant.growTime);
        EXPECT_FALSE(record.isDouble || record.isSpedUp);
    }
    EXPECT_EQ(looks.size(), 12u);

    // Entries that name no kind are left out with an error; a missing look is logged by name.
    engine::LogCapture log(engine::LogCapture::Quiet);
    const auto parsed = Gardening::Plants::PlantsDataset::FromJson(
        nlohmann::json::parse(R"({"plantDataArray":[{"type":"mango"},{"type":"corn","growTime":5}]})"));
    // Guards the access below, and shows that one unknown kind does not stop the entries after it
    // from being read.
    ASSERT_EQ(parsed.plantDataArray.size(), 1u);
    EXPECT_EQ(parsed.plantDataArray[0].growTime, 5);
    EXPECT_TRUE(log.Mentions("plant entry 0 names no plant kind"));
    EXPECT_TRUE(log.Mentions("corn seed"));
}

}  // namespace
