// The demasking machine: who it takes, a run's length, where the creature lands, and the
// one coin of a run however it ends.
#include <gtest/gtest.h>

#include "engine/core/Prefabs.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/SavedDataHelper.h"
#include "game/toys/machines/demasking/DemaskingMachine.h"
#include "game/toys/machines/demasking/DemaskingPrefab.h"
#include "game/world/rooms/RoomBase.h"
#include "game/world/rooms/TrashManager.h"
#include "tests/game/world/SavedDataScope.h"
#include "tests/game/world/ToyRoomFixture.h"

namespace {

class DemaskingMachineTest : public toy_room::ToyRoomTest {
protected:
    void SetUp() override {
        ToyRoomTest::SetUp();
        // The room gets its trash manager before the machine is set up. Coins reads the same
        // manager, so it sees what lands in the room's list during a run.
        auto* room = engine::GameObject::Create("Room")->AddComponent<toy_room::PlainRoom>();
        trash = engine::GameObject::Create("Trash")->AddComponent<TrashManager>();
        room->trashManager = trash;
        machine = engine::Prefabs::Instantiate(DEMASKING_PREFAB, {2, -1.0f, -2.7475f}, engine::Quaternion::Identity())
                      ->GetComponent<DemaskingMachine>();
        machine->Init();
    }
    AnimalBehaviour* Masked() {
        AnimalBehaviour* creature = AddCreature({0, 0, 0});
        // This flag decides whether the machine takes a creature; one without it is turned away by
        // PutAnimalInPod and the pod stays free.
        creature->maskExists = true;
        return creature;
    }
    // Coin pieces in the room's trash list (a creature's own droppings are trash too).
    int Coins() const {
        int coins = 0;
        for (const auto& piece : trash->listTrash.list) coins += piece->Type() == TrashType::Coin ? 1 : 0;
        return coins;
    }

    testing_support::SavedDataScope saved;
    TrashManager* trash = nullptr;
    DemaskingMachine* machine = nullptr;
};

TEST_F(DemaskingMachineTest, SettingItUpSavesItOwnedAndOnlyAMaskedCreatureIsTaken) {
    // The default is false, so a true result has to come from a saved value.
    EXPECT_TRUE(SavedDataHelper::GetBool(DemaskingMachine::ClothesRackClaimedKey, false));
    AnimalBehaviour* plain = AddCreature({0, 0, 0});
    machine->PutAnimalInPod(*plain);
    EXPECT_FALSE(machine->IsPodOcupied());
    EXPECT_NE(plain->State(), AnimalState::InPod);
}

TEST_F(DemaskingMachineTest, ARunWorksThreeSecondsThenTheCreatureHopsOutWithinTheDepthsAndOneCoinPops) {
    AnimalBehaviour* creature = Masked();
    machine->PutAnimalInPod(*creature);
    ASSERT_TRUE(machine->IsPodOcupied());
    EXPECT_EQ(creature->State(), AnimalState::InPod);
    Seconds(0.1);
    EXPECT_TRUE(machine->working);
    EXPECT_TRUE(machine->hat->GetGameObject().ActiveSelf());
    // The checks bracket the three seconds: still working at 2.9 s, finished at 3.1 s.
    Seconds(2.8);
    EXPECT_TRUE(machine->working);
    Seconds(0.2);
    EXPECT_FALSE(machine->working);
    EXPECT_FALSE(machine->hat->GetGameObject().ActiveSelf());
    // The coin is already in the trash list when the work ends, before the creature leaves. The
    // hop later makes the machine's own coin object active without adding a second piece.
    EXPECT_EQ(Coins(), 1);
    EXPECT_FALSE(machine->coin->GetGameObject().ActiveSelf());  // hidden until the hop

    Seconds(2.0 + machine->squatLength + machine->removeAnimalTimer + 0.2);
    EXPECT_FALSE(machine->IsPodOcupied());
    EXPECT_TRUE(machine->coin->GetGameObject().ActiveSelf());
    EXPECT_EQ(Coins(), 1);
    EXPECT_NE(creature->State(), AnimalState::InPod);
    const float z = creature->GetTransform().Position().z;
    EXPECT_GE(z, DemaskingMachine::MIN_LANDING_DEPTH);
    EXPECT_LE(z, DemaskingMachine::MAX_LANDING_DEPTH);

    // The next masked creature finds the prop back in its place.
    AnimalBehaviour* next = Masked();
    machine->PutAnimalInPod(*next);
    EXPECT_TRUE(machine->hat->GetGameObject().ActiveSelf());
    // Compared exactly, so the prop has to return to the stored position itself and not just near
    // it.
    EXPECT_EQ(machine->hat->GetTransform().LocalPosition(), machine->initialMaskPosition);
}

TEST_F(DemaskingMachineTest, ACreatureTakenAwayInEitherPhaseLeavesExactlyOneCoin) {
    // One second falls inside the three seconds of work, when no coin has been paid yet; four
    // seconds falls after it, when the coin is already out. The removal must pay in the first case
    // and must not pay again in the second.
    for (double after : {1.0, 4.0}) {  // during the mask removal, during the hop
        SCOPED_TRACE(after);
        // The second pass starts with the first pass's coin still in the list, so each pass checks
        // the difference and not the total.
        const int before = Coins();
        AnimalBehaviour* creature = Masked();
        machine->PutAnimalInPod(*creature);
        Seconds(after);
        ASSERT_TRUE(creature->TryForceRemove());
        EXPECT_FALSE(machine->IsPodOcupied());
        EXPECT_FALSE(machine->working);
        EXPECT_NE(creature->State(), AnimalState::InPod);
        // Gives any step left over from the interrupted run time to show itself as a second coin.
        Seconds(5.0);
        EXPECT_EQ(Coins() - before, 1);
        EXPECT_TRUE(machine->coin->GetGameObject().ActiveSelf());
    }
}

}  // namespace
