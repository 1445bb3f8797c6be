/*
 * Drives a real machine object with two spawned adults: they go into its pods, a run starts, and
 * simulated frames carry it to an egg, a cancel or a refusal. The verdict is there as soon as both
 * pods are filled, while the egg needs frames to pass after BeginMatching. Saved keys mirror the
 * run, so tests read them back, or write them before MakeMachine to imitate a run left from an
 * earlier session.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "game/framework/PlayerDataManager.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/hub/MatchingMachine.h"
#include "game/world/hub/PopupMatchingHint.h"
#include "game/world/items/ItemsDisplayMainRoom.h"
#include "game/scenes/MainRoomScene.h"
#include "sdk/core/SavedData.h"
#include "tests/game/world_hub/HubFixture.h"

namespace hub_test {
namespace {

using Wrenfield::SavedData;

// The game's machine with two adults of a known pair (strawberry + scientist = cupid).
class MatchingMachineTest : public HubTest {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so the tests can use left_ and
    // right_ without null checks.
    void SetUp() override {
        HubTest::SetUp();
        RegisterMainRoomPrefabs();
        ItemsDisplayMainRoom* display = nullptr;
        MakeRoom(display);
        animals_ = engine::GameObject::Create("Animals")->AddComponent<AnimalsManager>();
        room_->animalsManager = animals_;
        AddAdults({BabyTypes::strawberry, BabyTypes::scientist});
        left_ = animals_->SpawnAdult(BabyTypes::strawberry, {0, 0, 0});
        right_ = animals_->SpawnAdult(BabyTypes::scientist, {2, 0, 0});
        ASSERT_NE(left_, nullptr);
        ASSERT_NE(right_, nullptr);
        Frames(2);
    }
    // Init runs here and not in SetUp, so a test can write saved keys first and have them read at
    // this point. A second call builds another machine and moves machine_ to it, with the same two
    // adults in the room.
    Machine& MakeMachine() {
        engine::GameObject* object = engine::Prefabs::Instantiate("Toys/MatchingMachine", {-10, 0, 0}, engine::Quaternion::Identity());
        machine_ = object->GetComponent<Machine>();
        machine_->Init();
        return *machine_;
    }

    AnimalsManager* animals_ = nullptr;
    AnimalBehaviour* left_ = nullptr;
    AnimalBehaviour* right_ = nullptr;
    Machine* machine_ = nullptr;
};

TEST_F(MatchingMachineTest, AKnownPairMakesTheEggOfItsKindTwoSecondsAfterStart) {
    Machine& machine = MakeMachine();
    machine.TryPutAnimalInPod(*right_, 1);  // the order of the parents does not matter
    machine.TryPutAnimalInPod(*left_, 0);
    EXPECT_EQ(machine.result, MachineResults::Correct);
    EXPECT_TRUE(Called("MainRoomToysSounds.MachineApprove"));
    // Read before the start, because the egg is expected to carry the counter's value of this
    // moment as its SpawnId.
    const int spawnId = PlayerDataManager::Instance().GlobalAnimalId();

    machine.BeginMatching();
    EXPECT_EQ(SavedData::GetInt("MatchingMachineActive", 0), 1);
    // The types are saved by pod and not by order of arrival: strawberry went in second, yet pod 0
    // fills MatchingAnimalType1.
    EXPECT_EQ(SavedData::GetInt("MatchingAnimalType1", 0), static_cast<int>(BabyTypes::strawberry));
    EXPECT_EQ(SavedData::GetInt("MatchingAnimalType2", 0), static_cast<int>(BabyTypes::scientist));
    EXPECT_FALSE(left_->CanBeTeleported());
    // The end of the run is bracketed: no egg after 19 frames, an egg after 21.
    Frames(19);
    EXPECT_FALSE(AnimalDataManager::AnimalExists(BabyTypes::cupid));
    Frames(2);
    const AnimalData* egg = AnimalDataManager::Instance().GetAnimalData(BabyTypes::cupid);
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(egg->LifeType, BabyLifeTypes::Egg);
    EXPECT_EQ(egg->SpawnId, spawnId);
    EXPECT_EQ(PlayerDataManager::Instance().MatchingCount(), 1);
    // The default of 1 differs from the expected 0, so a missing key would fail here too.
    EXPECT_EQ(SavedData::GetInt("MatchingMachineActive", 1), 0);
    EXPECT_FALSE(machine.AreBothPodsEquipped());
}

TEST_F(MatchingMachineTest, AParentDraggedOutMidRunCancelsItWithoutAnEgg) {
    Machine& machine = MakeMachine();
    machine.TryPutAnimalInPod(*left_, 0);
    machine.TryPutAnimalInPod(*right_, 1);
    machine.BeginMatching();
    Frames(5);
    left_->SetState(AnimalState::Walking);  // taken out of its pod
    // With the 5 frames above this makes 35, well past the 21 that an undisturbed run needs for
    // its egg, so a run that went on would be caught.
    Frames(30);
    EXPECT_FALSE(AnimalDataManager::AnimalExists(BabyTypes::cupid));
    EXPECT_EQ(SavedData::GetInt("MatchingMachineActive", 1), 0);
    EXPECT_FALSE(machine.MatchingInProgress());
}

TEST_F(MatchingMachineTest, AnUnknownOrOwnedResultIsNegativeAndStartsNothing) {
    Machine& machine = MakeMachine();
    // Recorded after the machine was built, so the verdict has to come from the records as they
    // stand when the pods are filled.
    AddAdults({BabyTypes::cupid});  // the pair's result already lives
    machine.TryPutAnimalInPod(*left_, 0);
    machine.TryPutAnimalInPod(*right_, 1);
    EXPECT_EQ(machine.result, MachineResults::Wrong);
    EXPECT_TRUE(Called("MainRoomToysSounds.MachineNegative"));
    machine.MatchingHint()->BeginCoolDown();
    machine.BeginMatching();
    EXPECT_FALSE(machine.MatchingInProgress());
    // A refused start cuts the hint's rest short and looks for a hint again.
    EXPECT_NE(machine.MatchingHint()->state, PopupState::CoolDown);
}

// The hint's creature and egg looks are measured in UI pixels; drawn in the room they must
// still fit the bubble, not cover the room.
TEST_F(MatchingMachineTest, TheHintsPicturesFitInsideItsBubble) {
    Machine& machine = MakeMachine();
    Frames(30);
    PopupMatchingHint* hint = machine.MatchingHint();
    ASSERT_EQ(hint->state, PopupState::Active);
    ASSERT_EQ(hint->popupType, PopupMatchingHint::PopupType::Hint);
    const engine::Bounds bubble = hint->GetGameObject().GetComponent<engine::SpriteRenderer>()->GetBounds();
    for (engine::SpriteRenderer* picture : {hint->hintObject.animal1, hint->hintObject.animal2, hint->hintObject.result}) {
        const engine::Bounds box = picture->GetBounds();
        SCOPED_TRACE(picture->Look().label.text);
        // The containment checks need this lower bound beside them, since a picture shrunk to
        // nothing would pass those. In a bubble 2 units high a picture must be more than 0.5 high.
        EXPECT_GT(box.Size().y, bubble.Size().y * 0.25f);  // still a picture one can see
        for (int axis = 0; axis < 2; ++axis) {
            EXPECT_GE(box.Min()[axis], bubble.Min()[axis]);
            EXPECT_LE(box.Max()[axis], bubble.Max()[axis]);
        }
    }
}

TEST_F(MatchingMachineTest, ASavedRunResumesWithItsParentsHeldOrIsClearedWithoutThem) {
    SavedData::SetInt("MatchingMachineActive", 1);
    SavedData::SetInt("MatchingAnimalType1", static_cast<int>(BabyTypes::strawberry));
    SavedData::SetInt("MatchingAnimalType2", static_cast<int>(BabyTypes::fox));  // not in the room
    MakeMachine();
    EXPECT_EQ(SavedData::GetInt("MatchingMachineActive", 1), 0);
    EXPECT_FALSE(machine_->MatchingInProgress());

    // The first machine cleared the flag, so it is raised again. Strawberry's key is not
    // rewritten, so the test relies on it outliving that clearing.
    SavedData::SetInt("MatchingMachineActive", 1);
    SavedData::SetInt("MatchingAnimalType2", static_cast<int>(BabyTypes::scientist));
    MakeMachine();
    EXPECT_TRUE(machine_->MatchingInProgress());
    EXPECT_TRUE(machine_->AreBothPodsEquipped());
    ASSERT_NE(left_->collideableCollider, nullptr);
    EXPECT_FALSE(left_->collideableCollider->Enabled());
    EXPECT_FALSE(right_->collideableCollider->Enabled());
}

}  // namespace
}  // namespace hub_test
