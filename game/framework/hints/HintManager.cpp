/*
 * Keeps one hint active and the rest in a queue. StartHint activates a hint at once when none is
 * current and otherwise appends it; StopHint clears the current one and can pull the next from the
 * front. Hiding only switches the anchor's object off, so the hint stays current and keeps its
 * place.
 */
#include "game/framework/hints/HintManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

int HintManager::StartHint(std::shared_ptr<HintBase> hint) {
    const int index = index_++;
    hint->SetIndex(index);
    if (!currentHint_) {
        ActivateHint(std::move(hint));
    } else {
        hintList_.push_back(std::move(hint));
    }
    return index;
}

void HintManager::StopHint(int index, bool showNext) {
    if (currentHint_ && currentHint_->GetIndex() == index) {
        // This must come before the reset, since SetAnchorActive finds the anchor through
        // currentHint_ and does nothing without it.
        SetAnchorActive(false);
        currentHint_->StopAnimation();
        // A UI hint may have moved the anchor beside its target. Taking it back keeps it from
        // being destroyed along with that screen.
        if (engine::Transform* anchor = uiHintRectTransform.Get()) anchor->SetParent(&GetTransform(), false);
        currentHint_.reset();
        // Otherwise the queue waits until a later stop asks for the next hint or
        // TryShowCurrentHintOrShowEnqueued is called.
        if (showNext) ShowNextQueued();
        return;
    }
    auto queued = std::find_if(hintList_.begin(), hintList_.end(),
                               [index](const auto& hint) { return hint->GetIndex() == index; });
    // An index that is neither current nor queued is ignored, so stopping a hint twice does no
    // harm.
    if (queued != hintList_.end()) hintList_.erase(queued);
}

void HintManager::ShowNextQueued() {
    if (hintList_.empty()) return;
    auto next = hintList_.front();
    hintList_.pop_front();
    ActivateHint(std::move(next));
}

engine::Transform* HintManager::AnchorOf(const HintBase& hint) const {
    return hint.IsUIHint() ? uiHintRectTransform.Get() : worldHintTransform.Get();
}

void HintManager::SetAnchorActive(bool active) const {
    if (!currentHint_) return;
    if (engine::Transform* anchor = AnchorOf(*currentHint_)) anchor->GetGameObject().SetActive(active);
}

void HintManager::ActivateHint(std::shared_ptr<HintBase> hint) {
    currentHint_ = std::move(hint);
    if (currentHint_->IsUIHint() && canvas) currentHint_->OverrideCanvasSortingOrder(*canvas);
    if (engine::Transform* anchor = AnchorOf(*currentHint_)) currentHint_->StartAnimation(*anchor);
    SetAnchorActive(true);
}

void HintManager::ShowCurrentHint() {
    if (HintManager* manager = Instance()) manager->SetAnchorActive(true);
}

void HintManager::HideCurrentHint() {
    if (HintManager* manager = Instance()) manager->SetAnchorActive(false);
}

void HintManager::TryShowCurrentHintOrShowEnqueued() {
    HintManager* manager = Instance();
    if (manager == nullptr) return;
    if (manager->currentHint_) {
        manager->SetAnchorActive(true);
    } else {
        manager->ShowNextQueued();
    }
}

void HintManager::OnDestroy() {
    // The tween is killed while the hint still exists, because its callbacks may point into it.
    if (currentHint_) currentHint_->StopAnimation();
    currentHint_.reset();
    hintList_.clear();
    Singleton<HintManager>::OnDestroy();
}
