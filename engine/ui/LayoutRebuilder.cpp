#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

void LayoutRebuilder::Rebuild(GameObject& root) {
    if (!root.ActiveInHierarchy()) return;
    if (auto* fitter = root.GetComponent<ContentSizeFitter>(); fitter && fitter->Enabled()) fitter->SetLayout();
    if (auto* group = root.GetComponent<LayoutGroup>(); group && group->Enabled()) group->SetLayout();
    for (Transform* child : root.GetTransform().Children()) Rebuild(child->GetGameObject());
}

}  // namespace engine::ui
