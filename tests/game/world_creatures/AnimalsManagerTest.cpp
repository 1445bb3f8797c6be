/*
 * Covers the manager that makes, places, moves and removes the room's creatures. Spawning starts
 * from saved records and places, so tests write those first, call the manager, and then look the
 * creature up by kind or read the stored text. The manager works together with the balancer's room
 * list, the bed seats and the skins, and several cases check that these change along with the
 * creature. Gradual work, such as clearing an area or the replacement round, goes on over frames
 * of 0.1 s.
 */
#include "game/world/creatures/AnimalsManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "engine/resources/Resources.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/SavedDataHelper.h"
#include "game/toys/base/ToyBase.h"
#include "sdk/ads/AdServices.h"
#include "tests/game/world_creatures/CreatureRoomFixture.h"

namespace creature_room {
namespace {

using Wrenfield::SavedData;

class AnimalsManagerTest : public CreatureRoomTest {};

TEST_F(AnimalsManagerTest, OnlyANewPlayersFirstStartMakesTheStrawberryEgg) {
    // The first call uses id 0 and raises the stored counter to 1. If the second call made another
    // egg, both the count and the counter would show it.
    animals->InitFirstAnimal();
    const AnimalData* record = AnimalDataManager::Instance().GetAnimalData(BabyTypes::strawberry);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->LifeType, BabyLifeTypes::Egg);
    EXPECT_EQ(record->SpawnId, 0);
    EXPECT_EQ(Stored("AnimalId"), "1");
    animals->InitFirstAnimal();
    EXPECT_EQ(AnimalDataManager::Instance().GetAnimalsCountTotal(), 1);
    EXPECT_EQ(Stored("AnimalId"), "1");
}

TEST_F(AnimalsManagerTest, ShopEggsCountOnAndSpecialEggsTakeTheirKindsId) {
    // The counter runs 3 for fox, 4 for panda, and 5 is stored. The special egg for star takes 6
    // and leaves the counter at 5, so the next shop egg would still get 5.
    PlayerDataManager::Instance().SetGlobalAnimalId(3);
    animals->SpawnNewAnimal(BabyTypes::fox, false, CameraMoveTypesOnSpawn::Instant, BabyLifeTypes::Egg);
    animals->SpawnNewAnimal(BabyTypes::panda, false, CameraMoveTypesOnSpawn::None, BabyLifeTypes::Egg);
    EXPECT_EQ(AnimalDataManager::Instance().GetAnimalData(BabyTypes::fox)->SpawnId, 3);
    EXPECT_EQ(AnimalDataManager::Instance().GetAnimalData(BabyTypes::panda)->SpawnId, 4);
    EXPECT_EQ(Stored("AnimalId"), "5");

    animals->SpawnNewAnimal(BabyTypes::star, true, CameraMoveTypesOnSpawn::Animated, BabyLifeTypes::Egg);
    EXPECT_EQ(AnimalDataManager::Instance().GetAnimalData(BabyTypes::star)->SpawnId, 6);
    EXPECT_EQ(Stored("AnimalId"), "5");
    EXPECT_EQ(EffectsMade()["StarParticles"], 1);
}

// Rewarded ads are off in tests (no configuration): the no-ads tables count. A special kind
// missing from the no-ads list takes its normal special time, with one warning.
TEST_F(AnimalsManagerTest, HatchTimesWithoutRewardedAds) {
    ASSERT_FALSE(Wrenfield::AdServices::RewardedAdsEnabled());
    animals->eggSpawnTimes.eggHatchTimes = {10, 20};
    // The id is the index into this table: id 1 gives 25, while id 2 lies past the end and falls
    // back to 172800. Special times are looked up by kind instead, so dream with id 0 takes 150
    // from the no-ads list and not 15 from here.
    animals->eggSpawnTimes.eggHatchTimesNoAds = {15, 25};
    SpecialEggSpawnTimesData special;
    special.specialEggsTime = {{BabyTypes::dream, 100.0f}, {BabyTypes::pearl, 200.0f}};
    special.noAdsSpecialEggsTime = {{BabyTypes::dream, 150.0f}};
    animals->specialEggSpawnTimes = special;
    EXPECT_EQ(animals->GetHatchTime(BabyTypes::fox, 1), 25.0f);
    EXPECT_EQ(animals->GetHatchTime(BabyTypes::fox, 2), 172800.0f);
    EXPECT_EQ(animals->GetHatchTime(BabyTypes::dream, 0), 150.0f);
    EXPECT_EQ(animals->GetHatchTime(BabyTypes::pearl, 0), 200.0f);
    EXPECT_EQ(animals->GetHatchTime(BabyTypes::pearl, 0), 200.0f);
    int warnings = 0;
    for (const auto& entry : log_.Entries()) {
        if (entry.type == engine::LogType::Warning && entry.text.find("pearl") != std::string::npos) ++warnings;
    }
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(animals->IsEggSpecialHatchTime(BabyTypes::pearl));
    EXPECT_FALSE(animals->IsEggSpecialHatchTime(BabyTypes::fox));
}

TEST_F(AnimalsManagerTest, AnEggGoesToTheFirstFreeSpot) {
    animals->eggPositions.positions = {-3.0f, 4.0f, 8.0f};
    // No creature is spawned here: a spot counts as taken because of the saved places. The newborn
    // at -2.5 blocks -3, the eggs at 4.2 and 7.5 block 4 and 8, and with nothing left the answer
    // is 0, which is not one of the spots.
    AddRecord(BabyTypes::fox, BabyLifeTypes::Newborn);
    AnimalDataManager::Instance().SaveAnimalPosition(BabyTypes::fox, {-2.5f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(animals->GetEggXPos(), 4.0f);
    AddRecord(BabyTypes::moon, BabyLifeTypes::Egg);
    AnimalDataManager::Instance().SaveAnimalPosition(BabyTypes::moon, {4.2f, 0.0f, 0.0f});
    AddRecord(BabyTypes::panda, BabyLifeTypes::Egg);
    AnimalDataManager::Instance().SaveAnimalPosition(BabyTypes::panda, {7.5f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(animals->GetEggXPos(), 0.0f);
}

// Saved places of adults, with L 7 and R 25: outside the room an adult takes slot 1 (placed
// one unit higher, its first state puts it on the floor); at the right bound it stays 1
// inside; depth is kept within -4..0.
TEST_F(AnimalsManagerTest, AdultsArePlacedFromTheirSavedPlaces) {
    struct Case {
        BabyTypes kind;
        engine::Vector3 saved;
        engine::Vector3 placed;
    };
    // Slot 1 lies one forty-first of the room's width, 7 + 25 = 32, to the right of the left
    // bound: 0.78 - 7 = -6.22.
    const float slot = 32.0f / 41.0f - 7.0f;
    for (const Case& c : {Case{BabyTypes::fox, {30.0f, 0.0f, -1.0f}, {slot, RoomBase::GetYFromZ(-1.0f), -1.0f}},
                          Case{BabyTypes::moon, {25.0f, 0.0f, -2.0f}, {24.0f, RoomBase::GetYFromZ(-2.0f), -2.0f}},
                          Case{BabyTypes::panda, {3.0f, 0.0f, 0.7f}, {3.0f, 0.0f, 0.0f}}}) {
        AddRecord(c.kind);
        AnimalDataManager::Instance().SaveAnimalPosition(c.kind, c.saved);
        // Puts each case back to slot 1. The order is 2 after each spawn, so an adult that keeps
        // its saved place uses up a number as well.
        animals->ResetSpawnedAnimalOrder();
        animals->SpawnExistingAnimal(c.kind, false, true, 0.0f);
        AnimalBehaviour* adult = animals->FindAnimalByType(c.kind);
        ASSERT_NE(adult, nullptr) << EnumName(c.kind);
        const engine::Vector3 at = adult->GetTransform().Position();
        EXPECT_NEAR(at.x, c.placed.x, 1e-4f) << EnumName(c.kind);
        EXPECT_NEAR(at.y, c.placed.y, 1e-4f) << EnumName(c.kind);
        EXPECT_NEAR(at.z, c.placed.z, 1e-4f) << EnumName(c.kind);
        EXPECT_EQ(animals->SpawnedAnimalOrder(), 2);
    }
    EXPECT_NEAR(slot, -6.22f, 0.01f);
}

TEST_F(AnimalsManagerTest, AdultsTheRoomDoesNotListOrWithoutRecordsAreNotMade) {
    // Moon has a record but is not listed; cupid is forced past the list but has no record. The
    // order staying at 1 after moon shows that a refused adult uses up no slot.
    AnimalBalancer::Instance().animalsInRoom = {BabyTypes::fox};
    AddRecord(BabyTypes::moon);
    animals->SpawnExistingAnimal(BabyTypes::moon, false, true, 0.0f);
    EXPECT_EQ(animals->FindAnimalByType(BabyTypes::moon), nullptr);
    EXPECT_EQ(animals->SpawnedAnimalOrder(), 1);

    animals->SpawnExistingAnimal(BabyTypes::cupid, true, true, 0.0f);  // forced, but nothing to hand over
    EXPECT_EQ(animals->FindAnimalByType(BabyTypes::cupid), nullptr);
    EXPECT_TRUE(log_.ContainsFragment(engine::LogType::Warning, "cupid has no record"));
    EXPECT_FALSE(animals->SpawnExistingAnimal(BabyTypes::cupid, {0.0f, 0.0f, 0.0f}));
}

TEST_F(AnimalsManagerTest, SavingPositionsWritesTwoDecimalsAndTheRoom) {
    // As a float, 2.345 lies slightly above that value, so it rounds up to 2.35; -1.50 shows that
    // the decimals are padded.
    AddAdult(BabyTypes::fox, {2.345f, 0.0f, -1.5f});
    animals->SaveAllAnimalPositions();
    EXPECT_EQ(Stored("foxx"), "2.35");
    EXPECT_EQ(Stored("foxz"), "-1.50");
    EXPECT_EQ(Stored("foxRoomID"), "0");
}

TEST_F(AnimalsManagerTest, OfflineTrashIsOnePiecePerAdultPerFiveMinutesCapped) {
    struct Case {
        int adults;
        std::optional<int> secondsAway;  // none: the save has no "LastTime" (the minimum date)
        int pieces;
    };
    const BabyTypes kinds[] = {BabyTypes::fox,  BabyTypes::moon,   BabyTypes::panda,   BabyTypes::star,
                               BabyTypes::dj,   BabyTypes::clown,  BabyTypes::mouse,   BabyTypes::fairy,
                               BabyTypes::goth, BabyTypes::alien,  BabyTypes::unicorn, BabyTypes::pearl};
    // Eleven adults and a save without a last time: years of five-minute periods times
    // eleven must not wrap below the cap. A clock set back gives no trash, never less.
    for (const Case& c : {Case{3, 1000, 9}, Case{1, 36000, 5}, Case{1, 299, 0}, Case{11, std::nullopt, 19},
                          Case{12, std::nullopt, 20}, Case{2, -3600, 0}}) {
        // Adults left from the previous case would be counted in this one.
        for (auto& adult : animals->Animals) engine::Object::DestroyImmediate(&adult->GetGameObject());
        animals->Animals.clear();
        for (int i = 0; i < c.adults; ++i) AddAdult(kinds[i], {0.0f, 0.0f, 0.0f});
        // The seconds away are subtracted from now, so -3600 puts the last time an hour into the
        // future.
        PlayerDataManager::Instance().SetLastTime(c.secondsAway ? engine::Clock::Now().AddSeconds(-*c.secondsAway)
                                                                : engine::DateTime::MinValue());
        EXPECT_EQ(animals->GetTrashCount(), c.pieces)
            << c.adults << " adults, " << (c.secondsAway ? std::to_string(*c.secondsAway) : "no last time") << " s";
    }
}

TEST_F(AnimalsManagerTest, UnloadingKeepsTheListedSkinsOnceAndEmptiesTheList) {
    engine::Resources::SetRoot({});  // the game's creature skeleton
    AnimalBehaviour* farmer = AddAdult(BabyTypes::farmer, {0.0f, 0.0f, 0.0f});
    AnimalBehaviour* princess = AddAdult(BabyTypes::princess, {2.0f, 0.0f, 0.0f});
    auto& skins = AnimalSkinsManager::instance();
    for (AnimalBehaviour* adult : {farmer, princess}) {
        auto* skeleton = adult->GetGameObject().AddComponent<engine::SkeletonAnimation>();
        skeleton->SetSkeletonDataAsset("skeletons/creature");
        skins.SetCustomSkin(adult->AnimalType(), *skeleton, "room", true);
    }
    // Without this check, a skin that was not made at all would pass for one that was unloaded.
    ASSERT_TRUE(skins.GetCustomSkin(BabyTypes::princess));
    animals->SetAnimalToKeepLoaded(BabyTypes::farmer);
    animals->SetAnimalToKeepLoaded(BabyTypes::farmer);
    EXPECT_EQ(animals->AnimalsToKeepLoaded().size(), 1u);
    // The keep list serves one unload: farmer's skin stays, princess's goes, and the list is empty
    // afterwards, so a kind has to be named again before the next one.
    animals->UnloadAnimalAssets();
    EXPECT_TRUE(skins.GetCustomSkin(BabyTypes::farmer));
    EXPECT_FALSE(skins.GetCustomSkin(BabyTypes::princess));
    EXPECT_TRUE(animals->AnimalsToKeepLoaded().empty());
}

// --- relocation -------------------------------------------------------------------------

TEST_F(AnimalsManagerTest, BringingOnScreenACreatureAsleepInTheOtherRoomWakesAndListsIt) {
    AddRecord(BabyTypes::pearl);
    AnimalDataManager::Instance().SetAnimalRoomID(BabyTypes::pearl, RoomID::Second);
    BedData& shell = *BedDataManager::Instance().GetBedData(BedType::Shell);
    shell.Seats[0] = {BabyTypes::pearl, true, false, "2026-12-20T08:00:00.0000000Z", "2026-12-20T12:00:00.0000000Z"};
    // Builds the lists while pearl's record names the other room, so it starts out unlisted and
    // the move has to add it.
    AnimalBalancer::Instance().FirstTimeAnimalsInit();
    ASSERT_FALSE(AnimalBalancer::Instance().IsAnimalInRoom(BabyTypes::pearl));
    // The landing point takes its x from the camera, here 3, while y is the floor height at depth
    // -1 plus 3.
    camera->GetTransform().SetPosition({3.0f, 2.0f, -10.0f});

    ASSERT_TRUE(animals->MoveAnimalOnscreen(BabyTypes::pearl, true));
    EXPECT_FALSE(shell.Seats[0].IsActive);
    EXPECT_EQ(shell.Seats[0].SleepEndTime, SavedDataHelper::DateToString(engine::Clock::Now()));
    AnimalBehaviour* pearl = animals->FindAnimalByType(BabyTypes::pearl);
    ASSERT_NE(pearl, nullptr);
    const engine::Vector3 at = pearl->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 3.0f);
    EXPECT_FLOAT_EQ(at.y, RoomBase::GetYFromZ(-1.0f) + 3.0f);
    EXPECT_FLOAT_EQ(at.z, -1.0f);
    EXPECT_EQ(pearl->State(), AnimalState::Teleported);
    EXPECT_EQ(EffectsMade()["StarParticles"], 1);
    EXPECT_TRUE(AnimalBalancer::Instance().IsAnimalInRoom(BabyTypes::pearl));
    EXPECT_TRUE(SavedData::HasKey("ShellData"));
}

TEST_F(AnimalsManagerTest, ACreatureInAToyThatRefusesStaysWhereItIs) {
    AnimalBehaviour* fox = AddAdult(BabyTypes::fox, {12.0f, 0.0f, -1.0f});
    auto* toy = engine::GameObject::Create("Toy")->AddComponent<ToyBase>();
    // This flag makes CanBeTeleported false, and the move then has to fail as a whole: no new
    // position, and the creature still in the toy.
    toy->animalCanBeTeleportedOut = false;
    fox->UseToy(toy);
    EXPECT_FALSE(fox->CanBeTeleported());
    EXPECT_FALSE(animals->MoveAnimalOnscreen(BabyTypes::fox, true));
    EXPECT_FLOAT_EQ(fox->GetTransform().Position().x, 12.0f);
    EXPECT_EQ(fox->State(), AnimalState::InToy);
}

TEST_F(AnimalsManagerTest, ClearingAnAreaMovesAllButTheExcludedOut) {
    AnimalBehaviour* left = AddAdult(BabyTypes::fox, {-1.5f, 0.0f, -2.0f});
    AnimalBehaviour* right = AddAdult(BabyTypes::moon, {1.9f, 0.0f, -2.0f});
    AnimalBehaviour* kept = AddAdult(BabyTypes::panda, {0.0f, 0.0f, -2.0f});
    AnimalBehaviour* outside = AddAdult(BabyTypes::cupid, {2.0f, 0.0f, -2.0f});  // on the edge: not inside
    // A moved creature lands 2 beyond the edge nearer to it: -1.5 goes to -2 - 2 = -4, and 1.9
    // goes to 2 + 2 = 4. Depth -1 instead of -2 tells the moved ones from the rest. With true as
    // the last argument they have all moved when the call returns.
    animals->RemoveBabiesFromArea(-2.0f, 2.0f, {BabyTypes::panda}, true);
    for (AnimalBehaviour* moved : {left, right}) {
        EXPECT_FLOAT_EQ(moved->GetTransform().Position().z, -1.0f);
        EXPECT_EQ(moved->State(), AnimalState::Teleported);
    }
    EXPECT_FLOAT_EQ(left->GetTransform().Position().x, -4.0f);  // nearer the left edge
    EXPECT_FLOAT_EQ(right->GetTransform().Position().x, 4.0f);
    EXPECT_FLOAT_EQ(kept->GetTransform().Position().z, -2.0f);
    EXPECT_FLOAT_EQ(outside->GetTransform().Position().x, 2.0f);
    EXPECT_EQ(EffectsMade()["DisappearParticles"], 2);
}

// The nearer side is used unless it lies within 2 of the room's edge: then the other one.
TEST_F(AnimalsManagerTest, AClearedCreatureGoesToTheNearerValidSide) {
    AnimalBehaviour* fox = AddAdult(BabyTypes::fox, {-4.0f, 0.0f, -2.0f});
    // At -4 the creature is 0.5 from the left edge, so the left side comes first: -4.5 - 2 = -6.5
    // lies below the limit of -5, and the right side gives 0 + 2 = 2. In the second call the right
    // side gives 24, beyond 25 - 2 = 23, so neither is valid and the nearer one stands.
    EXPECT_FLOAT_EQ(animals->ClearedX(*fox, -4.5f, 0.0f), 2.0f);  // -6.5 is beyond 2 - 7
    EXPECT_FLOAT_EQ(animals->ClearedX(*fox, -4.5f, 22.0f), -6.5f);  // both invalid: the nearer
}

TEST_F(AnimalsManagerTest, AGradualClearingSkipsCreaturesDestroyedMeanwhile) {
    AddAdult(BabyTypes::fox, {-1.0f, 0.0f, -2.0f});
    AnimalBehaviour* gone = AddAdult(BabyTypes::moon, {0.5f, 0.0f, -2.0f});
    AnimalBehaviour* last = AddAdult(BabyTypes::panda, {1.0f, 0.0f, -2.0f});
    // With false, fox moves within the call and the others wait for later frames, so a creature
    // can disappear before its turn. That turn has to be passed over without touching the
    // destroyed creature, and panda behind it must still be moved.
    animals->RemoveBabiesFromArea(-2.0f, 2.0f, {}, false);
    EXPECT_FLOAT_EQ(animals->FindAnimalByType(BabyTypes::fox)->GetTransform().Position().z, -1.0f);
    EXPECT_FLOAT_EQ(gone->GetTransform().Position().z, -2.0f);  // waits its turn
    engine::Object::DestroyImmediate(&gone->GetGameObject());
    Frames(3);
    EXPECT_FLOAT_EQ(last->GetTransform().Position().z, -1.0f);
}

TEST_F(AnimalsManagerTest, DespawningNeedsAnAdult) {
    EXPECT_FALSE(animals->DespawnAnimal(BabyTypes::fox));
    AddAdult(BabyTypes::fox, {0.0f, 0.0f, 0.0f});
    // No frame runs after this call, so the lookup and the list must reflect the removal as soon
    // as it returns.
    EXPECT_TRUE(animals->DespawnAnimal(BabyTypes::fox));
    EXPECT_EQ(animals->FindAnimalByType(BabyTypes::fox), nullptr);
    EXPECT_TRUE(animals->Animals.empty());
}

// Every two minutes one room creature out of view gives its place to one outside the room;
// with every room creature in view nothing changes.
TEST_F(AnimalsManagerTest, TheReplacementRoundSwapsOnlyUnseenCreatures) {
    AnimalBehaviour* fox = AddAdult(BabyTypes::fox, {1.0f, 0.0f, -1.0f});
    AddAdult(BabyTypes::moon, {-2.0f, 0.0f, -1.0f});
    AddRecord(BabyTypes::panda);
    AnimalBalancer& balancer = AnimalBalancer::Instance();
    balancer.AvailableAnimals = {BabyTypes::fox, BabyTypes::moon, BabyTypes::panda};
    balancer.animalsInRoom = {BabyTypes::fox, BabyTypes::moon};
    balancer.MaxAllowedAnimals = 2;  // a full room swaps
    animals->TryBeginAnimalReplacement();
    // 1200 frames of 0.1 s are the two minutes; one more makes sure that the first round has run.
    Frames(1201);
    EXPECT_EQ(animals->FindAnimalByType(BabyTypes::panda), nullptr);
    EXPECT_EQ(balancer.AnimalsInRoom(), (std::vector<BabyTypes>{BabyTypes::fox, BabyTypes::moon}));

    fox->GetTransform().SetPosition({15.0f, 0.0f, -1.0f});  // out of view
    // Panda takes over both the place and the list index of fox: x = 15 and first in the list. The
    // fox pointer must not be used after this round.
    Frames(1200);
    EXPECT_EQ(animals->FindAnimalByType(BabyTypes::fox), nullptr);
    ASSERT_NE(animals->FindAnimalByType(BabyTypes::panda), nullptr);
    EXPECT_FLOAT_EQ(animals->FindAnimalByType(BabyTypes::panda)->GetTransform().Position().x, 15.0f);
    EXPECT_EQ(balancer.AnimalsInRoom(), (std::vector<BabyTypes>{BabyTypes::panda, BabyTypes::moon}));
    animals->StopAnimalReplacement();
}

// Party riders are kinds with no creature in the room, each drawn once; they are not the
// room's adults.
TEST_F(AnimalsManagerTest, TemporaryCreaturesAreUnusedKindsOutsideTheList) {
    // This takes 38 of the 40 kinds, so the draw can only give the two left, in either order,
    // which is why sets are compared. Afterwards no unused kind is left: riders count as used,
    // though they are missing from the adult count and the active skins.
    for (int value = 1; value <= 38; ++value) AddAdult(static_cast<BabyTypes>(value), {0.0f, 0.0f, -1.0f});
    AnimalBehaviour* first = animals->SpawnFakeAnimal({30.0f, 0.0f, -1.0f});
    AnimalBehaviour* second = animals->SpawnFakeAnimal({2.0f, 0.0f, -1.0f});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const std::set<BabyTypes> drawn{first->AnimalType(), second->AnimalType()};
    EXPECT_EQ(drawn, (std::set<BabyTypes>{BabyTypes::quartzy, BabyTypes::nimbo}));
    EXPECT_TRUE(first->IsFake);
    EXPECT_NEAR(first->GetTransform().Position().x, 32.0f / 41.0f - 7.0f, 1e-4f);  // outside: the slot
    EXPECT_EQ(animals->SpawnedAnimalCount(), 38);
    EXPECT_EQ(animals->GetUnusedBabyType(), BabyTypes::None);
    EXPECT_TRUE(animals->IsSkinActive("fox"));
    EXPECT_FALSE(animals->IsSkinActive("nimbo"));
    animals->RemoveFakeBaby(*first);
    // A frame passes so that a removal put off to its end would show in the count too.
    Frame();
    EXPECT_EQ(animals->SpawnedAnimalCount(), 38);
}

}  // namespace
}  // namespace creature_room
