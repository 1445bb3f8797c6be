// The tea table: a lone drinker's sounds and silence, the talker's turn among several, the
// teapot's hops while a seat is taken, and where a creature gets down.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "game/toys/simple/ToyTeaTable.h"
#include "game/world/rooms/RoomBase.h"
#include "tests/game/world/ToyRoomFixture.h"

namespace {

class TeaTableTest : public toy_room::ToyRoomTest {
protected:
    void SetUp() override {
        ToyRoomTest::SetUp();
        table = engine::Prefabs::Instantiate("Toys/SecondTeaTable", {0, 0, 0}, engine::Quaternion::Identity())
                    ->GetComponent<ToyTeaTable>();
        table->Init();
    }
    TeaTableSeat* Seat(int i) const { return table->Seats()[static_cast<std::size_t>(i)]; }
    AnimalBehaviour* SitDown(int seat) {
        AnimalBehaviour* creature = AddCreature({Seat(seat)->GetTransform().Position().x, 0, 0});
        EXPECT_TRUE(Seat(seat)->EquipToy(creature, false, true));
        return creature;
    }
    int Playing(const std::string& clip) const {
        int n = 0;
        for (const std::string& name : PlayingClips()) n += name.find(clip) != std::string::npos ? 1 : 0;
        return n;
    }

    ToyTeaTable* table = nullptr;
};

TEST_F(TeaTableTest, ALoneCreatureDrinksFiveSecondsWithThreeSoundsAndNeverTalks) {
    TeaTableSeat* seat = Seat(0);
    SitDown(0);
    EXPECT_EQ(seat->interactionState, TeaTableAnimalState::Drinking);
    EXPECT_EQ(seat->drinkSequenceSounds.size(), 3u);
    EXPECT_GE(seat->timeInToy, TeaTableSeat::MIN_EQUIP_TIME);
    EXPECT_LE(seat->timeInToy, TeaTableSeat::MAX_EQUIP_TIME);
    Seconds(4.9);
    EXPECT_EQ(seat->interactionState, TeaTableAnimalState::Drinking);
    Seconds(0.2);
    EXPECT_EQ(seat->interactionState, TeaTableAnimalState::Waiting);
    Seconds(8.0);
    EXPECT_EQ(seat->TalkCount(), 0);
    EXPECT_EQ(table->TalkingAnimal, nullptr);
}

TEST_F(TeaTableTest, AmongSeveralOnlyOneTalksAtATimeAndAWaiterJoinsThreeSecondsAfterANewcomer) {
    // Who takes a freed turn depends on each seat's random 2 to 4 s pauses, and the talker
    // may take it back again: the turn passes in a few seconds, but with no fixed bound. The
    // stream is seeded so every run plays the same pauses.
    engine::Random::InitState(7);
    SitDown(0);
    Seconds(5.5);
    ASSERT_EQ(Seat(0)->interactionState, TeaTableAnimalState::Waiting);
    SitDown(1);
    EXPECT_EQ(Seat(0)->interactionState, TeaTableAnimalState::Interacting);
    Seconds(2.9);
    EXPECT_EQ(Seat(0)->TalkCount(), 0);  // the 3 s before it chats
    Seconds(0.2);
    EXPECT_EQ(table->TalkingAnimal, Seat(0));
    SitDown(2);
    // From here on there is never more than one talker, and the turn passes (within 11 s
    // for 300 seeds out of 300 tried; 15 s are given).
    bool otherTalked = false;
    for (int i = 0; i < 24 * 15; ++i) {
        Frame();
        TeaTableSeat* talker = table->TalkingAnimal;
        if (talker != nullptr && talker != Seat(0)) otherTalked = true;
    }
    EXPECT_TRUE(otherTalked);
}

TEST_F(TeaTableTest, TheTeapotHopsWhileASeatIsTakenAndStopsWhenTheTableEmpties) {
    EXPECT_FALSE(table->TeapotRunning());
    SitDown(0);
    EXPECT_TRUE(table->TeapotRunning());
    Seconds(10.5);  // the third hop comes by 10.15 s at the latest, a fifth not before 12.15 s
    const int hops = table->TeapotHops();
    EXPECT_GE(hops, 3);  // at 0.15 s, then every 3 to 5 s
    EXPECT_LE(hops, 4);
    Seat(0)->BeginRemove(Seat(0)->animal.Get());
    Seconds(6.0);
    EXPECT_FALSE(table->TeapotRunning());
    const int after = table->TeapotHops();
    Seconds(6.0);
    EXPECT_EQ(table->TeapotHops(), after);
}

// Getting down stops the seat's own sounds only: the source its cup sound used went back to
// the pool when the cup was up, and the sound the pool gave it to next plays on.
TEST_F(TeaTableTest, GettingDownStopsTheSeatsOwnSoundsAndNoOther) {
    TeaTableSeat* seat = Seat(0);
    AnimalBehaviour* creature = SitDown(0);
    ASSERT_EQ(Playing("TeaTable"), 3);  // the cup up now, the sip and the cup down waiting
    const engine::AudioSource* cupSource = seat->drinkSequenceSounds.at(0).Source();
    Seconds(1.0);                       // the cup is up (0.5 s) and the sip plays
    ASSERT_EQ(Playing("TeaTable"), 2);
    SoundHandle other = sounds->PlayAudioClip(engine::AudioClip::Create("OtherSound", 5.0f), {.isLooping = true});
    ASSERT_EQ(other.Source(), cupSource);  // the pool hands the cup's source out again
    seat->BeginRemove(creature);
    Frame();
    EXPECT_EQ(Playing("TeaTable"), 0);
    EXPECT_EQ(Playing("OtherSound"), 1);
    EXPECT_TRUE(other.IsPlaying());
}

TEST_F(TeaTableTest, ACreatureGetsDownBesideItsSeatNotWhereItCameFrom) {
    TeaTableSeat* seat = Seat(1);
    AnimalBehaviour* creature = SitDown(1);
    seat->BeginRemove(creature);
    const float x = seat->toySnapPosition->Position().x + seat->unequipXOffset;
    EXPECT_NEAR(seat->beginPos.x, x, 1e-4f);
    EXPECT_NEAR(seat->beginPos.z, seat->unequipZPos, 1e-4f);
    EXPECT_NEAR(seat->beginPos.y, RoomBase::GetYFromZ(seat->unequipZPos), 1e-4f);
    Seconds(1.5);
    // It landed there (and has stood on the floor for a moment since).
    EXPECT_NEAR(creature->GetTransform().Position().x, x, 0.05f);
    EXPECT_EQ(seat->interactionState, TeaTableAnimalState::Empty);
}

}  // namespace
