/*
 * Checks whom the balancer lists for a room, who stays behind and who gives way when places run
 * out. The cases set up records, bed seats, the washing machine or the door hand-over, start a
 * room through StartRoom or call the balancer directly, then compare the ordered list with the
 * saved records. The balancer is one shared instance, so the room's id and limits must be set
 * before the call that depends on them.
 */
#include "game/world/creatures/AnimalBalancer.h"

#include <gtest/gtest.h>

#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "tests/game/world_creatures/CreatureRoomFixture.h"

namespace creature_room {
namespace {

using Kinds = std::vector<BabyTypes>;
// The expected lists check order too: they follow the order in which SetUp adds the records. Kind
// order differs, since moon sorts ahead of pearl when usage is equal.
constexpr BabyTypes A = BabyTypes::pearl;
constexpr BabyTypes B = BabyTypes::fox;
constexpr BabyTypes C = BabyTypes::moon;

class AnimalBalancerTest : public CreatureRoomTest {
protected:
    void SetUp() override {
        CreatureRoomTest::SetUp();
        for (BabyTypes kind : {A, B, C}) AddRecord(kind);
    }
    // A room start in the given room: the lists rebuilt, then the move into it.
    Kinds StartRoom(RoomID id) {
        // Neither balancer call takes a room, so the id has to be in place first. The list is
        // returned by value and later starts cannot change it.
        room->roomID = id;
        AnimalBalancer& balancer = AnimalBalancer::Instance();
        balancer.FirstTimeAnimalsInit();
        balancer.OnMovedToNewRoom();
        return balancer.AnimalsInRoom();
    }
    static RoomID SavedRoom(BabyTypes kind) { return AnimalDataManager::Instance().GetAnimalRoomID(kind); }
};

TEST_F(AnimalBalancerTest, FreeCreaturesFollowThePlayer) {
    EXPECT_EQ(StartRoom(RoomID::Second), (Kinds{A, B, C}));
    for (BabyTypes kind : {A, B, C}) EXPECT_EQ(SavedRoom(kind), RoomID::Second);
    EXPECT_EQ(StartRoom(RoomID::Main), (Kinds{A, B, C}));
    for (BabyTypes kind : {A, B, C}) EXPECT_EQ(SavedRoom(kind), RoomID::Main);
}

TEST_F(AnimalBalancerTest, ACreatureAsleepInTheShellStaysInTheSecondRoom) {
    // The seat ties A to the second room; its record is set to match because no room start has
    // done so yet.
    BedDataManager::Instance().GetBedData(BedType::Shell)->Seats[0] = {A, true, false, std::nullopt, std::nullopt};
    AnimalDataManager::Instance().SetAnimalRoomID(A, RoomID::Second);
    EXPECT_EQ(StartRoom(RoomID::Main), (Kinds{B, C}));
    EXPECT_EQ(SavedRoom(A), RoomID::Second);
    EXPECT_EQ(StartRoom(RoomID::Second), (Kinds{A, B, C}));
}

TEST_F(AnimalBalancerTest, ACreatureInTheRunningWashingMachineIsLeftBehind) {
    auto& player = PlayerDataManager::Instance();
    player.SetWashingAnimal(A);
    player.SetWashingMachineStartTime(engine::Clock::Now());
    player.SetWashingMachineEndTime(engine::Clock::Now().AddSeconds(600));
    EXPECT_TRUE(AnimalBalancer::AnimalIsBusyInSpecificRoom(A, RoomID::Second));
    EXPECT_FALSE(AnimalBalancer::AnimalIsBusyInSpecificRoom(A, RoomID::Main));
    ASSERT_EQ(StartRoom(RoomID::Second), (Kinds{A, B, C}));

    // No new room start here: the move itself drops A from the list and leaves its record on the
    // second room, while B's record changes to Main.
    AnimalBalancer::Instance().MoveAvailableAnimalsToNextRoom(RoomID::Main);
    EXPECT_EQ(AnimalBalancer::Instance().AnimalsInRoom(), (Kinds{B, C}));
    EXPECT_EQ(SavedRoom(A), RoomID::Second);
    EXPECT_EQ(SavedRoom(B), RoomID::Main);
}

TEST_F(AnimalBalancerTest, ACreatureCarriedThroughTheDoorTakesTheFirstFreePlace) {
    auto* door = engine::GameObject::Create("Door");
    door->GetTransform().SetPosition({11.5f, 0.0f, 2.0f});
    room->roomDoor = &door->GetTransform();
    // Two places for three creatures: C comes last in list order, so it gets in only because it is
    // carried, and A keeps its place through the bed.
    room->activeMaxAnimalCount = 2;
    TempDataManager::instance().UsedAnimalToMoveBetweenRooms = true;
    TempDataManager::instance().SelectedAnimalForMovingBetweenRooms = C;
    BedDataManager::Instance().GetBedData(BedType::JungleBed)->Seats[0] = {A, true, false, std::nullopt, std::nullopt};

    EXPECT_EQ(StartRoom(RoomID::Main), (Kinds{A, C}));  // A sleeps here, so B gives way
    engine::Vector3 saved;
    ASSERT_TRUE(AnimalDataManager::Instance().TryGetSavedAnimalPosition(C, saved));
    EXPECT_FLOAT_EQ(saved.x, 11.5f);
    EXPECT_EQ(Stored("moonx"), "11.50");
}

TEST_F(AnimalBalancerTest, UsageOrdersTheRoomAndFullRoomsAloneSwap) {
    AnimalBalancer& balancer = AnimalBalancer::Instance();
    StartRoom(RoomID::Main);
    balancer.animalUsage[B] = 2;
    EXPECT_EQ(balancer.GetSortedByUsageAnimalsInRoom(), (Kinds{C, A, B}));  // kind order among equals

    // Starts as a real kind, so reading None afterwards proves that a refused swap still writes
    // the out value.
    BabyTypes replaced = BabyTypes::dream;
    EXPECT_FALSE(balancer.TryReplaceRarelyUsedAnimal(BabyTypes::dream, replaced));
    EXPECT_EQ(replaced, BabyTypes::None);
    EXPECT_FALSE(balancer.ReplaceSpecificAnimal(BabyTypes::dream, A));

    // With all forty kinds in a room for 41 the room is never full either.
    for (int kind = 1; kind <= 40; ++kind) balancer.TryToAddToRoomAnimals(static_cast<BabyTypes>(kind));
    // A, B and C were listed before the loop; 40 rather than 43 shows that adding a listed kind
    // again changes nothing.
    EXPECT_EQ(balancer.AnimalCountInRoom(), 40);
    EXPECT_FALSE(balancer.TryReplaceRarelyUsedAnimal(BabyTypes::dream, replaced));
    EXPECT_FALSE(balancer.ReplaceSpecificAnimal(BabyTypes::dream, A));

    // Three listed with a limit of three makes the room full. The new kind takes the replaced
    // one's index, so the others keep their order.
    room->activeMaxAnimalCount = 3;
    balancer.animalsInRoom = {A, B, C};
    AddAdult(A, {0.0f, 0.0f, 0.0f});
    AddAdult(B, {1.0f, 0.0f, 0.0f});
    ASSERT_TRUE(balancer.TryReplaceRarelyUsedAnimal(BabyTypes::dream, replaced));
    EXPECT_EQ(replaced, A);  // C is less used but has no adult here
    EXPECT_EQ(balancer.AnimalsInRoom(), (Kinds{BabyTypes::dream, B, C}));
    EXPECT_EQ(*balancer.animalUsage.get(BabyTypes::dream), 1);
}

TEST_F(AnimalBalancerTest, TheTutorialSpawnsListedCreaturesAtItsPointsInTurn) {
    AnimalBalancer& balancer = AnimalBalancer::Instance();
    room->defaultRoomExtension = {-16.0f, 0.0f};
    room->ExtendRoom(false);  // 22 to the left
    AddRecord(BabyTypes::cupid);
    AddRecord(BabyTypes::panda);
    AddAdult(B, {5.0f, 0.0f, 0.0f});  // already here: skipped, the points do not advance
    // A gets the point at -14 and C the next one, -12; had B used up a point, C would stand at 9,
    // where cupid ends up. Panda's depth may fall anywhere from -4 to -3.
    balancer.animalsInRoom = {A, B, C, BabyTypes::cupid, BabyTypes::panda};
    balancer.SpawnRoomAnimals();
    EXPECT_FLOAT_EQ(animals->FindAnimalByType(A)->GetTransform().Position().x, -14.0f);
    EXPECT_FLOAT_EQ(animals->FindAnimalByType(B)->GetTransform().Position().x, 5.0f);
    EXPECT_FLOAT_EQ(animals->FindAnimalByType(C)->GetTransform().Position().x, -12.0f);
    EXPECT_FLOAT_EQ(animals->FindAnimalByType(BabyTypes::cupid)->GetTransform().Position().x, 9.0f);
    const float z = animals->FindAnimalByType(BabyTypes::panda)->GetTransform().Position().z;
    EXPECT_FLOAT_EQ(animals->FindAnimalByType(BabyTypes::panda)->GetTransform().Position().x, 7.0f);
    EXPECT_GE(z, -4.0f);
    EXPECT_LE(z, -3.0f);
}

}  // namespace
}  // namespace creature_room
