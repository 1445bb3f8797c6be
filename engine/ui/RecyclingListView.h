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

    void Initialize(RecyclingListDataSource* source);
    // Asks the data source again from the top; the view scrolls back to the first entry.
    void ReloadData();
    bool Initialized() const { return source_ != nullptr; }
    // The cells that show entries, in entry order; each one's entry is CellIndex(i).
    const std::vector<GameObject*>& Cells() const { return cells_; }
    int FirstIndex() const { return firstIndex_; }
    // The cell that shows the entry, or null when it is not among the cells in use.
    GameObject* CellFor(int index) const;
    int ItemCount() const { return itemCount_; }
    ScrollRect* Scroll() const;

    void LateUpdate() override;

private:
    // Where an entry starts along the list, from the content's top (left) edge.
    float TopOf(int index) const;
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
