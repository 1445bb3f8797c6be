/*
 * Shows a long list with a small set of cell objects that are refilled as the content scrolls.
 * ReloadData reads the item count, makes or reuses cells and fills the first entries; after that
 * LateUpdate moves cells from one end to the other and has them placed again. The cells in use
 * stay in list order, so cell i shows position firstIndex_ + i. Each fill records the entry's size
 * in heights_, from which cell positions and the content length are derived, with an estimate for
 * entries not filled yet.
 */
#include "engine/ui/RecyclingListView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {

ScrollRect* RecyclingListView::Scroll() const { return GetGameObject().GetComponent<ScrollRect>(); }

void RecyclingListView::Initialize(RecyclingListDataSource* source) {
    // Only the pointer is kept, so the source must live as long as the list uses it. With null,
    // reloading and recycling both do nothing and existing cells stay as they are.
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
    // A negative height marks an entry that has not been measured since this reload.
    heights_.assign(static_cast<std::size_t>(itemCount_), -1.0f);
    const int cellCount = std::min(std::max(0, minimumCellCount), itemCount_);
    // Spread over the cells rather than all entries: an initial size of 600 with 6 cells gives 100
    // per entry.
    initialEstimate_ = cellCount > 0 ? std::max(0.0f, source_->GetInitialContentSize()) / static_cast<float>(cellCount) : 0.0f;
    // The pool never shrinks; surplus cells are deactivated below and used again by a later
    // reload. If a cell cannot be made, the list carries on with those it has.
    while (static_cast<int>(pool_.size()) < cellCount) {
        GameObject* cell = createCell ? createCell(content->GetGameObject().GetTransform()) : nullptr;
        if (cell == nullptr) {
            Log::Error("RecyclingListView '" + GetGameObject().Name() + "': no cell could be made");
            break;
        }
        RectTransform& rect = RectOf(*cell);
        const Vector2 corner = horizontal ? Vector2{0.0f, 0.5f} : Vector2{0.5f, 1.0f};
        rect.SetAnchors(corner, corner);
        rect.SetPivot(corner);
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
    content->SetAnchoredPosition(horizontal ? Vector2{0.0f, content->AnchoredPosition().y}
                                            : Vector2{content->AnchoredPosition().x, 0.0f});
    // All cells are filled before the layout, because the content length and cell positions depend
    // on the heights that Fill records.
    for (std::size_t i = 0; i < cells_.size(); ++i) Fill(*cells_[i], static_cast<int>(i));
    UpdateContentHeight();
}

float RecyclingListView::EstimatedHeight() const {
    float sum = 0.0f;
    int known = 0;
    for (float h : heights_) {
        // A known height of 0 counts towards the average; only negative values are unknown.
        if (h >= 0.0f) sum += h, ++known;
    }
    return known > 0 ? sum / static_cast<float>(known) : initialEstimate_;
}

float RecyclingListView::TopOf(int index) const {
    float rounds = 0.0f;
    if (loop && itemCount_ > 0) {
        const int entry = EntryOf(index);
        // The division is exact, as index and entry differ by whole rounds. With 5 items, index -3
        // is entry 2 in round -1, so it starts one round length before entry 2.
        rounds = static_cast<float>((index - entry) / itemCount_) * RoundLength();
        index = entry;
    }
    const float estimate = EstimatedHeight();
    float top = 0.0f;
    for (int i = 0; i < index && i < itemCount_; ++i) {
        const float h = heights_[static_cast<std::size_t>(i)];
        // With heights 100 and unknown and a spacing of 10, the estimate is 100 and TopOf(2) is
        // 110 + 110 = 220.
        top += (h >= 0.0f ? h : estimate) + spacing;
    }
    return rounds + top;
}

// Includes the gap after the last entry, which separates it from entry 0 in a looping list.
float RecyclingListView::RoundLength() const {
    const float estimate = EstimatedHeight();
    float length = 0.0f;
    for (float h : heights_) length += (h >= 0.0f ? h : estimate) + spacing;
    return length;
}

int RecyclingListView::EntryOf(int position) const {
    if (!loop || itemCount_ <= 0) return position;
    // The remainder keeps the sign of the position: -1 % 5 is -1, which becomes entry 4.
    const int entry = position % itemCount_;
    return entry < 0 ? entry + itemCount_ : entry;
}

void RecyclingListView::Rebase(RectTransform& content) {
    const float round = RoundLength();
    // Written as a negation so that NaN is refused as well as zero, ahead of the division.
    if (!(round > 0.0f)) return;
    // With a round of 500, a scroll of 1200 gives 2 rounds and ends at 200; a scroll of -100 gives
    // -1 and ends at 400.
    const float rounds = std::floor(Scrolled(content) / round);
    if (!std::isfinite(rounds)) return;
    if (rounds != 0.0f) {
        // Content and cells go back together: nothing moves on screen.
        const float back = rounds * round;
        const Vector2 at = content.AnchoredPosition();
        content.SetAnchoredPosition(horizontal ? Vector2{at.x + back, at.y} : Vector2{at.x, at.y - back});
        firstIndex_ -= static_cast<int>(rounds) * itemCount_;
    }
    // After a jump of more than a round the cells come to within a round of the view, by
    // whole rounds (each still shows its entry); the recycling steps do the rest.
    const float scrolled = Scrolled(content);
    const int before = firstIndex_;
    while (TopOf(firstIndex_) > scrolled + round) firstIndex_ -= itemCount_;
    while (TopOf(firstIndex_ + itemCount_) < scrolled) firstIndex_ += itemCount_;
    if (rounds != 0.0f || firstIndex_ != before) UpdateContentHeight();
}

float RecyclingListView::Scrolled(const RectTransform& content) const {
    // Scrolling forward moves the content left, so x falls, or up, so y rises; the sign makes both
    // grow forward.
    return horizontal ? -content.AnchoredPosition().x : content.AnchoredPosition().y;
}

// The index is a position and is not wrapped: in a looping list, entry 0 may be on show while
// CellFor(0) returns null.
GameObject* RecyclingListView::CellFor(int index) const {
    const int i = index - firstIndex_;
    return i >= 0 && i < static_cast<int>(cells_.size()) ? cells_[static_cast<std::size_t>(i)] : nullptr;
}

void RecyclingListView::Fill(GameObject& cell, int position) {
    const int index = EntryOf(position);
    // The clamp matters because a negative height stored here would read as unknown.
    const float height = std::max(0.0f, source_->SetCell(cell, index));
    heights_[static_cast<std::size_t>(index)] = height;
    RectTransform& rect = RectOf(cell);
    rect.SetSizeDelta(horizontal ? Vector2{height, rect.SizeDelta().y} : Vector2{rect.SizeDelta().x, height});
}

void RecyclingListView::UpdateContentHeight() {
    ScrollRect* scroll = Scroll();
    RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (content == nullptr) return;
    // Drops the gap after the last entry: three entries of 100 with spacing 10 give 330 - 10 =
    // 320.
    const float length = std::max(0.0f, RoundLength() - (itemCount_ > 0 ? spacing : 0.0f));
    content->SetSizeDelta(horizontal ? Vector2{length, content->SizeDelta().y} : Vector2{content->SizeDelta().x, length});
    // Every cell is placed again, since a newly measured height changes the estimate and may shift
    // the others.
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const float top = TopOf(firstIndex_ + static_cast<int>(i));
        RectOf(*cells_[i]).SetAnchoredPosition(horizontal ? Vector2{top, 0.0f} : Vector2{0.0f, -top});
    }
}

void RecyclingListView::Recycle() {
    ScrollRect* scroll = Scroll();
    RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (content == nullptr || cells_.empty()) return;
    if (loop) Rebase(*content);
    // Read after Rebase, which may have changed both the content position and firstIndex_.
    const float scrolled = Scrolled(*content);
    bool moved = false;
    // The top cell is wholly above the view: it takes the entry after the bottom one.
    for (int guard = 0; guard < itemCount_; ++guard) {
        const int last = firstIndex_ + static_cast<int>(cells_.size()) - 1;
        // The next cell's top marks where the first cell and its gap end. With cells of 100, no
        // spacing and a scroll of 150, TopOf(1) = 100 recycles one cell and TopOf(2) = 200 stops
        // the loop. The guard limits a call to itemCount_ moves in each direction.
        if ((!loop && last >= itemCount_ - 1) || TopOf(firstIndex_ + 1) >= scrolled) break;
        GameObject* cell = cells_.front();
        cells_.erase(cells_.begin());
        cells_.push_back(cell);
        ++firstIndex_;
        // last was taken before firstIndex_ advanced, so last + 1 is the new bottom position.
        Fill(*cell, last + 1);
        moved = true;
    }
    // The view shows space above the top cell: the bottom cell takes the entry before it.
    for (int guard = 0; guard < itemCount_; ++guard) {
        // TopOf is asked afresh on each pass, because the Fill below can change the estimate it
        // uses.
        if ((!loop && firstIndex_ == 0) || TopOf(firstIndex_) <= scrolled) break;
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
