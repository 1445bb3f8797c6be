// The smoothie maker: its colour rule, the fill across visits, the blender's slots, the
// toy picking fruits by itself and a forced removal.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Prefabs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/framework/PlayerDataManager.h"
#include "game/toys/kitchen/SmoothieMakerPrefab.h"
#include "game/toys/kitchen/ToySmoothieMaker.h"
#include "sdk/core/SavedData.h"
#include "tests/game/world/SavedDataScope.h"
#include "tests/support/EngineFixture.h"
#include "tests/game/world/ToyRoomFixture.h"

namespace {

using C = SmoothieFruitColor;

SmoothieFruitColorData Fruit(C name, engine::Color value) { return {name, value}; }

// Saved colours keep three decimals.
bool Same(const engine::Color& a, const engine::Color& b) {
    // A part of 0.6667 stored as 0.667 is off by 0.0003 and still passes, where an exact
    // comparison would fail. Alpha is compared too, so two colours that differ just in
    // transparency do not count as the same.
    auto near = [](float x, float y) { return std::abs(x - y) < 1e-3f; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) && near(a.a, b.a);
}

TEST(SmoothieColorTest, TheFruitsInTheBlenderDecideTheColour) {
    const engine::Color red{1, 0, 0, 1}, yellow{1, 1, 0, 1}, blue{0, 0, 1, 1}, green{0, 1, 0, 1};
    const engine::Color orange{1, 0.5f, 0, 1}, teal{0, 0.5f, 0.5f, 1};
    // The Blue and Green row names its result Blue but gives it the teal value. Same compares
    // values and not names, so a mix that returned the plain blue of an ingredient would fail. The
    // first row is keyed Yellow then Red, which lets a case with Red then Yellow exercise the
    // reversed order.
    const std::vector<SmoothieColorMix> mixes{
        {C::Yellow, C::Red, {Fruit(C::Orange, orange)}},
        {C::Blue, C::Green, {Fruit(C::Blue, teal)}},
    };
    struct Case {
        const char* what;
        std::vector<SmoothieFruitColorData> fruits;
        engine::Color expected;
    };
    // Black is the expected answer for three different situations: no fruit at all, a pair that
    // has no row, and four different colours. Two equal fruits need no row, because they keep
    // their own colour.
    const std::vector<Case> cases{
        {"one fruit", {Fruit(C::Blue, blue)}, blue},
        {"two of one colour", {Fruit(C::Red, red), Fruit(C::Red, red)}, red},
        {"a pair given the other way round", {Fruit(C::Red, red), Fruit(C::Yellow, yellow)}, orange},
        {"a pair missing from the table", {Fruit(C::Red, red), Fruit(C::Blue, blue)}, engine::Color::Black()},
        {"no fruit", {}, engine::Color::Black()},
        {"four colours",
         {Fruit(C::Red, red), Fruit(C::Yellow, yellow), Fruit(C::Blue, blue), Fruit(C::Green, green)},
         engine::Color::Black()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(Same(ToySmoothieMaker::MixColor(c.fruits, mixes), c.expected));
    }
    // Three colours take a result of any entry, whichever three they are.
    for (int i = 0; i < 20; ++i) {
        // Pink and Purple stand in no row of the table, so the result cannot come from matching a
        // pair. Either row's result is accepted, and the call is repeated because the pick may
        // differ from one call to the next.
        const engine::Color mixed =
            ToySmoothieMaker::MixColor({Fruit(C::Pink, red), Fruit(C::Purple, blue), Fruit(C::Green, green)}, mixes);
        EXPECT_TRUE(Same(mixed, orange) || Same(mixed, teal));
    }
}

// Works on the slots alone: the target is put together by hand from bare objects, with no toy,
// room or saved data around it.
class ToyPartTargetTest : public testing_support::EngineTest {
protected:
    void SetUp() override { Reset(1.0 / 24.0); }
};

TEST_F(ToyPartTargetTest, SlotsFillInOrderAndTheLastOneIsReportedOnce) {
    auto* target = engine::GameObject::Create("Blender")->AddComponent<DraggableToyPartTarget>();
    // Each slot sits at its own x, so the position handed back for a part tells which slot it went
    // to: 1 for the first, 2 for the second.
    for (float x : {1.0f, 2.0f}) {
        engine::GameObject* slot = engine::GameObject::Create("Slot", &target->GetTransform());
        slot->GetTransform().SetLocalPosition({x, 0, 0});
        // The order of the entries is the order in which the slots fill. Each starts with its
        // slot's transform and no part.
        target->data.push_back({&slot->GetTransform(), {}});
    }
    std::vector<DraggableToyPart*> parts;
    // Three parts for two slots, so that one is left over to offer to a full blender.
    for (int i = 0; i < 3; ++i) parts.push_back(engine::GameObject::Create("Part")->AddComponent<DraggableToyPart>());
    int filled = 0;
    target->onAllTargetsFilled.Subscribe(target, [&filled] { ++filled; });

    EXPECT_FALSE(target->HasParts());
    EXPECT_TRUE(target->TryAddPart(*parts[0]));
    EXPECT_TRUE(target->HasParts());
    EXPECT_FALSE(target->IsFull());
    EXPECT_EQ(filled, 0);
    // This call stores the part as well as returning the slot's position. It takes the second and
    // last slot, which raises the filled count to 1.
    EXPECT_EQ(target->AddPartAndGetPos(*parts[1]).x, 2.0f);
    EXPECT_TRUE(target->IsFull());
    EXPECT_EQ(filled, 1);
    // A full blender takes nothing more and says so only once.
    EXPECT_FALSE(target->TryAddPart(*parts[2]));
    // On a full target the call still returns the last slot's position, although the part is not
    // stored: the next check finds parts[1] there. The position therefore does not tell a caller
    // whether the part was accepted; TryAddPart does.
    EXPECT_EQ(target->AddPartAndGetPos(*parts[2]).x, 2.0f);
    EXPECT_EQ(target->data[1].ToyPart(), parts[1]);
    EXPECT_EQ(filled, 1);
    target->Clear();
    EXPECT_FALSE(target->HasParts());
}

class SmoothieMakerTest : public toy_room::ToyRoomTest {
protected:
    // The order matters. The player data is dropped before the toy is built, so that the toy
    // starts from a fresh record and not from a smoothie colour set by an earlier test. The toy
    // comes last because it needs the room.
    void SetUp() override {
        ToyRoomTest::SetUp();
        PlayerDataManager::ResetForTests();
        engine::GameObject* object =
            engine::Prefabs::Instantiate(SMOOTHIE_MAKER_PREFAB, {4.0f, 0.0f, 0.0f}, engine::Quaternion::Identity());
        maker = object->GetComponent<ToySmoothieMaker>();
        maker->Init();
        Frame();
    }
    // PlayerDataManager is shared through Instance and outlives the fixture, so it is reset again
    // here to keep this test's colour out of later ones.
    void TearDown() override {
        PlayerDataManager::ResetForTests();
        ToyRoomTest::TearDown();
    }
    // Sends a new creature in (it always jumps) and lets it land.
    AnimalBehaviour* Visit() {
        AnimalBehaviour* creature = AddCreature({2.0f, 0.0f, 0.0f});
        // The checks here are EXPECT and not ASSERT because a failing ASSERT returns without a
        // value, which does not compile in a function that returns the creature. A failed landing
        // is recorded and the test goes on.
        EXPECT_TRUE(maker->EquipToy(creature, false, true));
        Frames(20);
        EXPECT_EQ(maker->state, ToyState::Equipped);
        return creature;
    }
    // Runs until the creature has left, then takes it out of the room: left to wander, a
    // past visitor may walk back into the toy before the next one is sent in.
    void UntilEmpty(AnimalBehaviour* visitor, double seconds) {
        // The time is an upper limit: the loop stops at the first frame in which the toy is empty.
        // Running out of time is not reported here, so callers check the saved fill afterwards.
        for (int i = 0; i < static_cast<int>(seconds / ROOM_FRAME) && maker->state != ToyState::Empty; ++i) Frame();
        visitor->GetGameObject().SetActive(false);
    }
    // True when every fruit has a scale above zero, and also when there are no fruits, which is
    // why the first test checks the count of seven beforehand. A false result means that at least
    // one fruit is hidden, not that all are.
    bool FruitsShown() const {
        for (SmoothieMakerFruit* fruit : maker->ingredients) {
            if (fruit->GetTransform().LocalScale().x <= 0.0f) return false;
        }
        return true;
    }
    // The animation playing on a track of the toy's skeleton ("" for none).
    std::string Playing(int track) const {
        // A track with nothing on it has no entry, so the entry and its animation are both tested
        // before the name is read.
        const auto entry = maker->skeletonAnimation->GetAnimationState()->GetCurrent(track);
        return entry && entry->GetAnimation() ? entry->GetAnimation()->Name() : "";
    }
    // The default "absent" keeps a fill that was not saved apart from a saved "0", which means an
    // empty jar.
    std::string SavedFill() const { return Wrenfield::SavedData::GetString("SmoothieMakerFill", "absent"); }

    // As a member it is built before SetUp and destroyed after TearDown, so it covers everything
    // the toy reads or writes in a test.
    testing_support::SavedDataScope saved;
    ToySmoothieMaker* maker = nullptr;
};

// Follows the saved fill down: the first visit blends and pours, leaving "2"; the next two pour
// from the same jar, leaving "1" and "0"; the fourth finds it empty and starts again with fruits.
TEST_F(SmoothieMakerTest, OneBlendServesThreeVisitsAndTheFourthShowsTheFruits) {
    // Nothing saved yet: the colour reads magenta.
    EXPECT_TRUE(Same(maker->tintableRenderers.front()->GetColor(), engine::Color(1, 0, 1, 1)));
    ASSERT_EQ(maker->ingredients.size(), 7u);

    AnimalBehaviour* first = Visit();
    Frames(30);
    EXPECT_TRUE(FruitsShown());
    // Placing a fruit by hand takes both calls: the target stores it in a slot, and the fruit
    // learns that it lies in the target area. With a fruit in place, StartBlending has no need to
    // pick any itself.
    ASSERT_TRUE(maker->ingredientTarget->TryAddPart(*maker->ingredients[0]));
    maker->ingredients[0]->SetInTargetArea(true);
    maker->StartBlending();
    EXPECT_TRUE(maker->IsWorking());
    EXPECT_FALSE(maker->AnimalCanBeRemovedManually());
    // The colour reaches the player data as soon as blending starts, before anything is poured.
    // With a single fruit, the mix is that fruit's own colour.
    EXPECT_TRUE(Same(PlayerDataManager::Instance().SmoothieMakerColor(), maker->ingredients[0]->fruitColor.colorValue));
    UntilEmpty(first, 30.0);
    EXPECT_EQ(SavedFill(), "2");
    EXPECT_FALSE(maker->IsWorking());

    for (const char* expected : {"1", "0"}) {
        Frames(80);  // the creature's cool-down
        AnimalBehaviour* visitor = Visit();
        EXPECT_TRUE(maker->IsWorking());  // poured at once, no fruits
        EXPECT_FALSE(FruitsShown());
        UntilEmpty(visitor, 30.0);
        EXPECT_EQ(SavedFill(), expected);
    }
    Frames(80);
    Visit();
    Frames(30);
    EXPECT_FALSE(maker->IsWorking());
    EXPECT_TRUE(FruitsShown());
}

// The button presses down, the jar shakes while bubbles boil in it, then tips and pours a
// stream of the smoothie's colour into the cup, which the creature lifts to drink.
TEST_F(SmoothieMakerTest, AVisitPlaysTheBlenderCupAndButtonTracksAndPoursInTheSmoothiesColour) {
    ASSERT_NE(maker->skeletonAnimation, nullptr);
    ASSERT_NE(maker->juiceParticles, nullptr);
    ASSERT_NE(maker->bubbleParticles, nullptr);
    EXPECT_EQ(Playing(ToySmoothieMaker::BLENDER_TRACK), "makerEmpty");
    EXPECT_EQ(Playing(ToySmoothieMaker::CUP_TRACK), "cupEmpty");
    EXPECT_FALSE(maker->bubbleParticles->IsPlaying());

    Visit();
    Frames(30);
    SmoothieMakerFruit& fruit = *maker->ingredients[1];
    ASSERT_TRUE(maker->ingredientTarget->TryAddPart(fruit));
    fruit.SetInTargetArea(true);
    maker->PlayButtonClick();
    maker->StartBlending();
    EXPECT_EQ(Playing(ToySmoothieMaker::BUTTON_TRACK), "buttonClick");
    // The cast drops the fraction of a frame, so each of these waits can end slightly before its
    // nominal time. By now the click has finished and the release has followed it on the same
    // track, while the jar shakes on its own track.
    Frames(static_cast<int>(0.6 / ROOM_FRAME));
    EXPECT_EQ(Playing(ToySmoothieMaker::BUTTON_TRACK), "buttonRelease");
    EXPECT_EQ(Playing(ToySmoothieMaker::BLENDER_TRACK), "makerBlending");
    EXPECT_TRUE(maker->bubbleParticles->IsPlaying());
    EXPECT_EQ(maker->bubbleParticles->Emission().rateOverTime.max, ToySmoothieMaker::BUBBLE_INTENSITY_WORKING);

    // About 2.7 s after StartBlending (0.6 + 2.1).
    Frames(static_cast<int>(2.1 / ROOM_FRAME));  // blended: one cup pours from the full jar
    EXPECT_EQ(Playing(ToySmoothieMaker::BLENDER_TRACK), "makerUsing01");
    EXPECT_EQ(Playing(ToySmoothieMaker::CUP_TRACK), "cupFilling");
    EXPECT_TRUE(maker->juiceParticles->IsPlaying());
    EXPECT_TRUE(Same(maker->juiceParticles->Main().startColor.min, fruit.fruitColor.colorValue));
    Frames(static_cast<int>(0.6 / ROOM_FRAME));
    EXPECT_GT(maker->juiceParticles->ParticleCount(), 0);

    // About 4.3 s after StartBlending. The stream has stopped, and the bubbles have dropped from
    // the working rate to the high one without going out.
    Frames(static_cast<int>(1.0 / ROOM_FRAME));  // drinking
    EXPECT_EQ(Playing(ToySmoothieMaker::CUP_TRACK), "cupUsing");
    EXPECT_FALSE(maker->juiceParticles->IsPlaying());
    EXPECT_EQ(maker->bubbleParticles->Emission().rateOverTime.max, ToySmoothieMaker::BUBBLE_INTENSITY_HIGH);
}

TEST_F(SmoothieMakerTest, LeftAloneTheToyPicksSomeFruitsAndBlends) {
    // Shortened so that the wait of 2.1 s below is enough to trigger the automatic pick.
    maker->autoUseAfterInactivityTime = 2.0f;
    Visit();
    Frames(static_cast<int>(2.1 / ROOM_FRAME));
    // Picking and blending are separate steps: the flag is up and fruits are in the slots, but the
    // toy is not working yet. It clears the flag once the blend starts, within the next 1.6 s.
    EXPECT_TRUE(maker->autoBlendStart);
    EXPECT_FALSE(maker->IsWorking());
    int picked = 0;
    for (const ToyPartTargetData& slot : maker->ingredientTarget->data) picked += slot.toyPart ? 1 : 0;
    // The number of picked fruits is not fixed, so the test checks a range: at least one, and at
    // most six of the seven.
    EXPECT_GE(picked, 1);
    EXPECT_LE(picked, 6);
    Frames(static_cast<int>(1.6 / ROOM_FRAME));
    EXPECT_TRUE(maker->IsWorking());
    EXPECT_FALSE(maker->autoBlendStart);
}

TEST_F(SmoothieMakerTest, AForcedRemovalCancelsTheBlendAndKeepsTheSavedFill) {
    Visit();
    Frames(30);
    maker->StartBlending();  // an empty blender: the toy picks fruits itself
    Frames(static_cast<int>(2.5 / ROOM_FRAME));  // picked, pressed, blending under way
    // The jar counts as full in memory while blending, but nothing has been written yet. The
    // removal below has to hit exactly this gap, hence the ASSERT.
    ASSERT_EQ(maker->fillAmount, SmoothieMakerFill::Full);
    maker->TryForceRemove();
    EXPECT_FALSE(maker->IsWorking());
    EXPECT_EQ(maker->bubbleRate, ToySmoothieMaker::BUBBLE_INTENSITY_HIGH);  // Full, as held in memory
    EXPECT_EQ(SavedFill(), "absent");
    // Long enough for the pour to have come if it were still pending: in the track test it is
    // under way about 2.7 s after StartBlending.
    Frames(static_cast<int>(6.0 / ROOM_FRAME));
    EXPECT_EQ(SavedFill(), "absent");  // the cancelled pour never runs
}

}  // namespace
