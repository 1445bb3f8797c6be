/*
 * Builds the portal item's template from a JSON layout and registers the builder under the name by
 * which the item is loaded. The controller goes on the root first, and the parts made after it
 * (skeleton, drop body, timer, skip buttons and price label) are children whose pointers are
 * handed to its fields. Positions, sizes and animation names fall back to the values given here
 * when the layout leaves them out. The coins button has to exist before the label, which hangs
 * under it.
 */
#include "game/world/portal/PortalPrefab.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/physics2d/CapsuleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/text/WorldText.h"
#include "game/framework/input/Collideable.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/framework/timers/Timer.h"
#include "game/framework/timers/TimerPrefab.h"
#include "game/world/portal/PortalController.h"

namespace PortalPrefab {
namespace {

using engine::GameObject;
using PrefabLayout::Part;

// The button starts inactive, so neither way to skip shows on a fresh portal. Both buttons share
// the fallback position, so a layout without positions puts them on the same spot.
GameObject* SkipButton(const char* name, engine::Transform& parent, const nlohmann::json& part) {
    GameObject* go = GameObject::Create(name, &parent);
    go->GetTransform().SetLocalPosition(PrefabLayout::Vec3(part, "position", {1.3f, 2.6f, -0.1f}));
    go->AddComponent<engine::SpriteRenderer>()->SetLook(PrefabLayout::Look(part, "look"));
    go->SetActive(false);
    return go;
}

void Build(GameObject& root) {
    const nlohmann::json layout = PrefabLayout::Load(LAYOUT);
    auto* portal = root.AddComponent<PortalController>();
    const nlohmann::json& animations = Part(layout, "animations");
    // The controller's own defaults serve as fallbacks, so the layout need only name the
    // animations that differ.
    portal->idleClosedAnim = animations.value("idleClosed", portal->idleClosedAnim);
    portal->openAnim = animations.value("open", portal->openAnim);
    portal->idleOpenAnim = animations.value("idleOpen", portal->idleOpenAnim);
    portal->clickOpenAnim = animations.value("clickOpen", portal->clickOpenAnim);

    // The skeleton stands on the portal's foot; the body over it takes the drops.
    GameObject* figure = GameObject::Create("PortalSkeleton", &root.GetTransform());
    figure->GetTransform().SetLocalPosition(PrefabLayout::Vec3(layout, "skeletonPosition", {0.0f, 0.0f, 0.0f}));
    auto* skeleton = figure->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonDataAsset(layout.value("skeleton", std::string("skeletons/portal")));
    portal->skeletonAnimation = skeleton;

    // This name is what identifies a drop on the portal, so changing bodyName in the layout
    // changes what drop targets are matched against.
    GameObject* body = GameObject::Create(layout.value("bodyName", std::string("Portal")).c_str(), &root.GetTransform());
    body->GetTransform().SetLocalPosition(PrefabLayout::Vec3(layout, "bodyPosition", {0.0f, 1.4f, 0.0f}));
    auto* zone = body->AddComponent<engine::CapsuleCollider2D>();
    zone->SetSize(PrefabLayout::Vec(layout, "colliderSize", {1.6f, 2.4f}));
    zone->SetIsTrigger(true);
    // The link runs both ways: the body's component points to the controller on the root, and the
    // controller keeps the component below.
    body->AddComponent<Collideable>()->touchable = portal;
    portal->portal = body;
    portal->portalCollider = zone;
    portal->collideable = body->GetComponent<Collideable>();

    // Without a timer the portal is still built, but HasCooldownTimer then returns false.
    if (Timer* timer = TimerPrefab::Create(&root.GetTransform())) {
        timer->GetTransform().SetLocalPosition(PrefabLayout::Vec3(layout, "timerPosition", {0.0f, 3.1f, -0.1f}));
        timer->setParentOnAwake = false;
        portal->timer = timer;
        timer->Hide(false);
    }
    portal->adButton = SkipButton("PortalAdButton", root.GetTransform(), Part(layout, "adButton"));
    portal->coinsButton = SkipButton("PortalCoinsButton", root.GetTransform(), Part(layout, "coinsButton"));
    const nlohmann::json& price = Part(layout, "priceLabel");
    GameObject* label = GameObject::Create("PortalPrice", &portal->coinsButton->GetTransform());
    label->GetTransform().SetLocalPosition(PrefabLayout::Vec3(price, "position", {0.0f, 0.0f, -0.01f}));
    auto* words = label->AddComponent<engine::WorldText>();
    words->SetFontSize(PrefabLayout::Number(price, "fontSize", 0.24f));
    words->SetSize(PrefabLayout::Vec(price, "size", {0.7f, 0.4f}));
    words->SetAlignment(engine::TextAlign::Center, engine::TextVerticalAlign::Middle);
    // A colour that can't be parsed leaves the label in its default colour.
    if (auto color = engine::Color::FromHtml(price.value("color", std::string("#FFFFFF")))) words->SetColor(*color);
    portal->txtSkipTimePriceLabel = words;
}

}  // namespace

void Register() {
    // The check lets Register be called more than once; Build itself runs later, when the template
    // is needed.
    if (!engine::Prefabs::Has(NAME)) engine::Prefabs::Register(NAME, Build);
}

}  // namespace PortalPrefab
