#include "engine/ui/RecyclingListView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {

ScrollRect* RecyclingListView::Scroll() const {
    if (scroll_) return scroll_.Get();
    return GetGameObject().GetComponent<ScrollRect>();
}

float RecyclingListView::ItemOffset(int index) const { return padding_ + static_cast<float>(index) * Step(); }

float RecyclingListView::ViewLength() const {
    ScrollRect* scroll = Scroll();
    RectTransform* view = scroll ? scroll->Viewport() : nullptr;
    if (view == nullptr) return 0.0f;
    const Rect r = view->GetRect();
    return vertical_ ? r.height : r.width;
}

float RecyclingListView::ScrolledDistance() const {
    ScrollRect* scroll = Scroll();
    RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (content == nullptr) return 0.0f;
    return vertical_ ? content->AnchoredPosition().y : -content->AnchoredPosition().x;
}

void RecyclingListView::SizeContent() {
    ScrollRect* scroll = Scroll();
    RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (content == nullptr) return;
    const float length = count_ > 0 ? 2.0f * padding_ + static_cast<float>(count_) * Step() - spacing_ : 0.0f;
    if (vertical_) {
        content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        content->SetPivot({0.5f, 1.0f});
        content->SetSizeDelta({0.0f, length});
    } else {
        content->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        content->SetPivot({0.0f, 0.5f});
        content->SetSizeDelta({length, 0.0f});
    }
}

void RecyclingListView::Initialize() {
    ScrollRect* scroll = Scroll();
    RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (content == nullptr || !factory_ || source_ == nullptr) {
        Log::Error("RecyclingListView '" + GetGameObject().Name() + "': a scroll view with content, a cell factory and a data source are needed");
        return;
    }
    count_ = std::max(0, source_->ItemCount());
    SizeContent();
    const int pool = static_cast<int>(std::ceil(ViewLength() / std::max(1.0f, Step()))) + 2;
    while (static_cast<int>(cells_.size()) < pool) {
        GameObject* made = factory_(content->GetTransform());
        if (made == nullptr) break;
        RectTransform& rect = RectOf(*made);
        if (vertical_) {
            rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
            rect.SetPivot({0.5f, 1.0f});
        } else {
            rect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
            rect.SetPivot({0.0f, 0.5f});
        }
        rect.SetSizeDelta(cellSize_);
        made->SetActive(false);
        cells_.push_back({Ref<GameObject>(made), -1});
    }
    initialized_ = true;
    Layout(true);
}

void RecyclingListView::ReloadData() {
    if (!initialized_) {
        Initialize();
        return;
    }
    count_ = source_ ? std::max(0, source_->ItemCount()) : 0;
    SizeContent();
    Layout(true);
}

void RecyclingListView::Layout(bool refillAll) {
    if (cells_.empty()) return;
    const int first = std::max(0, static_cast<int>(std::floor((ScrolledDistance() - padding_) / std::max(1.0f, Step()))));
    if (!refillAll && first == first_) return;
    first_ = first;
    const int last = first + static_cast<int>(cells_.size()) - 1;
    // Cells whose item stays in view keep it; the others take the newly shown indices.
    std::vector<bool> shown(cells_.size(), false);
    std::vector<Cell*> free;
    for (Cell& cell : cells_) {
        if (!refillAll && cell.index >= first && cell.index <= last && cell.index < count_) {
            shown[static_cast<std::size_t>(cell.index - first)] = true;
        } else {
            free.push_back(&cell);
        }
    }
    std::size_t next = 0;
    for (int index = first; index <= last; ++index) {
        if (shown[static_cast<std::size_t>(index - first)]) continue;
        if (next >= free.size()) break;
        Cell& cell = *free[next++];
        GameObject* object = cell.object.Get();
        if (object == nullptr) continue;
        if (index >= count_) {
            cell.index = -1;
            object->SetActive(false);
            continue;
        }
        cell.index = index;
        const float offset = ItemOffset(index);
        RectOf(*object).SetAnchoredPosition(vertical_ ? Vector2{0.0f, -offset} : Vector2{offset, 0.0f});
        object->SetActive(true);
        if (source_) source_->FillCell(*object, index);
    }
}

GameObject* RecyclingListView::CellFor(int index) const {
    for (const Cell& cell : cells_) {
        if (cell.index == index && cell.object) return cell.object.Get();
    }
    return nullptr;
}

std::vector<std::pair<GameObject*, int>> RecyclingListView::VisibleCells() const {
    std::vector<std::pair<GameObject*, int>> visible;
    for (const Cell& cell : cells_) {
        if (cell.index >= 0 && cell.object) visible.emplace_back(cell.object.Get(), cell.index);
    }
    std::sort(visible.begin(), visible.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return visible;
}

void RecyclingListView::LateUpdate() {
    if (initialized_) Layout(false);
}

}  // namespace engine::ui
