// RecyclingListView: a vertical list over a ScrollRect that shows any number of entries
// with a few cell objects. Cells sit top-down in the scroll view's content; while the
// content scrolls, a cell that leaves the view at one end is moved to the other end and
// filled again for the entry that comes into view there.
//
//   class Items : public ui::RecyclingListDataSource {
//       float GetInitialContentSize() override { return 3 * 120.0f; }
//       int GetItemCount() override { return static_cast<int>(names.size()); }
//       float SetCell(GameObject& cell, int index) override { ...; return 120.0f; }   // its height
//   };
//   auto* list = view->AddComponent<ui::RecyclingListView>();   // beside the ScrollRect
//   list->createCell = [](Transform& content) { return BuildItemButton(content); };
//   list->minimumCellCount = 6;
//   list->Initialize(&items);     // the first time
//   list->ReloadData();           // after the entries changed
//   for (GameObject* cell : list->Cells()) ...   // the cells in use, top to bottom
//
// With `horizontal` the same runs left to right: cells sit from the content's left edge,
// SetCell returns a cell's width and the content scrolls in x. `spacing` is the gap after
// each cell (the cell keeps its own size).
//
// With `loop` the entries repeat without end both ways: entry 0 follows the last one and
// the cells keep wrapping round however far the content is scrolled (by a drag, or by
// moving the content in code). Once it has scrolled a whole round the content is put back
// by that round, and the cells with it, so nothing on screen moves and the position stays
// small however long the list runs. Cell positions are then counted without end too:
// FirstIndex() may pass the item count or go below 0; EntryAt(i) gives the entry a cell
// shows. With as many cells as entries, a recycled cell comes back to the entry it showed.
//
// The list keeps min(minimumCellCount, item count) cells. An entry's height is known once
// its cell has been filled; until then it counts as the average of the known heights (the
// initial content size sets the first estimate), so the content's height settles while
// the list is scrolled.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::ui {

class RectTransform;
class ScrollRect;

class RecyclingListDataSource {
public:
    virtual ~RecyclingListDataSource() = default;
    // The height of the entries first shown (sets the content's first height).
    virtual float GetInitialContentSize() = 0;
    virtual int GetItemCount() = 0;
    // Fills a cell for the entry; returns the cell's height.
    virtual float SetCell(GameObject& cell, int index) = 0;
};

class RecyclingListView : public Behaviour {
public:
    // Makes one cell under the content (its RectTransform is placed by the list).
    std::function<GameObject*(Transform& content)> createCell;
    int minimumCellCount = 6;
    bool horizontal = false;
    float spacing = 0.0f;
    bool loop = false;

    void Initialize(RecyclingListDataSource* source);
    // Asks the data source again from the top; the view scrolls back to the first entry.
    void ReloadData();
    bool Initialized() const { return source_ != nullptr; }
    // The cells that show entries, in entry order; each one's entry is CellIndex(i).
    const std::vector<GameObject*>& Cells() const { return cells_; }
    // The position of the first cell (its entry, unless the list loops).
    int FirstIndex() const { return firstIndex_; }
    // The entry the i-th cell in use shows.
    int EntryAt(int i) const { return EntryOf(firstIndex_ + i); }
    // The cell at that position (an entry when the list does not loop), or null when it
    // is not among the cells in use.
    GameObject* CellFor(int index) const;
    int ItemCount() const { return itemCount_; }
    ScrollRect* Scroll() const;

    void LateUpdate() override;

private:
    // Where the cell at a position starts along the list, from the content's top (left) edge.
    float TopOf(int index) const;
    // The length of all entries once round, with their spacing.
    float RoundLength() const;
    int EntryOf(int position) const;
    // A looping list scrolled a whole round or more either way goes back by whole rounds.
    void Rebase(RectTransform& content);
    // How far the content is scrolled along the list.
    float Scrolled(const RectTransform& content) const;
    float EstimatedHeight() const;
    void Fill(GameObject& cell, int index);
    void UpdateContentHeight();
    void Recycle();

    RecyclingListDataSource* source_ = nullptr;
    std::vector<GameObject*> pool_;   // every cell made so far
    std::vector<GameObject*> cells_;  // the cells in use, top to bottom
    std::vector<float> heights_;      // per entry, < 0 while unknown
    float initialEstimate_ = 0.0f;
    int itemCount_ = 0;
    int firstIndex_ = 0;
};

}  // namespace engine::ui
