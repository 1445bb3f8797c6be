// The masks scene as the game builds it (its data under assets/activities/postcards/), in a
// fresh store with a recording transition, stepped at 60 frames a second: the grid's limits,
// Done and Home, the first-mask bonus, purchases and placed stickers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Files.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "game/activities/postcards/MaskAnimalSelection.h"
#include "game/activities/postcards/MasksScene.h"
#include "game/activities/postcards/MasksUI.h"
#include "game/activities/postcards/PostcardController.h"
#include "game/activities/postcards/PostcardStickers.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/GiftsDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/input/EngineSeams.h"
#include "game/framework/input/TouchableEvent.h"
#include "game/world/rooms/RoomBase.h"
#include "game/framework/RoomCallLog.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MinigameFakes.h"
#include "tests/support/SceneFixture.h"

namespace {

// Tests call Adults first, then Open, and go on through the grid, the mask step and the sticker
// step with the helpers below. The grid and cell helpers need the controller that Open finds.
class MasksSceneTest : public testing_support::SceneTest {
protected:
    void TearDown() override {
        // The recipient is static and would carry one test's creature into the next. It is put
        // back to -1, outside the kinds that Adults creates, before the base fixture is torn down.
        RoomBase::hatRecipientAnimal = static_cast<BabyTypes>(-1);
        SceneTest::TearDown();
    }

    static void Adults(int count) {
        // Kinds are numbered from 1, so the creature at grid index i has type i + 1: index 0 is
        // the strawberry and index 1 the scientist.
        for (int kind = 1; kind <= count; ++kind) {
            AnimalData record;
            record.Type = static_cast<BabyTypes>(kind);
            record.LifeType = BabyLifeTypes::Adult;
            record.HasAdultAppeared = true;
            AnimalDataManager::SetNewAnimalData(record.Type, record);
        }
    }

    // The scene, started.
    PostcardController& Open(bool rewardedAds = false) {
        // The ads and the transition are created just once until they are reset. A test that opens
        // the scene again must reset both first, or the new `rewardedAds` value has no effect.
        if (!ads_) ads_.emplace(rewardedAds);
        if (!transition_) transition_.emplace();
        RegisterMasksScene();
        engine::SceneManager::LoadScene("Masks");
        controller = engine::FindObjectOfType<PostcardController>();
        // This is an EXPECT because googletest's ASSERT macros can't be used in a function that
        // returns a value.
        EXPECT_NE(controller, nullptr);
        // Two frames let the scene's objects start before a test reads them.
        Frames(2);
        return *controller;
    }
    MaskAnimalSelectionController& Grid() const { return *controller->animalSelectionController; }
    // Null until a creature has been chosen.
    MaskAnimal* Chosen() const { return Grid().SelectedAnimalClone; }

    // The first cell's creature flies onto the stage and the mask panel opens.
    void ChooseFirst() {
        // The selection is called directly, without a touch. The wait covers the flight and the
        // opening of the panel, after which mask cells can be looked up.
        Grid().SelectAnimalForActivity(*Grid().selectionAnimals[0]);
        Seconds(1.3);
    }
    template <typename T>
    T& Cell(engine::ui::RecyclingListView* list, int index) {
        // The list recycles its cells, so an item has one just while it is on show. The index is
        // that of the item, not of a place on screen.
        engine::GameObject* cell = list->CellFor(index);
        EXPECT_NE(cell, nullptr) << "no cell shows item " << index;
        return *cell->GetComponent<T>();
    }
    MaskButton& Mask(int id) { return Cell<MaskButton>(controller->maskDataHolder->recyclableScroll, id); }
    StickerButton& Sticker(int id) { return Cell<StickerButton>(controller->stickerDataHolder->recyclableScroll, id); }
    // A mask on, then the sticker step, its camera settled.
    void DecorateWith(int maskId) {
        // The mask has to be put on first, since the sticker step decorates the mask being worn.
        Mask(maskId).TryEquip();
        controller->InitStickerDecoration();
        Seconds(1.2);
    }
    void Done() {
        controller->Complete();
        // The wait lets the picture be written and the saving finish, so tests can read the
        // results before they let the transition cover the screen.
        Seconds(2.2);
    }

    engine::LogCapture log_{engine::LogCapture::Quiet};
    PostcardController* controller = nullptr;
};

TEST_F(MasksSceneTest, TheGridScrollsOnlyPastTwelveAdultsAndDimsTheEmptyCells) {
    struct Case {
        int adults;
        float leftBound;
        bool arrows;
    };
    // Twelve creatures fill four columns of three. Each further three, or part of three, add a
    // column of 2.9223 units: 13 needs one more, and 20 has 8 beyond the twelve, which need three.
    for (const Case c : {Case{12, 0.0f, false}, Case{13, -2.9223f, true}, Case{20, -2.9223f * 3.0f, true}}) {
        SCOPED_TRACE(c.adults);
        Adults(c.adults);
        Open();
        EXPECT_EQ(Grid().AnimalCount, c.adults);
        EXPECT_NEAR(Grid().leftScrollBound, c.leftBound, 1e-4f);
        EXPECT_EQ(Grid().leftButton->GetGameObject().ActiveSelf(), c.arrows);
        // Held at the right end, the grid does not move right; left it stops at its bound.
        Grid().ScrollSelectionRight(100.0f);
        EXPECT_FLOAT_EQ(Grid().scrollParent->LocalPosition().x, 0.0f);
        // At 60 steps a second a speed of 100 moves about 1.67 units a call, so 120 calls ask for
        // 200 units, far beyond the widest bound of about -8.77.
        for (int i = 0; i < 120; ++i) Grid().ScrollSelectionLeft(100.0f);
        EXPECT_NEAR(Grid().scrollParent->LocalPosition().x, c.leftBound, 1e-4f);
        // The engine is started afresh for the next case, and the transition and ads are dropped
        // so that Open creates new ones.
        engine::Engine::Instance().Initialize({});
        Reset(1.0 / 60.0, 0.02f);
        transition_.reset();
        ads_.reset();
    }
}

TEST_F(MasksSceneTest, CellsPastTheLastAdultAreDimmedAndIgnoreTouches) {
    Adults(2);
    Open();
    // With two adults, index 2 is the first cell without a creature.
    MaskSelectionAnimal& empty = *Grid().selectionAnimals[2];
    EXPECT_FALSE(empty.IsActiveCell);
    EXPECT_FLOAT_EQ(empty.background->GetColor().a, MaskSelectionAnimal::INACTIVE_ALPHA_VAL);
    EXPECT_FALSE(empty.boxCollider->Enabled());
    EXPECT_EQ(Grid().selectionAnimals[1]->AnimalType, BabyTypes::scientist);
}

TEST_F(MasksSceneTest, ColumnsShowTheFirstTwelveRowByRowThenThreeAColumn) {
    struct Case {
        int column, row, index;
    };
    // In columns 0 to 3 the index is row * 4 + column, so (2, 2) gives 10. From column 4 on it is
    // column * 3 + row, so (4, 2) gives 14 and (5, 1) gives 16. Column -1 gives -1, which is no
    // creature.
    for (const Case c : {Case{0, 0, 0}, Case{3, 0, 3}, Case{0, 1, 4}, Case{2, 2, 10}, Case{4, 0, 12}, Case{4, 2, 14},
                         Case{5, 1, 16}, Case{-1, 0, -1}}) {
        EXPECT_EQ(ScrollColumn::AnimalIndex(c.column, c.row), c.index) << c.column << "," << c.row;
    }
}

TEST_F(MasksSceneTest, ReleasedNearAColumnTheGridSnapsToIt) {
    Adults(13);
    Open();
    MaskAnimalSelectionController& grid = Grid();
    // The press and release frame the scrolling as a held arrow button would; the release is what
    // starts the snap.
    grid.OnButtonPress(grid.rightButton->GetTransform());
    grid.ScrollSelectionLeft(2.2f * 60.0f);  // 2.2 units in one step of 1/60 s
    grid.OnButtonRelease(grid.rightButton->GetTransform());
    Seconds(1.0);
    // From -2.2 the column at -2.9223 is 0.72 away and the start 2.2, so the grid goes on to the
    // column. The tolerance allows for a snap that has not quite settled.
    EXPECT_NEAR(grid.scrollParent->LocalPosition().x, -2.9223f, 0.1f);
    grid.ScrollSelectionRight(1.9f * 60.0f);  // -1.0: nearer the start again
    // Here the snap is asked for directly instead of by releasing a button. At about -1.02 the
    // start is closer than the column, which is 1.9 away.
    grid.OnScrollStop();
    Seconds(1.0);
    EXPECT_NEAR(grid.scrollParent->LocalPosition().x, 0.0f, 0.1f);
}

TEST_F(MasksSceneTest, AColumnScrolledOutOnTheLeftComesBackOnTheRightWithTheNextCreatures) {
    Adults(20);
    Open();
    MaskAnimalSelectionController& grid = Grid();
    ScrollColumn* first = grid.columns[0];
    // With 20 creatures the bound is about -8.77, so the 4.5 units are moved in full, and in a
    // single step.
    grid.ScrollSelectionLeft(4.5f * 60.0f);
    // Column 6 begins at creature 6 * 3 = 18, so its rows ask for 18, 19 and 20. The last of the
    // 20 creatures has index 19, which leaves the third row empty.
    EXPECT_EQ(first->columnID, 6);
    EXPECT_GT(first->GetTransform().Position().x, MaskAnimalSelectionController::PanelRightBound);
    EXPECT_EQ(first->selectionAnimals[0]->AnimalType, static_cast<BabyTypes>(19));  // creature 18
    EXPECT_EQ(first->selectionAnimals[1]->AnimalType, static_cast<BabyTypes>(20));
    EXPECT_FALSE(first->selectionAnimals[2]->IsActiveCell);  // there is no creature 20
}

TEST_F(MasksSceneTest, ACellIsChosenByATapButNotByASidewaysSwipe) {
    Adults(2);
    Open();
    auto camera = std::make_shared<CameraScreenSpace>(controller->gameCam);
    MaskSelectionAnimal& cell = *Grid().selectionAnimals[1];
    // The touch is given in screen pixels, so the cell's world position is first projected through
    // the game camera.
    const engine::Vector3 at = controller->gameCam->WorldToScreenPoint(cell.GetTransform().Position());
    struct Case {
        float driftPixels;
        bool chosen;
    };
    // The swipe has to come first: the tap leaves a chosen creature behind, and the check for none
    // would then fail.
    for (const Case c : {Case{40.0f, false}, Case{4.0f, true}}) {  // about 0.9 and 0.09 units
        SCOPED_TRACE(c.driftPixels);
        auto touch = std::make_shared<WrenTouch>(engine::Vector2{at.x, at.y}, camera);
        cell.OnTouch(touch);
        touch->touch.position = {at.x + c.driftPixels, at.y};
        touch->UpdatePos();
        // Clearing `active` lifts the finger. The cell reacts to that in the next frame, so the
        // frame must be stepped before the choice is read.
        touch->active = false;
        Frame();
        EXPECT_EQ(Chosen() != nullptr, c.chosen);
    }
    EXPECT_EQ(Chosen()->Type, BabyTypes::scientist);
}

TEST_F(MasksSceneTest, DoneWritesTheMaskPictureDropsMaskRemovingClothesAndLoadsTheMainRoom) {
    Adults(4);  // the farmer is the fourth kind
    PlayerDataManager::ClothesMap worn;
    // The hat is meant to survive the mask and the glasses to be dropped, so one of each shows
    // that the mask removes certain clothes and not the whole outfit.
    worn.insert_or_assign(ClothType::Hat, "cap_red");
    worn.insert_or_assign(ClothType::Glasses, "glasses_round");
    PlayerDataManager::Instance().SetAnimalClothing(BabyTypes::strawberry, worn, true);
    Open(true);
    ChooseFirst();
    ASSERT_NE(Chosen(), nullptr);
    Mask(0).TryEquip();
    controller->InitStickerDecoration();
    // While the panels swap, Done and Back are off.
    EXPECT_FALSE(controller->masksUIManager->doneButton->Interactable());
    Seconds(1.2);
    EXPECT_TRUE(controller->masksUIManager->doneButton->Interactable());
    Done();
    const auto path = engine::Application::DataPath() / "Hatstrawberry.png";
    ASSERT_TRUE(engine::Files::FileExists(path));
    const auto bytes = engine::Files::ReadBytes(path);
    // The 2 x 2 size is a placeholder; LoadImage takes the size from the file, as the width check
    // shows.
    engine::Texture2D picture(2, 2);
    ASSERT_TRUE(bytes && picture.LoadImage(*bytes));
    EXPECT_EQ(picture.Width(), controller->save->imageWidth);
    EXPECT_GT(picture.GetPixel(picture.Width() / 2, picture.Height() / 2).a, 0.5f);  // the mask
    EXPECT_FLOAT_EQ(picture.GetPixel(0, 0).a, 0.0f);                                   // around it
    EXPECT_EQ(RoomBase::hatRecipientAnimal, BabyTypes::strawberry);
    // The glasses are gone from the saved clothes and the hat is still there.
    EXPECT_EQ(testing_support::MemoryStore::Json("AnimalClothes"), R"({"strawberry":{"Hat":"cap_red"}})");
    // The recording transition is covered by hand, and the scene load is read from its record
    // afterwards.
    transition_->Cover();
    EXPECT_EQ(transition_->loads, std::vector<Scenes>{Scenes::MainRoom});
}

TEST_F(MasksSceneTest, HomeWritesNoPictureAndReturnsToTheRoomThePlayerCameFrom) {
    Adults(1);
    // This is set before the scene opens and decides where Home leads: Second gives SecondRoom.
    TempDataManager::instance().RecentlyVisitedRoom = RoomID::Second;
    Open();
    ChooseFirst();
    // The visit is left without Complete, the call that writes the picture, so no file may exist
    // at the end.
    controller->ReturnHome();
    transition_->Cover();
    EXPECT_EQ(transition_->loads, std::vector<Scenes>{Scenes::SecondRoom});
    EXPECT_FALSE(engine::Files::FileExists(engine::Application::DataPath() / "Hatstrawberry.png"));
}

TEST_F(MasksSceneTest, TheFirstMaskBonusIsSavedAtOnceAndPaidOnlyOnce) {
    Adults(1);
    // The waiting 5 coins show that the bonus is added to an existing coins gift instead of
    // replacing it: 5 + 30 = 35.
    GiftsDataManager::instance().AddOrIncreaseCoinsGift(5, true);  // a coins gift already waits
    GiftsDataManager::instance().SaveGifts();
    Open(false);
    ChooseFirst();
    DecorateWith(1);
    Done();
    // The transition has not been covered, so whatever the store holds now was saved by Done
    // itself and not by the change of room.
    store_->Quit();  // before the room is reached
    // "0" records that the first-mask bonus has been used up.
    EXPECT_EQ(testing_support::MemoryStore::Text("FirstMask"), "0");
    EXPECT_NE(testing_support::MemoryStore::Json("GiftList").find("\"coinAmount\":35"), std::string::npos)
        << testing_support::MemoryStore::Json("GiftList");

    transition_.reset();
    ads_.reset();
    // The engine restarts while the saved values stay. The second visit therefore finds the bonus
    // spent, and the gift remains at 35 where another payment would make it 65.
    engine::Engine::Instance().Initialize({});
    Reset(1.0 / 60.0, 0.02f);
    Open(false);
    ChooseFirst();
    DecorateWith(1);
    Done();
    EXPECT_NE(testing_support::MemoryStore::Json("GiftList").find("\"coinAmount\":35"), std::string::npos);
}

TEST_F(MasksSceneTest, ABoughtStickerStaysUnlockedAndABoughtMaskLocksAgainAtTheGrid) {
    Adults(1);
    // The purchases run 50 - 20 = 30 for the mask and 30 - 15 = 15 for the sticker, after which
    // the 25-coin sticker is out of reach.
    PlayerDataManager::Instance().SetCoins(50);
    Open(true);
    ChooseFirst();
    MaskButton& violet = Mask(2);  // 20 coins
    violet.TryEquip();
    EXPECT_EQ(testing_support::MemoryStore::Text("Coins"), "30");
    EXPECT_TRUE(violet.maskData->IsUnlocked());
    controller->InitStickerDecoration();
    Seconds(1.2);
    StickerButton& triangle = Sticker(3);  // 15 coins
    triangle.TryEquip({}, nullptr);
    // Each sticker's lock is saved under its own number, and "0" means unlocked.
    EXPECT_EQ(testing_support::MemoryStore::Text("StickerLocks3"), "0");
    EXPECT_EQ(testing_support::MemoryStore::Text("Coins"), "15");
    StickerButton& diamond = Sticker(4);  // 25 coins: too few left
    diamond.TryEquip({}, nullptr);
    EXPECT_EQ(testing_support::MemoryStore::Text("Coins"), "15");
    EXPECT_FALSE(diamond.stickerData->IsUnlocked());

    // The way back to the grid takes two steps, stickers to masks and masks to creatures, and each
    // panel change gets time to finish.
    controller->ReturnToMaskSelection();
    Seconds(1.2);
    controller->ReturnToSelection();
    Seconds(1.2);
    // Returning to the grid ends a mask purchase, while the sticker's unlock is in the store and
    // outlives the scene.
    EXPECT_FALSE(violet.maskData->IsUnlocked());
    EXPECT_FALSE(controller->masksUIManager->doneButton->GetGameObject().ActiveSelf());

    // The next visit reads the saved sticker unlock.
    transition_.reset();
    ads_.reset();
    engine::Engine::Instance().Initialize({});
    Reset(1.0 / 60.0, 0.02f);
    Open(true);
    ChooseFirst();
    DecorateWith(0);
    EXPECT_TRUE(Sticker(3).stickerData->IsUnlocked());
    EXPECT_FALSE(Sticker(4).stickerData->IsUnlocked());
}

TEST_F(MasksSceneTest, WithoutRewardedAdsAnAdLockedItemSellsForItsPriceOrNotAtAll) {
    Adults(1);
    PlayerDataManager::Instance().SetCoins(50);
    Open(false);
    ChooseFirst();
    MaskButton& heart = Mask(4);  // ad-locked, 30 coins
    // Since no ad can be offered, the ad lock is replaced by a coin lock.
    EXPECT_FALSE(heart.isAdLocked);
    EXPECT_TRUE(heart.coinLock->ActiveSelf());
    MaskButton& star = Mask(5);  // ad-locked, no price
    EXPECT_TRUE(star.coinLock->ActiveSelf());
    // An item without a price must not be treated as costing nothing: the tap leaves it locked and
    // the 50 coins untouched.
    star.TryEquip();
    EXPECT_FALSE(star.maskData->IsUnlocked());
    EXPECT_EQ(testing_support::MemoryStore::Text("Coins"), "50");
    heart.TryEquip();
    EXPECT_TRUE(heart.maskData->IsUnlocked());
    // 50 - 30 = 20.
    EXPECT_EQ(testing_support::MemoryStore::Text("Coins"), "20");
}

TEST_F(MasksSceneTest, AStickerReleasedOffTheMaskGoesAndOneOnItStays) {
    Adults(1);
    Open();
    ChooseFirst();
    DecorateWith(0);
    const engine::Vector3 centre{static_cast<float>(engine::Screen::Width()) / 2.0f,
                                 static_cast<float>(engine::Screen::Height()) / 2.0f, 0.0f};
    Sticker(0).TryEquip(centre, nullptr);
    Sticker(1).TryEquip(centre, nullptr);
    ASSERT_EQ(controller->activeStickers.size(), 2u);
    // The stickers get time to finish appearing before they are touched.
    Seconds(0.6);
    auto camera = std::make_shared<CameraScreenSpace>(controller->gameCam);
    // A drag here is a touch at the centre, a move, one frame for the sticker to follow, then a
    // release and one frame for it to react. OnTouch is called on the chosen sticker itself, so
    // overlapping stickers can't take the touch.
    auto drag = [&](PostcardStamp& stamp, engine::Vector2 to) {
        auto touch = std::make_shared<WrenTouch>(engine::Vector2{centre.x, centre.y}, camera);
        stamp.OnTouch(touch);
        touch->touch.position = to;
        touch->UpdatePos();
        Frame();
        touch->active = false;
        Frame();
    };
    // Both pointers are taken before the first drag, because touching a sticker reorders the list
    // and the indexes no longer tell which is which.
    PostcardStamp* kept = controller->activeStickers[0];
    PostcardStamp* thrown = controller->activeStickers[1];
    drag(*kept, {centre.x + 10.0f, centre.y});
    EXPECT_EQ(controller->activeStickers.back(), kept);  // a touched sticker comes to the top
    // The log is emptied here so that the removal sound found below must come from the second
    // drag.
    RoomCallLog::Clear();
    // 60 pixels from the bottom of the screen is well away from the mask in the middle.
    drag(*thrown, {centre.x, 60.0f});
    Frames(2);
    ASSERT_EQ(controller->activeStickers.size(), 1u);
    EXPECT_EQ(controller->activeStickers[0], kept);
    const auto& calls = RoomCallLog::Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "MinigameSounds.DecorateRemoveItem"), calls.end());
    // The dragged sticker stays 0.85 inside the edges the sticker step recorded.
    EXPECT_GE(kept->GetTransform().Position().y, PostcardController::MinVieportWorldBound.y + 0.85f - 1e-3f);
}

TEST_F(MasksSceneTest, FlipMirrorsTheStripAndLaterStickersNotThePlacedOnes) {
    Adults(1);
    Open();
    ChooseFirst();
    DecorateWith(0);
    Sticker(0).TryEquip({270.0f, 480.0f, 0.0f}, nullptr);
    // The first sticker is placed before the flip and the next one after it, so the two show that
    // a flip affects later placements alone.
    controller->FlipStickers();
    // A negative x scale is what mirrors the picture.
    EXPECT_LT(Sticker(0).imgRect->GetTransform().LocalScale().x, 0.0f);
    Sticker(2).TryEquip({270.0f, 480.0f, 0.0f}, nullptr);
    // The wait lets the placing animation finish, so that the scales read below are the resting
    // ones.
    Seconds(0.8);
    EXPECT_GT(controller->activeStickers[0]->GetTransform().LocalScale().x, 0.0f);
    EXPECT_LT(controller->activeStickers[1]->GetTransform().LocalScale().x, 0.0f);
}

}  // namespace
