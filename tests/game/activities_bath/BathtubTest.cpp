// The bathtub in a small room: the bath's start and end, tray drags by item kind, the shower
// head and the pinwheel.
#include <gtest/gtest.h>

#include "engine/core/Prefabs.h"
#include "engine/input/Input.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "game/activities/bath/BathPrefabs.h"
#include "game/activities/bath/ToyBathtub.h"
#include "game/activities/bath/tools/BathPinwheel.h"
#include "game/activities/bath/tools/BathShowerHead.h"
#include "game/activities/bath/water/BathtubColorController.h"
#include "game/framework/SavedDataHelper.h"
#include "game/activities/bath/BathItem.h"
#include "sdk/core/SavedData.h"
#include "tests/game/world/SavedDataScope.h"
#include "tests/game/world/ToyRoomFixture.h"

namespace {

using namespace Activity::Bathtub;

// A toy room with a bathtub made from its prefab, and helpers that seat a creature, find a tray
// item and drop it at a place given relative to the tub. Bathe comes first in tests that use the
// tray, the shower head or the pinwheel, as these work during a bath. Saved item counts are set
// before it.
class BathtubTest : public toy_room::ToyRoomTest {
protected:
    void SetUp() override {
        ToyRoomTest::SetUp();
        // The prefab has to be registered before it can be instantiated by name, and Init is
        // called by hand once the tub exists.
        BathPrefabs::Register();
        tub = engine::Prefabs::Instantiate(BathPrefabs::BATHTUB_PREFAB, {4.0f, 0.0f, 0.0f}, engine::Quaternion::Identity())
                  ->GetComponent<ToyBathtub>();
        tub->Init();
    }
    // A creature seated in the tub, its 2D body over it, the tray shown.
    AnimalBehaviour* Bathe() {
        AnimalBehaviour* creature = AddCreature({2.0f, 0.0f, 0.0f});
        auto* box = creature->GetGameObject().AddComponent<engine::BoxCollider2D>();
        // With the offset of 0.8 the box reaches from the creature's origin up to 1.6, so a point
        // 0.8 above the origin is the middle of the body. The sponge test aims there.
        box->SetSize({1.0f, 1.6f});
        box->SetOffset({0.0f, 0.8f});
        creature->collideableCollider = box;
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(tub->EquipToy(creature, false, true));
        Frames(12);
        return creature;
    }
    // Gives the first tray item of a kind, passing over empty slots. It throws when there is none,
    // which fails the test at once, as a reference cannot say "not found".
    BathItem& Item(BathItemType type) {
        for (const auto& slot : tub->bathItemManager->CurrentItems()) {
            if (slot && slot->Data() && slot->Data()->bathItemType == type) return *dynamic_cast<BathItem*>(slot.Get());
        }
        throw std::runtime_error("no such tray item");
    }
    // Plays a whole drag in one go. The item is moved between start and end, because the drop is
    // judged by where the item is when the drag ends.
    static void Release(BathItem& item, engine::Vector3 at) {
        item.OnDragStart(nullptr);
        item.GetTransform().SetPosition(at);
        item.OnDragEnd(nullptr);
    }
    // Offsets are from the tub, which stands at x = 4: Tub(0, 1.2) is the point (4, 1.2, 0).
    engine::Vector3 Tub(float x, float y) const { return tub->GetTransform().Position() + engine::Vector3{x, y, 0.0f}; }

    testing_support::SavedDataScope saved;
    ToyBathtub* tub = nullptr;
};

TEST_F(BathtubTest, ThePlayedFlagIsStoredBeforeTheTubDecidesWhetherItTakesTheCreature) {
    AnimalBehaviour* first = AddCreature({2.0f, 0.0f, 0.0f});
    // Forces the tub to look occupied, so that EquipToy refuses and the stored flag can be told
    // apart from a successful start.
    tub->state = ToyState::Equipped;  // taken
    EXPECT_FALSE(tub->EquipToy(first, false, true));
    EXPECT_TRUE(SavedDataHelper::GetBool("Bath_isPlayed", false));
}

// A bath is the child's choice: a creature that walks into the tub by itself is not taken
// (and the bath is not counted as played); one dropped in is.
TEST_F(BathtubTest, ACreatureWalkingInByItselfIsNotTakenOneDroppedInIs) {
    AnimalBehaviour* creature = AddCreature({2.0f, 0.0f, 0.0f});
    // The second argument marks a creature that came by itself. This refusal has to come before
    // the played flag is stored, unlike the refusal of an occupied tub, which comes after it.
    EXPECT_FALSE(tub->EquipToy(creature, true, false));
    EXPECT_EQ(tub->state, ToyState::Empty);
    EXPECT_FALSE(SavedDataHelper::GetBool("Bath_isPlayed", false));
    EXPECT_TRUE(tub->EquipToy(creature, false, false));
    EXPECT_NE(tub->state, ToyState::Empty);
}

TEST_F(BathtubTest, TheBathStartsWithTheTrayAndEndsWithTheWaterBackToDefault) {
    // One pink bomb in stock puts a bomb on the tray; without it Item would throw below.
    Wrenfield::SavedData::SetInt("BathBombPink_bath", 1);
    Bathe();
    ASSERT_EQ(tub->state, ToyState::Equipped);
    EXPECT_TRUE(tub->bathItemManager->IsActive());
    EXPECT_FALSE(engine::Input::MultiTouchEnabled());
    EXPECT_TRUE(tub->faceBubblesFollower->ActiveSelf());
    EXPECT_EQ(tub->babyEmotionState, BabyEmotionState::Idle);

    Release(Item(BathItemType::BathBomb), Tub(0.0f, 1.2f));
    EXPECT_NE(tub->bathtubColorController->FlyingBomb(), nullptr);
    // The bath ends with the bomb still in the air, so the end has to stop the flight as well as
    // hide the tray and give multi-touch back.
    tub->EndActivity();
    EXPECT_EQ(tub->state, ToyState::Removing);
    EXPECT_FALSE(tub->bathItemManager->IsActive());
    EXPECT_TRUE(engine::Input::MultiTouchEnabled());
    EXPECT_FALSE(tub->faceBubblesFollower->ActiveSelf());
    EXPECT_EQ(tub->bathtubColorController->FlyingBomb(), nullptr);
    EXPECT_FALSE(tub->bathtubColorController->AnimationRunning());
}

// The stored count shows whether a bomb was used: it stays 3 after the drop outside, falls to 2
// when a bomb is taken, and stays 2 when the next drop is refused.
TEST_F(BathtubTest, ABombOutsideTheBombAreaOrWhileAnotherFliesGoesBackUnused) {
    Wrenfield::SavedData::SetInt("BathBombPink_bath", 3);
    Bathe();
    BathItem& bomb = Item(BathItemType::BathBomb);
    Release(bomb, Tub(6.0f, 1.0f));
    Frames(10);
    EXPECT_EQ(Wrenfield::SavedData::GetInt("BathBombPink_bath", 0), 3);
    Release(bomb, Tub(0.0f, 1.2f));
    // Ten frames are less than half a second, much shorter than the bomb's flight, so the bomb is
    // still in the air for the third drop.
    Frames(10);
    EXPECT_EQ(Wrenfield::SavedData::GetInt("BathBombPink_bath", 0), 2);
    Release(bomb, Tub(0.0f, 1.2f));  // the first one still flies
    Frames(10);
    EXPECT_EQ(Wrenfield::SavedData::GetInt("BathBombPink_bath", 0), 2);
}

TEST_F(BathtubTest, ASpongeWorksOnlyOverTheCreatureAndFoamSoundsAnywhere) {
    Bathe();
    auto sponge = std::make_shared<BathItemData>();
    sponge->name = "Sponge";
    sponge->bathItemType = BathItemType::Sponge;
    sponge->spongeType = SpongeType::Duck;
    // Borrows a tray item of another kind and turns it into a sponge, keeping its start position,
    // so the test does not depend on which sponges the tray offers.
    BathItem& item = Item(BathItemType::Other);
    item.Refresh(sponge, item.startPos);
    item.GetTransform().SetPosition(Tub(1.0f, 0.8f));  // the water beside the creature
    // Makes sure the point is over the water; otherwise the silence checked next could come from
    // missing the tub and not from missing the creature.
    ASSERT_TRUE(tub->OverWater(item.GetTransform().Position()));
    tub->OnItemDragging(item);
    EXPECT_EQ(tub->babyEmotionState, BabyEmotionState::Idle);
    EXPECT_EQ(tub->spongeAudio, nullptr);
    item.GetTransform().SetPosition(tub->animal->GetTransform().Position() + engine::Vector3{0.0f, 0.8f, 0.0f});
    tub->OnItemDragging(item);
    EXPECT_EQ(tub->babyEmotionState, BabyEmotionState::Happy);

    auto foam = std::make_shared<BathItemData>(*sponge);
    foam->bathItemType = BathItemType::Foam;
    item.Refresh(foam, item.startPos);
    // Far outside the tub: the foam sound starts there, but no foam is made.
    item.GetTransform().SetPosition(Tub(-8.0f, 6.0f));
    tub->OnItemDragging(item);
    EXPECT_NE(tub->foamAudio, nullptr);
    EXPECT_EQ(tub->bathtubColorController->ActiveFoam(), nullptr);
}

// The two tools exclude each other: a held pinwheel blocks the shower head, and a playing shower
// blocks the pinwheel and the dragging of tray items. A second tap stops the shower.
TEST_F(BathtubTest, TheShowerHeadIgnoresTapsWhileThePinwheelIsHeld) {
    Bathe();
    BathShowerHead& shower = *tub->bathShowerHead;
    BathPinwheel& pinwheel = *tub->bathPinwheel;
    Frames(48);  // the pinwheel has slowed down and drifts
    ASSERT_TRUE(pinwheel.IsIdling());
    pinwheel.Press();
    shower.OnClick();
    EXPECT_FALSE(shower.IsPlaying());
    pinwheel.Release();
    Frames(48);
    shower.OnClick();
    EXPECT_TRUE(shower.IsPlaying());
    EXPECT_FALSE(tub->bathItemManager->CurrentItems().front()->CanBeDragged());
    pinwheel.Press();  // no wind while the shower plays
    EXPECT_FALSE(pinwheel.IsHeld());
    shower.OnClick();
    EXPECT_FALSE(shower.IsPlaying());
}

TEST_F(BathtubTest, TheReleasedPinwheelSlowsAtTwentyDegreesASecondAndMixesTheWindByItsPlace) {
    Bathe();
    BathPinwheel& pinwheel = *tub->bathPinwheel;
    Frames(48);
    pinwheel.Press();
    EXPECT_EQ(tub->babyEmotionState, BabyEmotionState::Wind);
    Frames(30);
    EXPECT_FLOAT_EQ(pinwheel.CurrentRotationSpeed(), 10.0f);
    EXPECT_TRUE(pinwheel.Sparkling());
    pinwheel.Release();
    // At 24 frames a second, six frames at 20 degrees a second squared take 5 off the speed.
    Frames(6);  // a quarter of a second: 10 - 5
    EXPECT_NEAR(pinwheel.CurrentRotationSpeed(), 5.0f, 1e-4f);
    EXPECT_FALSE(pinwheel.Sparkling());
    Frames(6);
    // Another 5 off would give 0, but the speed stops at 0.5, the slow drift of an idle pinwheel.
    EXPECT_FLOAT_EQ(pinwheel.CurrentRotationSpeed(), 0.5f);

    const float left = pinwheel.leftBabyAnimTransform->Position().x;
    const float right = pinwheel.rightBabyAnimTransform->Position().x;
    // The mix runs in a straight line from 0 at the left mark to 1 at the right one, and is held
    // at 0 further left.
    EXPECT_EQ(pinwheel.WindMixAt(left - 1.0f), 0.0f);
    EXPECT_EQ(pinwheel.WindMixAt(left), 0.0f);
    EXPECT_EQ(pinwheel.WindMixAt(right), 1.0f);
    EXPECT_NEAR(pinwheel.WindMixAt((left + right) / 2.0f), 0.5f, 1e-5f);
}

// The pinwheel is never released by the test, so EndActivity itself has to let go of it and take
// the creature out of the wind state.
TEST_F(BathtubTest, LeavingWhileThePinwheelBlowsEndsTheWindWithoutAnotherIdle) {
    Bathe();
    Frames(48);
    tub->bathPinwheel->Press();
    ASSERT_EQ(tub->babyEmotionState, BabyEmotionState::Wind);
    tub->EndActivity();
    EXPECT_EQ(tub->babyEmotionState, BabyEmotionState::Idle);
    EXPECT_FALSE(tub->bathPinwheel->IsHeld());
    EXPECT_FALSE(tub->bathPinwheel->UsingBath());
}

}  // namespace
