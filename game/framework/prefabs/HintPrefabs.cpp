#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/hints/HintHand.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "game/framework/prefabs/PrefabLayout.h"

namespace {

constexpr const char* HAND_LAYOUT = "prefabs/HintHand";

// The hand as a placeholder picture with its animation names; the animated graphic and the
// trail are added by screens that have them.
void BuildHintHand(engine::GameObject& root) {
    const nlohmann::json layout = PrefabLayout::Load(HAND_LAYOUT);
    engine::ui::RectTransform& rect = engine::ui::RectOf(root);
    rect.SetSizeDelta(PrefabLayout::Vec(layout, "size", {90, 110}));
    auto* image = root.AddComponent<engine::ui::Image>();
    image->SetLook(PrefabLayout::Look(layout, "look"));
    image->SetRaycastTarget(false);
    auto* hand = root.AddComponent<HintHand>();
    hand->idleAnim = layout.value("idleAnim", hand->idleAnim);
    hand->tapAnim = layout.value("tapAnim", hand->tapAnim);
    hand->brushAnim = layout.value("brushAnim", hand->brushAnim);
}

}  // namespace

void RegisterHintPrefabs() { engine::Prefabs::Register("HintHand", BuildHintHand); }
