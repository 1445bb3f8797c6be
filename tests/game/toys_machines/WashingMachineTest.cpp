// The washing machine in a small room: the wash's length, the saved countdown and what a
// room that starts again finds, the skip, and the template's limits.
#include <gtest/gtest.h>

#include "engine/animator/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/Prefabs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/framework/pooling/ParticlesController.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/timers/Timer.h"
#include "game/toys/machines/MachinePrefabs.h"
#include "game/toys/machines/ToyWashingMachine.h"
#include "game/world/creatures/AnimalsManager.h"
#include "sdk/core/SavedData.h"
#include "tests/game/world/SavedDataScope.h"
#include "tests/game/world/ToyRoomFixture.h"

namespace {

using Wrenfield::SavedData;

class WashingMachineTest : public toy_room::ToyRoomTest {
protected:
    void SetUp() override {
        ToyRoomTest::SetUp();
        engine::Clock::SetNow(engine::DateTime(2026, 12, 20, 9, 0, 0, engine::DateTimeKind::Utc));
        animals = engine::GameObject::Create("Animals")->AddComponent<AnimalsManager>();
    }
    void TearDown() override {
        engine::Clock::UseSystemClock();
        ToyRoomTest::TearDown();
    }
    ToyWashingMachine* AddMachine() {
        engine::GameObject* object =
            engine::Prefabs::Instantiate(WASHING_MACHINE_PREFAB, engine::Vector3{4.0f, 0.0f, 0.0f}, engine::Quaternion::Identity());
        auto* machine = object->GetComponent<ToyWashingMachine>();
        machine->Init();
        return machine;
    }
    AnimalBehaviour* AddAdult(BabyTypes kind) {
        AnimalBehaviour* creature = AddCreature({1.0f, 0.0f, 0.0f}, AnimalState::Walking, kind);
        animals->Animals.emplace_back(creature);
        return creature;
    }
    // A saved wash of `duration` seconds that began `ago` seconds before now.
    void SaveWash(BabyTypes kind, int duration, int ago) {
        PlayerDataManager& player = PlayerDataManager::Instance();
        const engine::DateTime start = engine::Clock::Now() - engine::TimeSpan::FromSeconds(ago);
        player.SetWashingAnimal(kind);
        player.SetWashingDuration(duration);
        player.SetWashingMachineStartTime(start);
        player.SetWashingMachineEndTime(start + engine::TimeSpan::FromSeconds(duration));
    }

    testing_support::SavedDataScope saved;
    AnimalsManager* animals = nullptr;
};

TEST_F(WashingMachineTest, AWashLasts30SecondsAndAMinuteMorePerItemUpToFiveMinutes) {
    struct Case {
        int items, seconds;
    };
    for (const Case c : {Case{0, 30}, Case{1, 90}, Case{4, 270}, Case{5, 300}, Case{7, 300}}) {
        EXPECT_EQ(ToyWashingMachine::GetWashingDuration(c.items), c.seconds) << c.items;
    }
}

TEST_F(WashingMachineTest, ACreatureWithoutClothesWashesThirtySecondsSavedAtTheStartAndLeaves) {
    ToyWashingMachine* machine = AddMachine();
    AnimalBehaviour* creature = AddAdult(BabyTypes::pirate);
    ASSERT_TRUE(machine->EquipToy(creature, false, true));
    Seconds(0.5);
    EXPECT_EQ(machine->machineState, WashingMachineState::Loading);
    machine->OnTouch(std::make_shared<WrenTouch>(engine::Vector2{400.0f, 50.0f}, router->gameCamera));
    EXPECT_EQ(machine->machineState, WashingMachineState::Loading);  // a tap while loading does nothing

    Seconds(5.0);  // three loads into the drum
    EXPECT_EQ(machine->machineState, WashingMachineState::WaitingForWashingStart);
    Seconds(3.0);  // nobody taps: the wash starts by itself
    ASSERT_EQ(machine->machineState, WashingMachineState::Washing);
    Seconds(2.5);  // the timer starts after the jump, if any
    EXPECT_EQ(SavedData::GetInt("WashingAnimal"), static_cast<int>(BabyTypes::pirate));
    EXPECT_EQ(SavedData::GetInt("WashingMachineWorkDuration"), 30);
    const engine::DateTime start = PlayerDataManager::Instance().WashingMachineStartTime();
    const engine::DateTime end = PlayerDataManager::Instance().WashingMachineEndTime();
    EXPECT_DOUBLE_EQ((end - start).TotalSeconds(), 30.0);
    EXPECT_NE(SavedData::GetString("WashingMachineWorkEnd").find('T'), std::string::npos);

    EXPECT_TRUE(machine->WashingTimer()->box->ActiveSelf());
    engine::Clock::Advance(engine::TimeSpan::FromSeconds(31));
    Seconds(1.2);
    EXPECT_FALSE(machine->WashingTimer()->box->ActiveSelf());
    Seconds(6.0);  // the jump out, no clothes step, the release
    EXPECT_EQ(machine->machineState, WashingMachineState::Idle);
    EXPECT_EQ(machine->state, ToyState::Empty);
    EXPECT_EQ(creature->toy, nullptr);
}

TEST_F(WashingMachineTest, ARoomStartedDuringAWashPutsTheSameCreatureBackWithTheTimeLeft) {
    SaveWash(BabyTypes::pirate, 270, 100);
    AnimalBehaviour* creature = AddAdult(BabyTypes::pirate);
    ToyWashingMachine* machine = AddMachine();
    Seconds(0.4);
    EXPECT_TRUE(log.Contains("washing machine expecting: pirate"));
    EXPECT_EQ(machine->machineState, WashingMachineState::Washing);
    EXPECT_EQ(machine->animal.Get(), creature);
    EXPECT_EQ(creature->State(), AnimalState::InToy);
    const double left = (machine->WashingTimer()->TargetTime - engine::Clock::Now()).TotalSeconds();
    EXPECT_NEAR(left, 170.0, 1.0);
}

TEST_F(WashingMachineTest, ARoomStartedWithTooLittleTimeLeftOrNoSuchAdultFindsTheMachineIdle) {
    struct Case {
        const char* what;
        int duration, ago;
        BabyTypes adult;
    };
    for (const Case c : {Case{"one second left", 270, 269, BabyTypes::pirate}, Case{"after the end", 90, 200, BabyTypes::pirate},
                         Case{"no adult of that kind", 270, 10, BabyTypes::fox}}) {
        SCOPED_TRACE(c.what);
        SaveWash(BabyTypes::pirate, c.duration, c.ago);
        AnimalBehaviour* creature = AddAdult(c.adult);
        ToyWashingMachine* machine = AddMachine();
        Seconds(0.4);
        EXPECT_EQ(machine->machineState, WashingMachineState::Idle);
        EXPECT_EQ(machine->state, ToyState::Empty);
        EXPECT_NE(creature->State(), AnimalState::InToy);
        EXPECT_FALSE(machine->WashingTimer()->timerText->GetGameObject().ActiveSelf());
        EXPECT_FALSE(machine->WashingTimer()->box->ActiveSelf());
        animals->Animals.clear();
        engine::Object::DestroyImmediate(&machine->GetGameObject());
        engine::Object::DestroyImmediate(&creature->GetGameObject());
    }
}

TEST_F(WashingMachineTest, ASkipEndsTheSavedWashAtOnceAndCompletesFourSecondsLater) {
    SaveWash(BabyTypes::pirate, 270, 10);
    AddAdult(BabyTypes::pirate);
    ToyWashingMachine* machine = AddMachine();
    Seconds(0.4);
    ASSERT_EQ(machine->machineState, WashingMachineState::Washing);
    ASSERT_TRUE(machine->WashingTimer()->box->ActiveSelf());
    machine->OnAdWatched();
    EXPECT_EQ(PlayerDataManager::Instance().WashingMachineEndTime(), engine::Clock::Now());
    EXPECT_TRUE(machine->WashingTimer()->OverTargetTime());
    EXPECT_FALSE(machine->WashingTimer()->IsShowing);  // no more taps at once
    Seconds(0.5);  // shrunk away
    EXPECT_FALSE(machine->WashingTimer()->box->ActiveSelf());  // no empty box is left by the machine
    Seconds(3.4);
    EXPECT_EQ(machine->state, ToyState::Equipped);
    Seconds(1.3);  // completed; a second later the creature jumps out
    EXPECT_EQ(machine->state, ToyState::Removing);
}

// What the machine shows around a wash: dust under it while it shakes hard, the door
// opening when the wash is over with bubbles once it is open, and the washing flying out of
// the drum when the machine closes again.
TEST_F(WashingMachineTest, ASkippedWashRaisesDustThenTheDoorOpensWithBubblesAndTheWashingFliesOut) {
    SaveWash(BabyTypes::pirate, 270, 10);
    AddAdult(BabyTypes::pirate);
    ToyWashingMachine* machine = AddMachine();
    ASSERT_NE(machine->skeletonAnimationToy, nullptr);
    ASSERT_NE(machine->dustParticles, nullptr);
    ASSERT_NE(machine->bubbleParticles, nullptr);
    ASSERT_NE(machine->laundryParticles, nullptr);
    auto playing = [machine](int track) {
        const auto entry = machine->skeletonAnimationToy->GetAnimationState()->GetCurrent(track);
        return entry && entry->GetAnimation() ? entry->GetAnimation()->Name() : std::string();
    };
    Seconds(0.4);
    ASSERT_EQ(machine->machineState, WashingMachineState::Washing);
    EXPECT_NE(playing(0).find("working"), std::string::npos);
    machine->OnAdWatched();
    EXPECT_TRUE(machine->dustParticles->IsAnyPlaying());
    EXPECT_NE(playing(0).find("intense"), std::string::npos);
    Seconds(4.1);  // completed
    EXPECT_FALSE(machine->dustParticles->IsAnyPlaying());
    EXPECT_EQ(playing(1), "complete");
    EXPECT_FALSE(machine->bubbleParticles->IsPlaying());
    Seconds(2.2);  // a second later the door is told to open, a second after that it opens
    EXPECT_EQ(playing(0), "open");
    Seconds(0.6);
    EXPECT_TRUE(machine->bubbleParticles->IsPlaying());
    EXPECT_FALSE(machine->laundryParticles->IsAnyPlaying());
    Seconds(0.5);  // no clothes to give back: two seconds after the jump the machine closes and empties its drum
    EXPECT_TRUE(machine->laundryParticles->IsAnyPlaying());
    EXPECT_EQ(playing(1), "buttonOff");
}

// The countdown's animator: hidden until the wash's timer starts, grown in while it runs,
// shrunk away when it is done, and then gone, its scale back to its own.
TEST_F(WashingMachineTest, TheCountdownGrowsInWhenTheTimerStartsAndShrinksAwayWhenTheWashIsDone) {
    ToyWashingMachine* machine = AddMachine();
    AnimalBehaviour* creature = AddAdult(BabyTypes::pirate);
    engine::Animator* animator = machine->timerAnimator;
    ASSERT_NE(animator, nullptr);
    Timer* timer = machine->WashingTimer();
    auto state = [animator] { return animator->GetCurrentStateInfo(0).name; };
    ASSERT_TRUE(machine->EquipToy(creature, false, true));
    for (int frames = 0; frames < 400 && machine->machineState != WashingMachineState::Washing; ++frames) Seconds(0.05);
    ASSERT_EQ(machine->machineState, WashingMachineState::Washing);  // loaded, and the wash starts by itself
    EXPECT_EQ(state(), "Hidden");
    EXPECT_FALSE(timer->box->ActiveSelf());
    const engine::Vector3 own = timer->GetTransform().LocalScale();

    // The timer starts half a second later, or after the jump onto the machine.
    for (int frames = 0; frames < 100 && state() == "Hidden"; ++frames) Seconds(0.05);
    EXPECT_EQ(state(), "Showing");
    EXPECT_TRUE(timer->IsShowing);
    EXPECT_LT(timer->GetTransform().LocalScale().x, own.x);
    Seconds(0.5);
    EXPECT_EQ(state(), "Shown");
    EXPECT_FLOAT_EQ(timer->GetTransform().LocalScale().x, own.x);
    EXPECT_TRUE(timer->box->ActiveSelf());

    engine::Clock::Advance(engine::TimeSpan::FromSeconds(31));
    Seconds(0.1);
    EXPECT_EQ(state(), "Hiding");
    EXPECT_FALSE(timer->IsShowing);  // no taps while it shrinks
    EXPECT_TRUE(timer->box->ActiveSelf());
    Seconds(0.4);
    EXPECT_EQ(state(), "Hidden");
    EXPECT_FALSE(timer->box->ActiveSelf());
    EXPECT_FLOAT_EQ(timer->GetTransform().LocalScale().x, own.x);
}

TEST_F(WashingMachineTest, TheDrumShowsNoMoreLoadsThanItHasClothes) {
    ToyWashingMachine* machine = AddMachine();
    machine->basketEmptyingAnims.resize(machine->clothes.size() + 2);
    EXPECT_EQ(machine->ClothesLoads(), static_cast<int>(machine->clothes.size()));
    machine->basketEmptyingAnims.resize(1);
    EXPECT_EQ(machine->ClothesLoads(), 1);
}

}  // namespace
