/*
 * Builds the tutorial hand twice from one layout, as a skeleton graphic in a canvas and as a
 * skeleton in the world, and registers both builders by prefab name. Each builder loads the
 * layout, puts a HintHand on the root, adds a child that draws the skeleton, starts its idle
 * animation and stores that child's component in the HintHand. PlaceHintHands then instantiates
 * both by name, so the registration has to run before it.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/hints/HintHand.h"
#include "game/framework/hints/HintManager.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "game/framework/prefabs/PrefabLayout.h"

namespace {

constexpr const char* HAND_LAYOUT = "prefabs/HintHand";

// The component's own member values serve as fallbacks, so a key the layout leaves out keeps the
// default declared in HintHand.
HintHand* AddHand(engine::GameObject& root, const nlohmann::json& layout) {
    auto* hand = root.AddComponent<HintHand>();
    hand->idleAnim = layout.value("idleAnim", hand->idleAnim);
    hand->tapAnim = layout.value("tapAnim", hand->tapAnim);
    hand->brushAnim = layout.value("brushAnim", hand->brushAnim);
    return hand;
}

void StartIdle(engine::SkeletonComponent& skeleton, const HintHand& hand) {
    // The animation state is asked for only after Initialize and may still be null; the hand is
    // then left without its idle loop.
    skeleton.Initialize(false);
    if (engine::AnimationState* state = skeleton.GetAnimationState()) state->SetAnimation(0, hand.idleAnim, true);
}

// The hand in a canvas: its fingertip at the bottom middle of its rectangle.
void BuildHintHand(engine::GameObject& root) {
    const nlohmann::json layout = PrefabLayout::Load(HAND_LAYOUT);
    engine::ui::RectTransform& rect = engine::ui::RectOf(root);
    rect.SetSizeDelta(PrefabLayout::Vec(layout, "size", {90, 110}));
    HintHand* hand = AddHand(root, layout);
    engine::GameObject* graphicObject = engine::ui::CreateUiObject("Graphic", &root.GetTransform());
    engine::ui::RectTransform& graphicRect = engine::ui::RectOf(*graphicObject);
    // Both anchors meet in one point and the size is zero, so the skeleton's origin sits on the
    // middle of the bottom edge: in a 90 by 110 rectangle, 45 from the left.
    graphicRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    graphicRect.SetSizeDelta({0.0f, 0.0f});
    auto* graphic = graphicObject->AddComponent<engine::SkeletonGraphic>();
    graphic->SetSkeletonDataAsset(layout.value("skeleton", std::string("skeletons/hint_hand")));
    graphic->SetPixelsPerUnit(PrefabLayout::Number(layout, "pixelsPerUnit", 100.0f));
    // The hand lies over the thing to be tapped, so it must let touches through.
    graphic->SetRaycastTarget(false);
    StartIdle(*graphic, *hand);
    hand->skeletonGraphics = graphic;
}

// The same hand standing in the world, one skeleton unit tall, drawn over the scene's
// sprites: its fingertip at the object's position.
void BuildWorldHintHand(engine::GameObject& root) {
    const nlohmann::json layout = PrefabLayout::Load(HAND_LAYOUT);
    HintHand* hand = AddHand(root, layout);
    engine::GameObject* graphicObject = engine::GameObject::Create("Graphic", &root.GetTransform());
    auto* skeleton = graphicObject->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonDataAsset(layout.value("skeleton", std::string("skeletons/hint_hand")));
    graphicObject->AddComponent<engine::SkeletonRenderer>()->SetSortingOrder(
        static_cast<int>(PrefabLayout::Number(layout, "worldSortingOrder", 200.0f)));
    StartIdle(*skeleton, *hand);
    hand->skeletonGraphics = skeleton;
}

}  // namespace

void SetHintHandSortingOrder(engine::GameObject& hand, int order, int layer) {
    // The renderer sits on the child named Graphic, not on the hand itself, so the direct children
    // are searched.
    for (engine::Transform* child : hand.GetTransform().Children()) {
        if (auto* renderer = child->GetGameObject().GetComponent<engine::SkeletonRenderer>()) {
            renderer->SetSortingOrder(order);
            child->GetGameObject().SetLayer(layer);
        }
    }
    hand.SetLayer(layer);
}

void PlaceHintHands(HintManager& hints, engine::Transform& uiParent, engine::ui::Canvas* canvas, int worldSortingOrder,
                    int worldLayer) {
    if (engine::GameObject* ui = engine::Prefabs::Instantiate("HintHand", &uiParent)) {
        ui->SetName("UiHint");
        ui->SetActive(false);
        hints.uiHintRectTransform = &ui->GetTransform();
    }
    if (engine::GameObject* world = engine::Prefabs::Instantiate("WorldHintHand")) {
        world->SetName("WorldHint");
        // A negative order skips the call, so the layer passed with it is not applied either.
        if (worldSortingOrder >= 0) SetHintHandSortingOrder(*world, worldSortingOrder, worldLayer);
        world->SetActive(false);
        hints.worldHintTransform = &world->GetTransform();
    }
    hints.canvas = canvas;
}

void RegisterHintPrefabs() {
    engine::Prefabs::Register("HintHand", BuildHintHand);
    engine::Prefabs::Register("WorldHintHand", BuildWorldHintHand);
}
