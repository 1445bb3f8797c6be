/*
 * Drives the creature carousel from its data to the start of an activity. Records of grown
 * creatures and the display data decide which kinds fill the three portraits, and the middle
 * portrait is the selected kind. Turning a page shifts the row by one kind and takes time, so the
 * tests run frames before they read the result. Play then combines the selected kind with the
 * static GamesManager::selectedActivity: the creature is seated in the room's toy, sent to the
 * activity's own scene, or nothing starts. Display data and records must be in place before
 * Initialize.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/core/SceneManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/world/hub/GamesManager.h"
#include "game/activities/dressup/WardrobeController.h"
#include "game/framework/GameLists.h"
#include "game/world/items/ItemsDisplayMainRoom.h"
#include "game/world/picker/BabyHolder.h"
#include "game/world/picker/BabySelectionManager.h"
#include "game/world/picker/PickerPrefabs.h"
#include "game/world/creatures/UiCreatureFigure.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/framework/EnumNames.h"
#include <algorithm>
#include "tests/game/world_creatures/CreatureRoomFixture.h"
#include "tests/support/LogLines.h"

namespace {

using B = BabyTypes;

// A wardrobe that records how a creature was sent into it.
class RecordingWardrobe : public WardrobeController {
public:
    // Accepts whatever creature it is given, so the picker sees a successful start.
    bool EquipToy(AnimalBehaviour* creature, bool selfEquipped, bool instant) override {
        equipped = creature;
        self = selfEquipped;
        atOnce = instant;
        ++calls;
        return true;
    }
    AnimalBehaviour* equipped = nullptr;
    // These two begin as the opposite of what the Play test expects, so a call that never came
    // cannot pass for a right one.
    bool self = true;
    bool atOnce = false;
    int calls = 0;
};

class PickerTest : public creature_room::CreatureRoomTest {
protected:
    void SetUp() override {
        CreatureRoomTest::SetUp();
        PickerPrefabs::Register();
        engine::GameObject* carousel = engine::ui::CreateUiObject("Carousel");
        picker = carousel->AddComponent<BabySelectionManager>();
        // Left, middle and right place: three positions for three portraits.
        picker->pagePositions = {{-150, 0, 0}, {0, 0, 0}, {150, 0, 0}};
        picker->animateTime = 0.4f;
        // The tests expect kinds in this order. An entry here makes a kind known to the carousel;
        // whether it shows also depends on its record, unless the unlock status is ignored.
        for (B kind : {B::strawberry, B::scientist, B::pirate, B::farmer, B::cupid, B::butterfly}) {
            picker->shakerDisplayData.runnerBabySelectionData.babyDisplayData[kind] = {};
        }
    }
    // Adds records without placing creatures in the room, which is enough for showing portraits.
    // The Play tests use AddAdult, because a toy needs the creature itself.
    void Adults(std::vector<B> kinds) {
        for (B kind : kinds) AddRecord(kind);
    }

    BabySelectionManager* picker = nullptr;
};

TEST_F(PickerTest, TheCarouselShowsAdultsAndPagesOneKindEachWay) {
    Adults({B::scientist, B::farmer, B::cupid, B::butterfly});
    picker->Initialize();
    // Strawberry and pirate have no record and are passed over, so four of the six kinds remain
    // and the first three show.
    EXPECT_EQ(picker->ShownKinds(), (std::vector<B>{B::scientist, B::farmer, B::cupid}));
    EXPECT_EQ(picker->currentlySelectedBaby, B::farmer);

    picker->NextPage();
    picker->NextPage();  // while the first page moves: ignored
    Frames(6);
    EXPECT_FALSE(picker->isAnimating);
    // One step on, not two: a second turn would have left the butterfly in the middle.
    EXPECT_EQ(picker->ShownKinds(), (std::vector<B>{B::farmer, B::cupid, B::butterfly}));
    EXPECT_EQ(picker->currentlySelectedBaby, B::cupid);

    picker->PreviousPage();
    Frames(6);
    EXPECT_EQ(picker->ShownKinds(), (std::vector<B>{B::scientist, B::farmer, B::cupid}));
    EXPECT_EQ(picker->currentlySelectedBaby, B::farmer);
    // The portraits stand at their places again, the middle one at full size.
    EXPECT_NEAR(picker->currentItems[0]->GetTransform().LocalPosition().x, -150.0f, 0.01f);
    EXPECT_NEAR(picker->currentItems[1]->GetTransform().LocalScale().x, 0.95f, 0.01f);
    // The side portraits are smaller, 0.6 against 0.95. The items are again in left to right order
    // after two turns, so an index means a place, not a kind.
    EXPECT_NEAR(picker->currentItems[2]->GetTransform().LocalScale().x, 0.6f, 0.01f);
}

// Each portrait is the kind itself: a UI skeleton in the kind's picker skin with its default
// outfit, moving through body animations one after another (the signature kinds loop their
// move beneath), dimmed at the sides and lit in the middle, through a page turn.
TEST_F(PickerTest, PortraitsAreTheKindsThemselvesMovingUnderTheCarouselsTint) {
    engine::Resources::SetRoot({});  // the game's creature skeleton and animation table
    Adults({B::scientist, B::farmer, B::goth, B::butterfly});
    // The goth is not in the list from SetUp, so its record alone would not be enough. It comes
    // fourth and waits outside the first page.
    picker->shakerDisplayData.runnerBabySelectionData.babyDisplayData[B::goth] = {};
    picker->Initialize();
    ASSERT_EQ(picker->ShownKinds(), (std::vector<B>{B::scientist, B::farmer, B::butterfly}));
    // Looks the portrait up anew on each call, so after a page turn the same index gives the
    // figure now at that place.
    auto figure = [this](std::size_t i) { return picker->currentItems[i]->skeleton->Graphic(); };
    for (std::size_t i = 0; i < 3; ++i) {
        const B kind = picker->ShownKinds()[i];
        SCOPED_TRACE(EnumName(kind));
        engine::SkeletonGraphic* graphic = figure(i);
        ASSERT_NE(graphic, nullptr);
        ASSERT_TRUE(graphic->IsValid());
        EXPECT_EQ(graphic->GetSkeleton()->GetSkin()->Name(), EnumName(kind) + "_jumperSkin");
        const auto outfit = graphic->GetSkeletonData()->FindSkin("toddler/baby " + EnumName(kind) + " dressup");
        for (const auto& entry : outfit->Entries()) {
            // The active skin is a mix: each attachment of the default outfit must be found in it
            // under the same slot and name.
            EXPECT_NE(graphic->GetSkeleton()->GetSkin()->GetAttachment(entry.slotIndex, entry.name), nullptr);
        }
        const engine::Color tint = graphic->GetColor();
        EXPECT_NEAR(tint.r, i == 1 ? 1.0f : picker->sideColor.r, 1e-4f);
    }
    const auto& names = picker->currentItems[1]->bodyAnimationNames;
    ASSERT_FALSE(names.empty());
    auto bodyMove = [&](std::size_t i) {
        // With no animation on the track the name is empty, which is not among the body
        // animations, so the check fails instead of reading a null entry.
        auto entry = figure(i)->GetAnimationState()->GetCurrent(UiCreatureFigure::BODY_TRACK);
        return entry ? entry->GetAnimation()->Name() : std::string();
    };
    EXPECT_NE(std::find(names.begin(), names.end(), bodyMove(1)), names.end());
    // Several body moves later the portrait still moves.
    Frames(60);
    // Which move plays now is left open, since they follow one another; it must just be one from
    // the portrait's list.
    EXPECT_NE(std::find(names.begin(), names.end(), bodyMove(1)), names.end());

    picker->NextPage();
    Frames(30);
    ASSERT_EQ(picker->ShownKinds(), (std::vector<B>{B::farmer, B::butterfly, B::goth}));
    EXPECT_NEAR(figure(1)->GetColor().r, 1.0f, 1e-4f);
    // The farmer was lit in the middle and is dimmed now at the left: the tint belongs to the
    // place, not to the kind.
    EXPECT_NEAR(figure(0)->GetColor().r, picker->sideColor.r, 1e-4f);
    // The goth loops its signature move on the special track.
    auto special = figure(2)->GetAnimationState()->GetCurrent(UiCreatureFigure::SPECIAL_TRACK);
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->GetAnimation()->Name(), "signatureAnim");
    EXPECT_TRUE(special->Loop());
}

TEST_F(PickerTest, IgnoringTheUnlockStatusShowsEveryKindInOrder) {
    AddRecord(B::strawberry);
    picker->ignoreUnlockStatus = true;
    picker->Initialize();
    // Scientist and pirate have no record here, yet they show, in the order of the display data.
    EXPECT_EQ(picker->ShownKinds(), (std::vector<B>{B::strawberry, B::scientist, B::pirate}));
    picker->NextPage();
    Frames(6);
    EXPECT_EQ(picker->ShownKinds(), (std::vector<B>{B::scientist, B::pirate, B::farmer}));
}

TEST_F(PickerTest, FewerAdultsThanPortraitsLeaveAPortraitEmptyAndNeverHang) {
    Adults({B::scientist, B::farmer});
    picker->Initialize();
    EXPECT_EQ(picker->ShownKinds(), (std::vector<B>{B::scientist, B::farmer, B::None}));
    EXPECT_EQ(picker->currentlySelectedBaby, B::farmer);
    picker->NextPage();
    Frames(6);
    // The row moves on past the last adult, so even the middle portrait can be empty.
    EXPECT_EQ(picker->ShownKinds(), (std::vector<B>{B::farmer, B::None, B::None}));
    picker->PreviousPage();
    Frames(6);
    // An empty portrait must not keep the page move from ending, or later turns would be ignored
    // as made during a move.
    EXPECT_FALSE(picker->isAnimating);
}

TEST_F(PickerTest, PlaySeatsTheSelectedAdultInTheActivitysToy) {
    auto* display = engine::GameObject::Create("RoomItems")->AddComponent<ItemsDisplayMainRoom>();
    auto* wardrobe = engine::GameObject::Create("Wardrobe")->AddComponent<RecordingWardrobe>();
    // The room's toys are found by their unlock type; this entry is what the DressUp activity
    // leads to.
    display->animalItemsMap.insert_or_assign(ToyUnlockedByAnimalType::WardrobeUnlocked, ItemsDisplayBase::ItemRef(wardrobe));
    picker->itemsDisplayMainRoom = display;
    AddAdult(B::scientist, {1, 0, -1});
    AnimalBehaviour* farmer = AddAdult(B::farmer, {2, 0, -1});
    AddAdult(B::cupid, {3, 0, -1});
    picker->Initialize();
    ASSERT_EQ(picker->currentlySelectedBaby, B::farmer);

    GamesManager::selectedActivity = ActivitiesList::DressUp;
    EXPECT_TRUE(picker->PlayButtonSelected());
    EXPECT_EQ(wardrobe->calls, 1);
    EXPECT_EQ(wardrobe->equipped, farmer);
    // The picker seats the creature, so it is not marked as having gone by itself, and it is
    // seated at once.
    EXPECT_FALSE(wardrobe->self);
    EXPECT_TRUE(wardrobe->atOnce);
    EXPECT_EQ(Wrenfield::SavedData::GetString("DressUp_isPlayed"), "1");

    // An activity the picker does not start: logged, no toy touched, nothing saved.
    testing_support::LogLines log;
    GamesManager::selectedActivity = ActivitiesList::Gardening;
    EXPECT_FALSE(picker->PlayButtonSelected());
    EXPECT_EQ(wardrobe->calls, 1);
    EXPECT_FALSE(log.errors.empty());
    EXPECT_FALSE(PlayerDataManager::Instance().GetIsActivityPlayed(ActivitiesList::Gardening));
    // The selected activity is static and outlives this test, so it is set back for the next one.
    GamesManager::selectedActivity = ActivitiesList::Eating;
}

TEST_F(PickerTest, PlayWhereTheActivitysToyIsNotTakesTheSelectedAdultToTheActivitysScene) {
    // The second room has no wardrobe: its games popup's picker sends the choice to the
    // dress-up scene instead of starting nothing.
    engine::SceneManager::RegisterScene("DressUp", [](engine::Scene&) {});
    // A room display with no entry for the wardrobe, so the search for the toy comes back empty.
    picker->itemsDisplayMainRoom = engine::GameObject::Create("RoomItems")->AddComponent<ItemsDisplayMainRoom>();
    AddAdult(B::scientist, {1, 0, -1});
    AddAdult(B::farmer, {2, 0, -1});
    AddAdult(B::cupid, {3, 0, -1});
    picker->Initialize();
    ASSERT_EQ(picker->currentlySelectedBaby, B::farmer);
    // Cleared first, so that finding the farmer here later proves that Play stored it.
    TempDataManager::instance().SelectedAnimalForActivity = B::None;

    testing_support::LogLines log;
    GamesManager::selectedActivity = ActivitiesList::DressUp;
    EXPECT_TRUE(picker->PlayButtonSelected());
    EXPECT_TRUE(log.Has("farmer goes to the DressUp scene"));
    // Has to be checked before the Eating case, which writes this very message to the same log.
    EXPECT_FALSE(log.Has("nothing starts"));
    EXPECT_EQ(TempDataManager::instance().SelectedAnimalForActivity, B::farmer);
    EXPECT_EQ(Wrenfield::SavedData::GetString("DressUp_isPlayed"), "1");

    // The feeding tray has no scene of its own: without its chair nothing starts.
    GamesManager::selectedActivity = ActivitiesList::Eating;
    EXPECT_FALSE(picker->PlayButtonSelected());
    EXPECT_TRUE(log.Has("the room has no toy for Eating; nothing starts"));
    // An activity counts as played once it starts; a refused one leaves no mark.
    EXPECT_FALSE(PlayerDataManager::Instance().GetIsActivityPlayed(ActivitiesList::Eating));
}

}  // namespace
