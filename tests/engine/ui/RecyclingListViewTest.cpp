/*
 * Drives a recycling list inside a 300-unit scroll view and checks which entries its cells show,
 * where they sit and how many cells get made. Each test sets the entry sizes and calls Initialize,
 * then either moves the content and runs a frame or reloads before it reads the cells again. The
 * data source renames a cell on each fill, so a cell's name tells which entry it holds.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui_test {
namespace {

using namespace engine;
using namespace engine::ui;

// Entries of the given heights; a cell is renamed after the entry it shows.
class Entries : public RecyclingListDataSource {
public:
    std::vector<float> heights;
    int fills = 0;
    float GetInitialContentSize() override { return 300.0f; }
    int GetItemCount() override { return static_cast<int>(heights.size()); }
    // The returned size is along the scroll axis: a height in the vertical tests, a width in the
    // horizontal one.
    float SetCell(GameObject& cell, int index) override {
        ++fills;
        cell.SetName("Entry" + std::to_string(index));
        return heights[static_cast<std::size_t>(index)];
    }
};

class RecyclingListViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* view = MakeImage("View", nullptr, {540, 960}, {400, 300});
        scroll = view->AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);
        scroll->SetMovementType(MovementType::Clamped);
        GameObject* contentObject = CreateUiObject("Content", &view->GetTransform());
        content = &RectOf(*contentObject);
        // Anchored and pivoted at the top edge, so a positive y moves the content up and shows
        // later entries, while the cells sit at negative y.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        scroll->SetContent(content);
        list = view->AddComponent<RecyclingListView>();
        list->minimumCellCount = 4;
        list->createCell = [this](Transform& parent) {
            ++made;
            GameObject* cell = CreateUiObject("Cell", &parent);
            // The height starts at 0 because the list sets it from what SetCell returns.
            RectOf(*cell).SetSizeDelta({400, 0});
            return cell;
        };
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (GameObject* cell : list->Cells()) names.push_back(cell->Name());
        return names;
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    RecyclingListView* list = nullptr;
    Entries entries;
    int made = 0;
};

TEST_F(RecyclingListViewTest, AFewCellsFollowTheScrollBothWays) {
    entries.heights.assign(20, 100.0f);
    list->Initialize(&entries);
    EXPECT_EQ(made, 4);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Entry0", "Entry1", "Entry2", "Entry3"}));
    EXPECT_FLOAT_EQ(content->SizeDelta().y, 2000.0f);
    EXPECT_FLOAT_EQ(RectOf(*list->Cells()[2]).AnchoredPosition().y, -200.0f);

    // The view covers 1050 to 1350, from the middle of entry 10 (1000 to 1100) to the middle of
    // entry 13 (1300 to 1400), so all four cells are needed.
    content->SetAnchoredPosition({0, 1050});  // entries 10 to 13 in view
    Frames(1);
    EXPECT_EQ(list->FirstIndex(), 10);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Entry10", "Entry11", "Entry12", "Entry13"}));
    EXPECT_FLOAT_EQ(RectOf(*list->Cells()[0]).AnchoredPosition().y, -1000.0f);

    content->SetAnchoredPosition({0, 1700});  // the end: the last cells
    Frames(1);
    // Only entries 17 to 19 are in view at 1700 to 2000, but four cells are kept, so the first is
    // 20 - 4 = 16.
    EXPECT_EQ(list->FirstIndex(), 16);
    content->SetAnchoredPosition({0, 150});
    Frames(1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Entry1", "Entry2", "Entry3", "Entry4"}));
    EXPECT_EQ(made, 4);
}

TEST_F(RecyclingListViewTest, ReloadKeepsItsCellsAndShortListsUseFewer) {
    // Three entries are fewer than minimumCellCount, so there are only three cells; their tops are
    // at 0, 50 and 200.
    entries.heights = {50, 150, 100};
    list->Initialize(&entries);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Entry0", "Entry1", "Entry2"}));
    EXPECT_FLOAT_EQ(content->SizeDelta().y, 300.0f);
    EXPECT_FLOAT_EQ(RectOf(*list->Cells()[2]).AnchoredPosition().y, -200.0f);
    EXPECT_FLOAT_EQ(RectOf(*list->Cells()[1]).SizeDelta().y, 150.0f);

    entries.heights.assign(6, 80.0f);
    list->ReloadData();
    // The counter is not reset, so 4 is the total over both loads: the reload used the cells it
    // had.
    EXPECT_EQ(made, 4);
    EXPECT_EQ(list->Cells().size(), 4u);
    // Heights not yet filled count as the average of the known ones.
    EXPECT_FLOAT_EQ(content->SizeDelta().y, 480.0f);

    entries.heights.clear();
    list->ReloadData();
    EXPECT_TRUE(list->Cells().empty());
    EXPECT_FLOAT_EQ(content->SizeDelta().y, 0.0f);
}

TEST_F(RecyclingListViewTest, AHorizontalListRunsLeftToRightWithGapsBetweenCells) {
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    // Anchored and pivoted at the left edge, so scrolling towards later entries takes a negative
    // x.
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
    list->horizontal = true;
    list->spacing = 20.0f;
    entries.heights.assign(10, 100.0f);  // widths here
    list->Initialize(&entries);
    // Ten steps of 100 + 20, less the gap after the last entry: 1180.
    EXPECT_FLOAT_EQ(content->SizeDelta().x, 10 * 120.0f - 20.0f);
    EXPECT_FLOAT_EQ(RectOf(*list->Cells()[2]).AnchoredPosition().x, 240.0f);
    EXPECT_FLOAT_EQ(RectOf(*list->Cells()[2]).SizeDelta().x, 100.0f);

    content->SetAnchoredPosition({-610, 0});  // entry 5 at the left edge
    Frames(1);
    EXPECT_EQ(list->FirstIndex(), 5);
    EXPECT_EQ(list->CellFor(6)->Name(), "Entry6");
    EXPECT_FLOAT_EQ(RectOf(*list->CellFor(6)).AnchoredPosition().x, 720.0f);
    EXPECT_EQ(list->CellFor(1), nullptr);
    EXPECT_EQ(made, 4);
}

TEST_F(RecyclingListViewTest, ALoopingListWrapsRoundBothWaysAndPutsTheContentBackEachRound) {
    // Clamped movement would keep the content between 0 and 100 (400 - 300), and positions below
    // go beyond both ends.
    scroll->SetMovementType(MovementType::Unrestricted);
    list->loop = true;
    entries.heights.assign(4, 100.0f);  // one round is 400, the view 300
    list->Initialize(&entries);
    ASSERT_EQ(made, 4);
    const std::vector<GameObject*> firstCells = list->Cells();

    content->SetAnchoredPosition({0, 250});  // entries 2, 3, then 0 and 1 again below
    Frames(1);
    EXPECT_EQ(list->FirstIndex(), 2);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Entry2", "Entry3", "Entry0", "Entry1"}));
    // The argument is a place among the cells, not an entry: (2 + 2) % 4 = 0.
    EXPECT_EQ(list->EntryAt(2), 0);
    // With a cell per entry a recycled cell shows its own entry again.
    EXPECT_EQ(list->Cells()[2], firstCells[0]);
    EXPECT_FLOAT_EQ(RectOf(*list->Cells()[2]).AnchoredPosition().y, -400.0f);

    // Past a whole round the content goes back by it; the cells stay where they were seen.
    content->SetAnchoredPosition({0, 1050});
    Frames(1);
    // Two rounds come off at once: 1050 - 2 * 400 = 250.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 250.0f);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Entry2", "Entry3", "Entry0", "Entry1"}));
    EXPECT_FLOAT_EQ(RectOf(*list->Cells()[0]).AnchoredPosition().y, -200.0f);

    // Scrolled above the first entry: the last entries come in on top.
    content->SetAnchoredPosition({0, -150});
    Frames(1);
    // One round is added: -150 + 400 = 250, the same view as before.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 250.0f);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Entry2", "Entry3", "Entry0", "Entry1"}));
    content->SetAnchoredPosition({0, 50});
    Frames(1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Entry0", "Entry1", "Entry2", "Entry3"}));
    EXPECT_EQ(made, 4);
}

}  // namespace
}  // namespace ui_test
