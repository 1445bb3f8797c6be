#include "engine/ui/RecyclingListView.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {

ScrollRect* RecyclingListView::Scroll() const { return GetGameObject().GetComponent<ScrollRect>(); }

void RecyclingListView::Initialize(RecyclingListDataSource* source) {
    source_ = source;
    ReloadData();
}

void RecyclingListView::ReloadData() {
    if (source_ == nullptr) return;
    ScrollRect* scroll = Scroll();
    RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (content == nullptr) {
        Log::Error("RecyclingListView '" + GetGameObject().Name() + "': no scroll view with a content rectangle");
        return;
    }
    itemCount_ = std::max(0, source_->GetItemCount());
    heights_.assign(static_cast<std::size_t>(itemCount_), -1.0f);
    const int cellCount = std::min(std::max(0, minimumCellCount), itemCount_);
    initialEstimate_ = cellCount > 0 ? std::max(0.0f, source_->GetInitialContentSize()) / static_cast<float>(cellCount) : 0.0f;
    while (static_cast<int>(pool_.size()) < cellCount) {
        GameObject* cell = createCell ? createCell(content->GetGameObject().GetTransform()) : nullptr;
        if (cell == nullptr) {
            Log::Error("RecyclingListView '" + GetGameObject().Name() + "': no cell could be made");
            break;
        }
        RectTransform& rect = RectOf(*cell);
        rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect.SetPivot({0.5f, 1.0f});
        pool_.push_back(cell);
    }
    cells_.clear();
    for (std::size_t i = 0; i < pool_.size(); ++i) {
        const bool used = static_cast<int>(i) < cellCount;
        pool_[i]->SetActive(used);
        if (used) cells_.push_back(pool_[i]);
    }
    firstIndex_ = 0;
    if (scroll) scroll->StopMovement();
    content->SetAnchoredPosition({content->AnchoredPosition().x, 0.0f});
    for (std::size_t i = 0; i < cells_.size(); ++i) Fill(*cells_[i], static_cast<int>(i));
    UpdateContentHeight();
}

float RecyclingListView::EstimatedHeight() const {
    float sum = 0.0f;
    int known = 0;
    for (float h : heights_) {
        if (h >= 0.0f) sum += h, ++known;
    }
    return known > 0 ? sum / static_cast<float>(known) : initialEstimate_;
}

float RecyclingListView::TopOf(int index) const {
    const float estimate = EstimatedHeight();
    float top = 0.0f;
    for (int i = 0; i < index && i < itemCount_; ++i) {
        const float h = heights_[static_cast<std::size_t>(i)];
        top += h >= 0.0f ? h : estimate;
    }
    return top;
}

void RecyclingListView::Fill(GameObject& cell, int index) {
    const float height = std::max(0.0f, source_->SetCell(cell, index));
    heights_[static_cast<std::size_t>(index)] = height;
    RectTransform& rect = RectOf(cell);
    rect.SetSizeDelta({rect.SizeDelta().x, height});
}

void RecyclingListView::UpdateContentHeight() {
    ScrollRect* scroll = Scroll();
    RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (content == nullptr) return;
    content->SetSizeDelta({content->SizeDelta().x, TopOf(itemCount_)});
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        RectOf(*cells_[i]).SetAnchoredPosition({0.0f, -TopOf(firstIndex_ + static_cast<int>(i))});
    }
}

void RecyclingListView::Recycle() {
    ScrollRect* scroll = Scroll();
    RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (content == nullptr || cells_.empty()) return;
    const float scrollY = content->AnchoredPosition().y;
    bool moved = false;
    // The top cell is wholly above the view: it takes the entry after the bottom one.
    for (int guard = 0; guard < itemCount_; ++guard) {
        const int last = firstIndex_ + static_cast<int>(cells_.size()) - 1;
        if (last >= itemCount_ - 1 || TopOf(firstIndex_ + 1) >= scrollY) break;
        GameObject* cell = cells_.front();
        cells_.erase(cells_.begin());
        cells_.push_back(cell);
        ++firstIndex_;
        Fill(*cell, last + 1);
        moved = true;
    }
    // The view shows space above the top cell: the bottom cell takes the entry before it.
    for (int guard = 0; guard < itemCount_; ++guard) {
        if (firstIndex_ == 0 || TopOf(firstIndex_) <= scrollY) break;
        GameObject* cell = cells_.back();
        cells_.pop_back();
        cells_.insert(cells_.begin(), cell);
        --firstIndex_;
        Fill(*cell, firstIndex_);
        moved = true;
    }
    if (moved) UpdateContentHeight();
}

void RecyclingListView::LateUpdate() {
    if (source_ != nullptr) Recycle();
}

}  // namespace engine::ui
