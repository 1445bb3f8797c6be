// RecyclingListView: a scrolling list of many items that keeps only as many cell objects
// as fit in its viewport (plus two), moving and refilling them as the content scrolls.
// Its data source says how many items there are and fills a cell for an index.
//
//   struct Stickers : ui::RecyclingListSource {
//       int ItemCount() const override { return count; }
//       void FillCell(GameObject& cell, int index) override { ... }
//   };
//   auto* list = view->AddComponent<ui::RecyclingListView>();   // beside a ScrollRect
//   list->SetCellFactory([](Transform& content) { return MakeCell(content); });
//   list->SetCellSize({120, 120});
//   list->SetSpacing(16);
//   list->SetDataSource(&stickers);
//   list->Initialize();                 // builds the cells and fills them
//   list->ReloadData();                 // the items changed: refill what shows
//
// The list lays its cells out along one axis (horizontal by default): the content is
// sized to hold every item, cells sit at padding + index * (size + spacing) from its
// start, and after the content moves each visible index has exactly one cell. A cell
// that shows no item is inactive.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {

class RectTransform;

class RecyclingListSource {
public:
    virtual ~RecyclingListSource() = default;
    virtual int ItemCount() const = 0;
    virtual void FillCell(GameObject& cell, int index) = 0;
};

class RecyclingListView : public Behaviour {
public:
    using CellFactory = std::function<GameObject*(Transform& content)>;

    void SetDataSource(RecyclingListSource* source) { source_ = source; }
    RecyclingListSource* DataSource() const { return source_; }
    void SetCellFactory(CellFactory factory) { factory_ = std::move(factory); }
    void SetCellSize(const Vector2& size) { cellSize_ = size; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    void SetPadding(float padding) { padding_ = padding; }
    void SetVertical(bool vertical) { vertical_ = vertical; }
    bool Vertical() const { return vertical_; }
    bool Initialized() const { return initialized_; }

    // The scroll view on the same object unless one is set.
    void SetScrollRect(ScrollRect* scroll) { scroll_ = scroll; }
    ScrollRect* Scroll() const;

    // Sizes the content, makes the cell pool and fills it from the first item.
    void Initialize();
    // Re-reads the item count and refills every visible cell.
    void ReloadData();
    // The cell showing `index`, or null when that item is not on screen.
    GameObject* CellFor(int index) const;
    // The active cells with their item indices.
    std::vector<std::pair<GameObject*, int>> VisibleCells() const;
    // Where an item's cell starts along the axis, in content units.
    float ItemOffset(int index) const;

    void LateUpdate() override;

private:
    struct Cell {
        Ref<GameObject> object;
        int index = -1;
    };

    float Step() const { return (vertical_ ? cellSize_.y : cellSize_.x) + spacing_; }
    float ViewLength() const;
    float ScrolledDistance() const;
    void SizeContent();
    void Layout(bool refillAll);

    RecyclingListSource* source_ = nullptr;
    CellFactory factory_;
    Ref<ScrollRect> scroll_;
    Vector2 cellSize_{100.0f, 100.0f};
    float spacing_ = 0.0f;
    float padding_ = 0.0f;
    bool vertical_ = false;
    bool initialized_ = false;
    int count_ = 0;
    int first_ = -1;
    std::vector<Cell> cells_;
};

}  // namespace engine::ui
