/*
 * Climbs from an element through its parents, folding each enabled group into one state.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

GroupState GroupStateOf(const GameObject& object) {
    GroupState state;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        const CanvasGroup* group = PartsOf(t->GetGameObject()).group;
        if (!group || !group->Enabled()) continue;
        state.alpha *= group->Alpha();
        state.interactable = state.interactable && group->Interactable();
        state.blocksRaycasts = state.blocksRaycasts && group->BlocksRaycasts();
        // The ignoring group itself still counts: alphas of 0.5 here and 0.5 above give 0.5, not
        // 0.25.
        if (group->IgnoreParentGroups()) break;
    }
    return state;
}

}  // namespace engine::ui
