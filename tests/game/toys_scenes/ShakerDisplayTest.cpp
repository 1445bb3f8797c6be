// The shaker shelf: its lines, their heights, scrolling and zoom, the runner picker, the
// creatures it takes and the runner bed hint; and the row layout of its lines.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Prefabs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/hints/HintManager.h"
#include "game/framework/popups/PopupsManager.h"
#include "game/toys/scenes/shelf/ShakerLineDisplay.h"
#include "game/toys/scenes/shelf/SimpleHorizontalLayout.h"
#include "game/toys/scenes/shelf/ToyShakerDisplay.h"
#include "tests/game/world/SavedDataScope.h"
#include "tests/game/world/ToyRoomFixture.h"

namespace {

using Toys::ToyShakerDisplay;

// The first `count` kinds of the game's shaker data.
Data::ShakerDisplayData FirstKinds(int count) {
    // The trimming is done on a local json value, which is then parsed like the full asset, so the
    // result differs from the game's data only in how many kinds it has.
    nlohmann::json json = *engine::Resources::LoadJson(Data::ShakerDisplayData::ASSET_PATH);
    auto& entries = json["runnerBabySelectionData"]["babyDisplayData"];
    // The count must not be larger than the number of entries, because begin() + count would then
    // lie past the end. A count equal to the size erases nothing.
    entries.erase(entries.begin() + count, entries.end());
    return *Data::ShakerDisplayData::FromJson(json);
}

// The fixture builds on the toy room and adds what a shelf calls on: a hint manager, a popup
// manager with one runner popup, and an animal list that starts empty. Tests then create shelves
// through AddShelf and move time on with Frame, Frames or Seconds.
class ShakerDisplayTest : public toy_room::ToyRoomTest {
protected:
    // The base room has to be set up first, since the objects made here live in its scene.
    void SetUp() override {
        ToyRoomTest::SetUp();
        // The animal list is reached through a static Instance(), so it can hold animals from an
        // earlier test. It is reset here and again in TearDown, which keeps the adult counts
        // exact.
        AnimalDataManager::ResetForTests();
        hints = engine::GameObject::Create("Hints")->AddComponent<HintManager>();
        hints->worldHintTransform = &engine::GameObject::Create("WorldHint")->GetTransform();
        auto* popupsObject = engine::GameObject::Create("Popups");
        popups = popupsObject->AddComponent<PopupsManager>();
        // The runner popup is a child of the manager's object and starts inactive, so finding it
        // active later shows that a line tap opened it.
        auto* runner = engine::GameObject::Create("RunnerSelection", &popupsObject->GetTransform());
        runnerPopup = runner->AddComponent<PopupController>();
        runnerPopup->popupType = Popups::RunnerSelection;
        runner->SetActive(false);
        // This is the manager's whole list of popups, so the runner picker is the one kind it can
        // find here.
        popups->popups = {{"runner", Popups::RunnerSelection, runnerPopup}};
    }
    void TearDown() override {
        AnimalDataManager::ResetForTests();
        ToyRoomTest::TearDown();
    }
    // Creates a shelf from its prefab and initialises it. Data passed in replaces the prefab's own
    // before Init, because the lines are already filled when Init returns. Without an argument the
    // prefab's data stays in place.
    ToyShakerDisplay* AddShelf(std::optional<Data::ShakerDisplayData> data = std::nullopt) {
        engine::GameObject* object = engine::Prefabs::Instantiate("Toys/ShakerShelf", {0.0f, -0.7f, -1.9f},
                                                                  engine::Quaternion::Identity());
        auto* shelf = object->GetComponent<ToyShakerDisplay>();
        if (data) shelf->shakerDisplayData = std::move(data);
        shelf->Init();
        return shelf;
    }
    // The label text stands in for the picture: two slots count as showing the same sprite when
    // their labels match.
    static std::string LabelOf(const engine::ui::Image& slot) { return slot.Label().text; }
    // Turns seconds into the nearest whole number of frames. At 24 frames a second, 1.1 s is 26.4
    // and gives 26 frames. Adding 0.5 also keeps a quotient that falls just under a whole number
    // from losing a frame.
    void Seconds(double seconds) { Frames(static_cast<long long>(seconds / ROOM_FRAME + 0.5)); }
    // Adds adults of the kinds numbered 1 to count, using the same number as the id, so no two
    // share an id or a kind. The count must stay within the kinds that BabyTypes has.
    static void AddAdults(int count) {
        for (int i = 1; i <= count; ++i) {
            const auto kind = static_cast<BabyTypes>(i);
            AnimalDataManager::Instance().AddNewAnimalData(kind, AnimalData(i, kind, BabyLifeTypes::Adult));
        }
    }

    // As a member it is constructed before SetUp and destroyed after TearDown, so it spans
    // everything a test does with saved data.
    testing_support::SavedDataScope saved;
    // These pointers do not own their components. SetUp fills them anew for each test.
    HintManager* hints = nullptr;
    PopupsManager* popups = nullptr;
    PopupController* runnerPopup = nullptr;
};

// The height is lowest at both markers and beyond them, and full in the middle, so a line grows
// and shrinks again as it crosses the shelf.
TEST(ShakerLineHeight, FollowsWhereTheLineStandsBetweenTheMarkers) {
    const engine::Vector3 top{0.0f, 5.0f, 0.0f};
    const engine::Vector3 bottom{0.0f, 0.0f, 0.0f};
    struct Case {
        const char* what;
        engine::Vector3 line;
        float height;
    };
    // The heights run from 110 to 177, a span of 67. The last row lies 0.3125 of the way up that
    // span: 110 + 67 x 0.3125 = 130.94.
    const Case cases[] = {
        {"at the top marker", {0.0f, 5.0f, 0.0f}, 110.0f},
        {"at the bottom marker", {0.0f, 0.0f, 0.0f}, 110.0f},
        {"above the shelf", {0.0f, 6.0f, 0.0f}, 110.0f},
        {"below the shelf", {0.0f, -1.0f, 0.0f}, 110.0f},
        {"in the middle", {0.0f, 2.5f, 0.0f}, 177.0f},
        {"near the bottom, on the rising band", {0.0f, 0.75f, 0.0f}, 110.0f + 67.0f * 0.3125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(ToyShakerDisplay::LineHeight(c.line, top, bottom), c.height, 1e-3f);
    }
}

// When a band has no width, finding a line's place inside it could mean dividing zero by zero, and
// a NaN height would spread into the layout. Both ways of getting such a band must give one of the
// two end heights instead.
TEST(ShakerLineHeight, MarkersThatLeaveABandWithoutWidthGiveAHeightNotNaN) {
    // Where 0.7 x D is exactly 1 a line far beside the shelf's middle reaches the upper
    // band's end: full height.
    float span = 1.0f / 0.7f;
    while (1.0f - ToyShakerDisplay::MAXIMUM_HEIGHT_MODIFIER * span > 0.0f) span = std::nextafter(span, 2.0f);
    while (1.0f - ToyShakerDisplay::MAXIMUM_HEIGHT_MODIFIER * span < 0.0f) span = std::nextafter(span, 0.0f);
    // The first loop raises the span one float at a time until the product reaches 1, and the
    // second lowers it again if it went past. This assertion confirms that they met at exactly 1,
    // since a span that is merely close would leave a narrow band and miss the case.
    ASSERT_EQ(1.0f - ToyShakerDisplay::MAXIMUM_HEIGHT_MODIFIER * span, 0.0f);
    // The line stands level with the middle but 9 units to the side, so its distance from the
    // middle is far greater than the span of about 1.43.
    const float beside = ToyShakerDisplay::LineHeight({9.0f, span / 2.0f, 0.0f}, {0.0f, span, 0.0f}, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(beside, ToyShakerDisplay::CELL_SIZE);
    // Both markers at one point: no band at all, the line stays lowest.
    const float together = ToyShakerDisplay::LineHeight({0.0f, 1.0f, 0.0f}, {2.0f, 1.0f, 0.0f}, {2.0f, 1.0f, 0.0f});
    EXPECT_EQ(together, ToyShakerDisplay::LOWEST_CELL_SIZE);
}

// Twelve kinds at five slots a line fill two lines and two slots of the third, so one shelf shows
// full, partly filled and empty lines together.
TEST_F(ShakerDisplayTest, LinesHoldTheKindsInOrderThenEmptySlotsAndOwnedShakersAreTilted) {
    // The shaker is given before the shelf is made, because the slots get their sprites during
    // AddShelf.
    PlayerDataManager::Instance().GiveShaker(BabyTypes::pirate);
    const Data::ShakerDisplayData data = FirstKinds(12);
    ToyShakerDisplay* shelf = AddShelf(data);
    ASSERT_EQ(static_cast<int>(shelf->shakerLineHolders.size()), shelf->initialNumberOfCells);
    // This variable only fills the call's second parameter. The test does not read it.
    bool earned = false;
    const std::string missing = data.shakerMissingSprite.label.text;
    const std::string pirate = data.GetAssociatedShakerSprite(BabyTypes::pirate, earned).label.text;
    // If both sprites had the same label, the comparisons below would pass whichever one a slot
    // showed.
    ASSERT_NE(missing, pirate);

    std::vector<std::vector<std::string>> lines;
    for (const auto& [line, rect] : shelf->shakerLineHolders) {
        std::vector<std::string> slots;
        for (engine::ui::Image* slot : line->shakerImages) {
            // An empty slot is recognised by its fully transparent colour and read as an empty
            // string, whatever label it may still carry.
            slots.push_back(slot->GetColor().a == 0.0f ? "" : LabelOf(*slot));
        }
        lines.push_back(slots);
    }
    const std::string M = missing;
    // The pirate is the third kind in the data, so its shaker takes slot 2 of the first line and
    // all the other kinds show the missing sprite.
    EXPECT_EQ(lines[0], (std::vector<std::string>{M, M, pirate, M, M}));
    EXPECT_EQ(lines[1], (std::vector<std::string>(5, M)));
    EXPECT_EQ(lines[2], (std::vector<std::string>{M, M, "", "", ""}));
    for (std::size_t i = 3; i < lines.size(); ++i) EXPECT_EQ(lines[i], (std::vector<std::string>(5, ""))) << i;
    // The index ends one past the twelve kinds. The empty slots after them do not move it on,
    // however many lines follow.
    EXPECT_EQ(shelf->lastShakerIndex, 13);

    const engine::Transform& owned = shelf->shakerLineHolders[0].first->shakerImages[2]->GetTransform();
    // Euler angles are read here in the range from 0 to 360, so a tilt of 30 degrees the other way
    // appears as 330.
    EXPECT_NEAR(owned.LocalEulerAngles().z, 330.0f, 1e-3f);
    EXPECT_NEAR(owned.LocalScale().x, 1.2f, 1e-5f);
    // The slot beside it holds a shaker that is not owned. It has no tilt and normal size, which
    // shows that the change applies to the owned one alone.
    const engine::Transform& plain = shelf->shakerLineHolders[0].first->shakerImages[1]->GetTransform();
    EXPECT_NEAR(plain.LocalEulerAngles().z, 0.0f, 1e-3f);
    EXPECT_NEAR(plain.LocalScale().x, 1.0f, 1e-5f);

    // Without its data the shelf leaves the slots as they are.
    shelf->shakerDisplayData.reset();
    // The log is emptied first, so the message found afterwards can only come from the call that
    // follows.
    log.Clear();
    shelf->SetNextShakerSprites(shelf->shakerLineHolders[0].first->shakerImages);
    EXPECT_TRUE(log.Contains("shakerDisplayData is null. Cannot set box sprites."));
    EXPECT_EQ(LabelOf(*shelf->shakerLineHolders[0].first->shakerImages[2]), pirate);
}

// The same line objects are used again round after round: the content moves up, jumps back after a
// full round, and the entries shown by the lines move on. Zooming in holds the content where it
// is.
TEST_F(ShakerDisplayTest, TheLinesScrollUpWithoutEndOnTheSameLinesAndStopWhileZoomed) {
    ToyShakerDisplay* shelf = AddShelf();
    // This is a copy, so the comparison after the scroll checks that the same lines and rects are
    // still there in the same order.
    const auto linesBefore = shelf->shakerLineHolders;
    // One round is the height of all the lines at full cell size, which is how far the content
    // moves before it is put back.
    const float round = static_cast<float>(shelf->initialNumberOfCells) * ToyShakerDisplay::CELL_SIZE;
    // Long enough for every line to come round at least once.
    const int frames = static_cast<int>(round / shelf->notZoomedScrollSpeed) + 20;
    // The two extremes start at opposite ends, so the first line measured replaces both.
    float lowest = std::numeric_limits<float>::max();
    float highest = 0.0f;
    int firstEntrySeen = 0;
    for (int i = 0; i < frames; ++i) {
        Frame();
        // Counts the frames in which the first line still shows entry 0. A count between zero and
        // all the frames means that the line started there and later took another entry.
        if (shelf->uiInfiniteScroll->EntryAt(0) == 0) ++firstEntrySeen;
        for (const auto& [line, rect] : shelf->shakerLineHolders) {
            const float h = line->scalerTransform->Size().y;
            lowest = std::min(lowest, h);
            highest = std::max(highest, h);
        }
    }
    EXPECT_EQ(shelf->shakerLineHolders, linesBefore);  // no line was made or lost
    EXPECT_GT(firstEntrySeen, 0);
    EXPECT_LT(firstEntrySeen, frames);  // the first line went round to the bottom
    EXPECT_LT(shelf->contentHolder->AnchoredPosition().y, round);  // put back each round
    // Some line must reach the full height exactly, while the lowest only has to come near 110.
    // The limit of 130 leaves room for lines that no frame catches right at a marker.
    EXPECT_FLOAT_EQ(highest, ToyShakerDisplay::CELL_SIZE);
    EXPECT_LT(lowest, 130.0f);

    shelf->OnTouch(std::make_shared<WrenTouch>(engine::Vector2{0.0f, 100.0f}, router->gameCamera));
    ASSERT_TRUE(shelf->zoomController->IsZoomedIn());
    // The position is taken after the tap, so the next 30 frames would show any scrolling that
    // went on.
    const float held = shelf->contentHolder->AnchoredPosition().y;
    Frames(30);
    EXPECT_FLOAT_EQ(shelf->contentHolder->AnchoredPosition().y, held);
}

// Zoom state, raycaster, button and sorting orders change at once with the tap or the zoom-out,
// while the scale takes time. That is why the scale is checked only after a wait.
TEST_F(ShakerDisplayTest, ATapOnTheEmptyShelfZoomsItInAndTheLinesTakeTapsOnlyWhileItIs) {
    ToyShakerDisplay* shelf = AddShelf();
    Toys::ShakerDisplayZoomController* zoom = shelf->zoomController;
    // While zoomed out the lines take no taps of their own, so a tap reaches the shelf and zooms
    // it in.
    EXPECT_FALSE(shelf->graphicRaycaster->Enabled());
    EXPECT_FALSE(shelf->zoomOutButton->ActiveSelf());

    shelf->OnTouch(std::make_shared<WrenTouch>(engine::Vector2{0.0f, 100.0f}, router->gameCamera));
    EXPECT_TRUE(zoom->IsZoomedIn());
    EXPECT_TRUE(shelf->graphicRaycaster->Enabled());
    EXPECT_TRUE(shelf->zoomOutButton->ActiveSelf());
    EXPECT_EQ(zoom->canvas->SortingOrder(), zoom->zoomedInSortingOrder);
    // Each layer keeps two sorting orders in one vector: y is used while zoomed in and x while
    // zoomed out, as the inner shadow shows further down.
    EXPECT_EQ(zoom->backPanel.renderer->SortingOrder(), static_cast<int>(zoom->backPanel.order.y));
    Seconds(1.1);
    EXPECT_NEAR(zoom->GetTransform().LocalScale().x, zoom->zoomInAmount, 1e-4f);

    // A tap on the zoomed shelf's own object does nothing; the zoom-out goes back at once.
    zoom->OnClick();
    EXPECT_TRUE(zoom->IsZoomedIn());
    shelf->ZoomOut();
    EXPECT_FALSE(zoom->IsZoomedIn());
    EXPECT_FALSE(shelf->graphicRaycaster->Enabled());
    EXPECT_EQ(zoom->canvas->SortingOrder(), zoom->zoomedOutSortingOrder);
    EXPECT_EQ(zoom->innerShadow.renderer->SortingOrder(), static_cast<int>(zoom->innerShadow.order.x));
    // The zoom-out needs its time too. Only after it are the selected item cleared, interaction
    // allowed and the scale back at 1.
    Seconds(1.1);
    EXPECT_EQ(ZoomInItemBase::CurrentSelectedItem(), nullptr);
    EXPECT_TRUE(InputManager::CanInteract());
    EXPECT_NEAR(zoom->GetTransform().LocalScale().x, 1.0f, 1e-4f);
}

// Three and four adults stand on either side of the limit. With four, the tap opens the picker and
// zooms the shelf out; with three, the shelf stays zoomed and no popup appears.
TEST_F(ShakerDisplayTest, ALineTapOpensTheRunnerPickerOnlyWithFourAdults) {
    for (const int adults : {3, 4}) {
        SCOPED_TRACE(adults);
        // Both rounds share one animal list, so without this reset the second would start with the
        // adults of the first.
        AnimalDataManager::ResetForTests();
        AddAdults(adults);
        ToyShakerDisplay* shelf = AddShelf();
        shelf->OnTouch(std::make_shared<WrenTouch>(engine::Vector2{0.0f, 100.0f}, router->gameCamera));
        ASSERT_TRUE(shelf->zoomController->IsZoomedIn());
        shelf->shakerLineHolders[1].first->OpenRunnerSelection();
        EXPECT_EQ(shelf->zoomController->IsZoomedIn(), adults < 4);
        EXPECT_EQ(runnerPopup->GetGameObject().ActiveSelf(), adults >= 4);
        popups->CloseActivePopup();
        Seconds(1.1);
        // The scene keeps only one shelf, so this one has to be gone before the next round makes
        // its own.
        engine::Object::DestroyImmediate(&shelf->GetGameObject());
    }
}

// Three visits cover the choice: a creature with its shaker gets no hint, and one without gets it
// only while the runner bed has never been used. In all three, the end of the animation ends the
// visit.
TEST_F(ShakerDisplayTest, ACreatureRattlesItsShakerOrLooksSadOnceAndOnlyASadOneGetsTheRunnerBedHint) {
    struct Case {
        const char* what;
        BabyTypes kind;
        bool owned;
        bool bedUsed;
        bool hint;
    };
    // Each row uses another kind because the shaker given in the first row stays owned in the
    // later ones. A second pirate would no longer count as having none.
    const Case cases[] = {
        {"owns its shaker", BabyTypes::pirate, true, false, false},
        {"has none, bed never used", BabyTypes::farmer, false, false, true},
        {"has none, bed used", BabyTypes::cupid, false, true, false},
    };
    engine::GameObject* bed = engine::GameObject::Create("Bed");
    // The shelf gets no reference to the bed, so the tag is what marks this object as the runner
    // bed.
    bed->SetTag(ToyShakerDisplay::RUNNER_BED_TAG);
    bed->GetTransform().SetPosition({6.0f, 0.0f, 0.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.owned) PlayerDataManager::Instance().GiveShaker(c.kind);
        // In spite of its name, the key holds true once the bed has been used and false before
        // that.
        SavedDataHelper::SetBool("RunnerBedFirstTime", c.bedUsed);
        ToyShakerDisplay* shelf = AddShelf();
        shelf->timeInToy = 100.0f;  // the animation, not the stay, ends the visit
        AnimalBehaviour* creature = AddCreature({2.0f, -0.7f, -1.9f}, AnimalState::Walking, c.kind);
        ASSERT_TRUE(shelf->EquipToy(creature, false, true));  // the shelf always lets it jump in
        // Gives the creature 18 frames to jump in. The state is asserted next, because the hint
        // checks mean something only once it is in the toy.
        Seconds(0.75);
        ASSERT_EQ(shelf->state, ToyState::Equipped);
        // An index of -1 means that this shelf has no hint of its own showing.
        EXPECT_EQ(shelf->hintIndex != -1, c.hint);
        EXPECT_EQ(hints->IsShowingHint(), c.hint);

        // A tap while it is in restarts its stay and does not zoom.
        shelf->equipedTimer = 1.0f;
        shelf->OnTouch(std::make_shared<WrenTouch>(engine::Vector2{0.0f, 100.0f}, router->gameCamera));
        EXPECT_EQ(shelf->equipedTimer, 0.0f);
        EXPECT_FALSE(shelf->zoomController->IsZoomedIn());

        Seconds(3.0);  // one cycle of either animation is shorter
        EXPECT_NE(shelf->state, ToyState::Equipped);
        // Leaves time for the creature to get out. By then the hint must be gone, also in the row
        // where it was showing.
        Seconds(2.2);
        EXPECT_EQ(shelf->hintIndex, -1);
        EXPECT_FALSE(hints->IsShowingHint());
        // Shelf and creature are both removed, so the next row starts with a free shelf and no
        // earlier visitor.
        engine::Object::DestroyImmediate(&shelf->GetGameObject());
        engine::Object::DestroyImmediate(&creature->GetGameObject());
    }
}

// No shaker is given and the bed is not marked as used, so the pirate takes the sad path and
// brings up the hint that the removal must clear.
TEST_F(ShakerDisplayTest, AForcedRemovalEndsTheStayAndTheHintAtOnce) {
    engine::GameObject::Create("Bed")->SetTag(ToyShakerDisplay::RUNNER_BED_TAG);
    ToyShakerDisplay* shelf = AddShelf();
    AnimalBehaviour* creature = AddCreature({2.0f, -0.7f, -1.9f}, AnimalState::Walking, BabyTypes::pirate);
    ASSERT_TRUE(shelf->EquipToy(creature, false, true));
    Seconds(0.75);
    // The hint has to be there first, otherwise the checks after the removal would pass without
    // showing anything.
    ASSERT_NE(shelf->hintIndex, -1);
    shelf->TryForceRemove();
    EXPECT_EQ(shelf->hintIndex, -1);
    EXPECT_FALSE(hints->IsShowingHint());
    // A forced removal goes straight to Removed. It does not pass through Removing, the state that
    // the last line rules out as well.
    EXPECT_EQ(shelf->state, ToyState::Removed);
    Seconds(3.0);  // the sad animation's end no longer sends anyone out
    EXPECT_NE(shelf->state, ToyState::Removing);
}

// The second shelf comes from another prefab but carries the same component. The first one to be
// initialised stays the instance, and the later one is gone after a frame.
TEST_F(ShakerDisplayTest, TheSceneKeepsOneShelf) {
    ToyShakerDisplay* first = AddShelf();
    engine::GameObject* second = engine::Prefabs::Instantiate("Toys/ShakerDisplay", {5.0f, -0.7f, -1.9f},
                                                              engine::Quaternion::Identity());
    second->GetComponent<ToyShakerDisplay>()->Init();
    Frame();
    EXPECT_EQ(ToyShakerDisplay::Instance(), first);
    EXPECT_EQ(engine::FindObjectsOfType<ToyShakerDisplay>().size(), 1u);
}

// Inactive children take neither width nor spacing. The listed background gets the total width
// though it is no child of the row, and switching a child on is picked up in the next frame.
TEST_F(ShakerDisplayTest, TheRowLaysItsActiveChildrenOutFromTheLeftAndSizesItsListedRects) {
    engine::GameObject* row = engine::ui::CreateUiObject("Row");
    engine::ui::RectOf(*row).SetSizeDelta({1000.0f, 100.0f});
    engine::GameObject* background = engine::ui::CreateUiObject("Background");
    std::vector<engine::ui::RectTransform*> children;
    for (float width : {40.0f, 60.0f, 30.0f}) {
        engine::GameObject* child = engine::ui::CreateUiObject("Child", &row->GetTransform());
        children.push_back(&engine::ui::RectOf(*child));
        children.back()->SetSizeDelta({width, 50.0f});
    }
    // The middle child is switched off, so a layout that still left its gap would put the third
    // child in the wrong place.
    children[1]->GetGameObject().SetActive(false);
    auto* layout = row->AddComponent<UI::SimpleHorizontalLayout>();
    layout->spacing = 10.0f;
    layout->leftPadding = 5.0f;
    layout->rightPadding = 7.0f;
    layout->updateWidth.emplace_back(&engine::ui::RectOf(*background));
    Frame();
    EXPECT_FLOAT_EQ(children[0]->GetTransform().LocalPosition().x, 5.0f);
    // The third child follows the first directly: 5 of padding + 40 + 10 of spacing = 55. The
    // background is then 92 wide.
    EXPECT_FLOAT_EQ(children[2]->GetTransform().LocalPosition().x, 55.0f);
    EXPECT_FLOAT_EQ(engine::ui::RectOf(*background).Size().x, 5.0f + 40.0f + 10.0f + 30.0f + 7.0f);

    children[1]->GetGameObject().SetActive(true);
    Frame();
    // With the middle child back, its 60 and one more spacing push the third child to 5 + 40 + 10
    // + 60 + 10 = 125. The background grows by the same 70, to 162.
    EXPECT_FLOAT_EQ(children[2]->GetTransform().LocalPosition().x, 125.0f);
    EXPECT_FLOAT_EQ(engine::ui::RectOf(*background).Size().x, 5.0f + 40.0f + 10.0f + 60.0f + 10.0f + 30.0f + 7.0f);
}

}  // namespace
