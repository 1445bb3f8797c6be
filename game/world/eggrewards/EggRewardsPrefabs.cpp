/*
 * Registers the egg reward prefabs and wires a room's sticker controller to its bar, popups and
 * rewards controller. BuildRoomEggRewards registers first, then creates the collectables
 * controller and hands it over, which has to happen before EggRewardsController::Init uses it. The
 * bar and the burst take their looks from the same layout.
 */
#include "game/world/eggrewards/EggRewardsPrefabs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/world/eggrewards/EggRewardsCollectablesController.h"
#include "game/world/eggrewards/EggRewardsController.h"
#include "game/world/eggrewards/EggRewardsHintsController.h"
#include "game/world/rooms/RoomBase.h"
#include "game/world/stars/LockedEggController.h"
#include "game/world/stars/StarsBar.h"
#include "game/world/stars/StarsPrefabs.h"

namespace ui = engine::ui;

namespace {

constexpr const char* LAYOUT = "prefabs/EggRewards";

const nlohmann::json& Layout() {
    const nlohmann::json& layout = PrefabLayout::LoadOnce(LAYOUT);
    return layout;
}

void Anchor(engine::GameObject& go, const nlohmann::json& part) {
    ui::RectTransform& rect = ui::RectOf(go);
    const engine::Vector2 anchor = PrefabLayout::Vec(part, "anchor", {0.5f, 0.5f});
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(PrefabLayout::Vec(part, "position", {}));
}

// A small burst that fades out and removes itself.
void BuildBurst(engine::GameObject& root) {
    auto* sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite->SetLook(PrefabLayout::Look(Layout(), "burst"));
    engine::Ref<engine::GameObject> self = &root;
    // Growing to 1.8 takes 0.4 seconds, and the end of the tween destroys the object; self is
    // tested in case something else destroyed it sooner.
    engine::Tweens::Scale(root.GetTransform(), 1.8f, 0.4f).OnComplete([self] {
        if (self) engine::GameObject::Destroy(self.Get());
    });
}

}  // namespace

void RegisterEggRewardsPrefabs() {
    LockedEggController::RegisterPrefab();
    EggRewardsHintsController::RegisterPrefab();
    // Each room build calls this again, so a name already registered is left alone.
    if (!engine::Prefabs::Has("StickerBurst")) engine::Prefabs::Register("StickerBurst", BuildBurst);
}

StarsBar* BuildStarsBar(engine::Transform& canvas) {
    return StarsPrefabs::BuildStarsBar(canvas, PrefabLayout::Part(Layout(), "starsBar"));
}

void BuildRoomEggRewards(RoomBase& room, engine::Transform& canvas, StarsBar* sharedBar) {
    RegisterEggRewardsPrefabs();
    EggRewardsController* rewards = room.eggRewardsController.Get();
    // Leaving here, before anything is created, avoids a bar and a sticker object that no
    // controller would own.
    if (rewards == nullptr) return;
    engine::GameObject* go = engine::GameObject::Create("EggRewardsCollectables");
    auto* collectables = go->AddComponent<EggRewardsCollectablesController>();
    // BuildStarsBar runs only when no bar was passed in, so a room with a shared bar does not get
    // a second one.
    collectables->starsBar = sharedBar != nullptr ? sharedBar : BuildStarsBar(canvas);
    collectables->popupsManager = room.popupsManager;
    rewards->collectablesController = collectables;
}
