// The shell bed: opening it, buying its egg with exactly the price, a restart before buying,
// and a creature thrown at the closed shell.
#include <gtest/gtest.h>

#include "engine/core/Prefabs.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/toys/machines/mermaidbed/MermaidBed.h"
#include "game/toys/machines/mermaidbed/MermaidBedPrefab.h"
#include "sdk/core/SavedData.h"
#include "tests/game/world/SavedDataScope.h"
#include "tests/game/world/ToyRoomFixture.h"

namespace {

using Wrenfield::SavedData;
using State = MermaidBed::ShellBedStates;

class MermaidBedTest : public toy_room::ToyRoomTest {
protected:
    void SetUp() override {
        ToyRoomTest::SetUp();
        // Drops the creature records of earlier tests; a mermaid left over from one would spoil
        // the check that none exists before the purchase.
        AnimalDataManager::ResetForTests();
    }
    // Left to each test to call, because the restart case has to store the opened state before
    // Init runs.
    MermaidBed* AddBed() {
        auto* bed = engine::Prefabs::Instantiate(MERMAID_BED_PREFAB, {4, 0, 0}, engine::Quaternion::Identity())
                        ->GetComponent<MermaidBed>();
        bed->Init();
        return bed;
    }
    float TagScale(const MermaidBed& bed) const { return bed.priceTag->GetTransform().LocalScale().x; }

    testing_support::SavedDataScope saved;
};

TEST_F(MermaidBedTest, ATapOpensTheShellAndTheExactPriceBuysAMermaidEggWithTheNextId) {
    MermaidBed* bed = AddBed();
    ASSERT_EQ(bed->state, State::Closed);
    bed->OnTouchEnd(false);
    // The opened state is saved at the tap itself, while the shell is still opening, and not when
    // the tag appears.
    EXPECT_EQ(SavedData::GetInt("MermaidBedState", 0), 1);
    EXPECT_EQ(bed->state, State::Opening);
    bed->OnTouchEnd(false);  // taps while it opens do nothing
    Seconds(MermaidBed::TAG_DELAY + MermaidBed::TAG_GROW_TIME + 0.1);
    ASSERT_EQ(bed->state, State::OpenedWithEgg);
    EXPECT_NEAR(TagScale(*bed), MermaidBed::PRICE_TAG_SCALE, 1e-3f);

    PlayerDataManager& player = PlayerDataManager::Instance();
    const int price = bed->mermaidSpawnData.Price();
    // Guards the next step: with a price of zero, one coin less would be a negative balance.
    ASSERT_GT(price, 0);
    player.SetCoins(price - 1);
    // The egg takes the current id and the counter moves on by one: the record gets 7 and the
    // counter reads 8. The refused tap must leave both the coins and the records alone.
    player.SetGlobalAnimalId(7);
    bed->OnTouchEnd(false);  // one coin short: refused
    EXPECT_EQ(bed->state, State::OpenedWithEgg);
    EXPECT_EQ(player.Coins(), price - 1);
    EXPECT_FALSE(AnimalDataManager::AnimalExists(BabyTypes::mermaid));

    player.SetCoins(price);
    bed->OnTouchEnd(false);
    EXPECT_EQ(bed->state, State::Opened);
    EXPECT_EQ(player.Coins(), 0);
    EXPECT_EQ(player.GlobalAnimalId(), 8);
    ASSERT_TRUE(AnimalDataManager::AnimalExists(BabyTypes::mermaid));
    const AnimalData* record = AnimalDataManager::Instance().GetAnimalData(BabyTypes::mermaid);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->SpawnId, 7);
    EXPECT_EQ(record->LifeType, BabyLifeTypes::Egg);
    bed->OnTouchEnd(false);  // a second tap on the tag does nothing more
    EXPECT_EQ(player.GlobalAnimalId(), 8);
    // The egg stays visible for a while after the purchase. Once it is gone, the collider through
    // which creatures get into the bed is active.
    Seconds(3.2);
    EXPECT_FALSE(bed->egg->ActiveSelf());
    EXPECT_TRUE(bed->selfEquipCollider->ActiveSelf());
}

TEST_F(MermaidBedTest, ARestartBeforeBuyingShowsTheOpenShellWithItsTagAtOnce) {
    PlayerDataManager::Instance().SetIsMermaidBedOpened(true);
    MermaidBed* bed = AddBed();
    EXPECT_EQ(bed->state, State::OpenedWithEgg);
    EXPECT_EQ(bed->ShellAnimation(), bed->idleOpened);
    EXPECT_TRUE(bed->priceTag->GetGameObject().ActiveSelf());
    // No time has passed since Init, so the tag has to be at full size straight away and not grow
    // as it does after a tap.
    EXPECT_NEAR(TagScale(*bed), MermaidBed::PRICE_TAG_SCALE, 1e-3f);
    // As long as the egg is unsold, the bed takes no creatures.
    EXPECT_FALSE(bed->selfEquipCollider->ActiveSelf());
}

TEST_F(MermaidBedTest, ACreatureThrownAtTheClosedShellOpensItAndIsNotPutToBed) {
    MermaidBed* bed = AddBed();
    AnimalBehaviour* creature = AddCreature({3, 0, 0});
    creature->InitBedSeatData(0, true, false);
    // On a closed shell this acts like a tap: the opened state is saved, but the creature is not
    // given the bed.
    bed->BeginEquip(creature, false);
    EXPECT_EQ(SavedData::GetInt("MermaidBedState", 0), 1);
    EXPECT_NE(creature->State(), AnimalState::InBed);
    EXPECT_TRUE(bed->BedIsEmpty());
}

}  // namespace
