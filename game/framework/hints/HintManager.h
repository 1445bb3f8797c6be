// HintManager: shows one tutorial hint at a time in a scene and queues the others in the
// order they were asked for. A hint is started for an index, which the caller keeps to
// stop it; indexes are never reused. Popups hide the current hint while they are open.
//
//   int games = HintManager::Instance()->StartHint(std::make_shared<PulsatingHint>(button, 0.3f, 0.3f));
//   ...
//   HintManager::Instance()->StopHint(games, true);   // and show the next queued one
#pragma once

#include <deque>
#include <memory>

#include "engine/core/Object.h"
#include "game/framework/hints/HintBase.h"
#include "game/framework/singletons/Singleton.h"

namespace engine::ui {
class Canvas;
class RectTransform;
}  // namespace engine::ui

class HintManager : public Singleton<HintManager> {
public:
    static constexpr int SORT_ORDER_ON_TOP = HintBase::SORT_ORDER_ON_TOP;
    static constexpr int SORT_ORDER_ON_BOTTOM = HintBase::SORT_ORDER_ON_BOTTOM;

    // Scene data: the anchor UI hints move and scale, the anchor of world hints, the
    // canvas of the UI anchor.
    engine::Ref<engine::Transform> uiHintRectTransform;
    engine::Ref<engine::Transform> worldHintTransform;
    engine::Ref<engine::ui::Canvas> canvas;

    int StartHint(std::shared_ptr<HintBase> hint);
    void StopHint(int index, bool showNext);
    bool IsShowingHint() const { return currentHint_ != nullptr; }
    int CurrentHintIndex() const { return currentHint_ ? currentHint_->GetIndex() : -1; }
    engine::Transform* WorldHintTransform() const { return worldHintTransform.Get(); }
    std::size_t QueuedHints() const { return hintList_.size(); }

    // The anchor of the current hint shown or hidden (popups use these).
    static void ShowCurrentHint();
    static void HideCurrentHint();
    static void TryShowCurrentHintOrShowEnqueued();

    void OnDestroy() override;

private:
    void ActivateHint(std::shared_ptr<HintBase> hint);
    void ShowNextQueued();
    engine::Transform* AnchorOf(const HintBase& hint) const;
    void SetAnchorActive(bool active) const;

    int index_ = 0;
    std::shared_ptr<HintBase> currentHint_;
    std::deque<std::shared_ptr<HintBase>> hintList_;
};
