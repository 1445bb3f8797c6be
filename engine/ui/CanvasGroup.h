// CanvasGroup: fades, disables or lets touches through a whole subtree of the UI.
//
//   auto* group = panel->AddComponent<ui::CanvasGroup>();
//   group->SetAlpha(0.5f);              // every element below drawn at half alpha
//   group->SetInteractable(false);      // buttons below stop reacting and look disabled
//   group->SetBlocksRaycasts(false);    // touches pass through to what lies beneath
//
// Groups multiply down the hierarchy unless one ignores its parent groups.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiParts.h"

namespace engine::ui {

class CanvasGroup : public Behaviour {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
    UiPartsToken token_;
};

// What the groups from `object` up to its canvas allow.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject& object);

}  // namespace engine::ui
