/*
 * Walks the tree depth first, skipping the whole subtree of an inactive object.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiParts.h"

namespace engine::ui {

void LayoutRebuilder::Rebuild(GameObject& root) {
    if (!root.ActiveInHierarchy()) return;
    const UiParts parts = PartsOf(root);
    // The fitter goes first because the group reads the rectangle that the fitter may resize.
    if (parts.fitter && parts.fitter->Enabled()) parts.fitter->SetLayout();
    if (parts.layoutGroup && parts.layoutGroup->Enabled()) parts.layoutGroup->SetLayout();
    for (Transform* child : root.GetTransform().Children()) Rebuild(child->GetGameObject());
}

}  // namespace engine::ui
