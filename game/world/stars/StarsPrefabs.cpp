/*
 * Builds the star hunt's objects in code from the Stars layout, with fallback values here for many
 * of the settings. Register hands four builder functions to the prefab registry under fixed names;
 * each builder takes a root object, adds components and children to it and stores pointers to the
 * parts its controlling component needs. BuildStarHunt registers them first, then makes the
 * controller and gives it its spots and bar. Templates are looked up by name, so the strings here,
 * in the controllers and in the layout have to agree.
 */
#include "game/world/stars/StarsPrefabs.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/camera/CameraMovement.h"
#include "game/framework/input/CollectableStar.h"
#include "game/framework/input/Collideable.h"
#include "game/framework/popups/PopupsManager.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/world/creatures/MindBubble.h"
#include "game/world/stars/CollectableStarsController.h"
#include "game/world/stars/LockedEggController.h"
#include "game/world/stars/StarHintsPopupController.h"
#include "game/world/stars/StarsBar.h"

namespace StarsPrefabs {
namespace {

namespace ui = engine::ui;
using engine::GameObject;
using PrefabLayout::Part;

const nlohmann::json& Layout() {
    const nlohmann::json& layout = PrefabLayout::LoadOnce(LAYOUT);
    return layout;
}

engine::SpriteRenderer* Sprite(const char* name, engine::Transform& parent, const engine::PlaceholderLook& look,
                               engine::Vector3 at = {}) {
    GameObject* go = GameObject::Create(name, &parent);
    go->GetTransform().SetLocalPosition(at);
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->SetLook(look);
    return sprite;
}

// A short burst: grows and fades each time its object is switched on, then switches itself
// off again (or removes itself when it was made on its own).
class SparkleBurst : public engine::Behaviour {
public:
    // Both numbers are read when the object is switched on, so a change made during a burst counts
    // from the next one.
    float time = 0.6f;
    float scale = 2.0f;
    // Stays false for the egg's two bursts: the egg keeps plain pointers to them and switches them
    // on later, so they may switch off but must not be destroyed.
    bool destroyAtEnd = false;

    void OnEnable() override {
        engine::Transform& self = GetTransform();
        // Going back to 0.2 on each enable is what makes the burst repeatable, since the last run
        // left the object at its full scale.
        self.SetLocalScale({0.2f, 0.2f, 0.2f});
        engine::Ref<SparkleBurst> ref(this);
        engine::Tweens::Scale(self, scale, time).OnComplete([ref] {
            // The star or egg that carries the burst can be destroyed before the tween ends, so
            // the burst is checked first.
            if (!ref) return;
            if (ref->destroyAtEnd) {
                engine::Object::Destroy(&ref->GetGameObject());
            } else {
                ref->GetGameObject().SetActive(false);
            }
        });
    }
};

void BuildSparkle(GameObject& root) {
    const nlohmann::json& sparkle = Part(Layout(), "sparkle");
    root.AddComponent<engine::SpriteRenderer>()->SetLook(PrefabLayout::Look(sparkle, "look"));
    auto* burst = root.AddComponent<SparkleBurst>();
    burst->time = PrefabLayout::Number(sparkle, "time", 0.6f);
    burst->scale = PrefabLayout::Number(sparkle, "scale", 2.0f);
    // A sparkle has no owner here that would switch it on again, so it removes itself instead of
    // staying behind inactive.
    burst->destroyAtEnd = true;
}

void BuildStar(GameObject& root) {
    const nlohmann::json& part = Part(Layout(), "star");
    auto* star = root.AddComponent<CollectableStar>();
    // The z offsets separate the layers: glow at 0.02, trail at 0.01 and the star's own sprite at
    // 0 on the root.
    star->glow = Sprite("Glow", root.GetTransform(), PrefabLayout::Look(part, "glow"), {0.0f, 0.0f, 0.02f});
    root.AddComponent<engine::SpriteRenderer>()->SetLook(PrefabLayout::Look(part, "look"));
    star->trail = &Sprite("Trail", root.GetTransform(), PrefabLayout::Look(part, "trail"), {0.0f, -0.4f, 0.01f})->GetGameObject();
    star->trail->SetActive(false);
    // The fallback is the name Register gives to BuildSparkle; renaming that template means
    // changing it here too.
    star->fxPrefab = part.value("fx", std::string("StarSparkle"));
    auto* area = root.AddComponent<engine::BoxCollider2D>();
    area->SetSize(PrefabLayout::Vec(part, "colliderSize", {1.0f, 1.0f}));
    // A trigger reports overlaps without pushing other bodies, so the star can be touched but
    // never blocks anything.
    area->SetIsTrigger(true);
    root.AddComponent<Collideable>()->touchable = star;
}

engine::GameObject* Burst(const char* name, engine::Transform& parent, const nlohmann::json& part) {
    engine::SpriteRenderer* sprite = Sprite(name, parent, PrefabLayout::Look(part, "fx"), {0.0f, 0.6f, -0.05f});
    // The object is switched off before the component is added, so the burst does not play while
    // the egg is being built; ShowAppearEffects and ShowSpawnStarsEffects switch it on.
    sprite->GetGameObject().SetActive(false);
    sprite->GetGameObject().AddComponent<SparkleBurst>();
    return &sprite->GetGameObject();
}

void BuildLockedEgg(GameObject& root) {
    const nlohmann::json& part = Part(Layout(), "lockedEgg");
    auto* egg = root.AddComponent<LockedEggController>();
    // An unknown kind name in the layout leaves the controller's own default in place.
    if (auto kind = ParseEnum<BabyTypes>(part.value("kind", std::string("dream")))) egg->animalType = *kind;
    GameObject* look = GameObject::Create("Egg", &root.GetTransform());
    egg->skeletonAnimation = look->AddComponent<engine::SkeletonAnimation>();
    egg->skeletonAnimation->SetSkeletonDataAsset(part.value("skeleton", std::string("skeletons/creature_egg")));
    // One look serves both the lock on the egg and the picture in the bubble; SetLockIcon later
    // replaces the two together in the same way.
    const engine::PlaceholderLook lock = PrefabLayout::Look(part, "lock");
    egg->lockIcon = Sprite("Lock", root.GetTransform(), lock, PrefabLayout::Vec3(part, "lockPosition", {0.0f, 0.55f, -0.05f}));

    const nlohmann::json& label = Part(part, "label");
    GameObject* text = GameObject::Create("StarsLabel", &root.GetTransform());
    text->GetTransform().SetLocalPosition(PrefabLayout::Vec3(label, "position", {0.0f, 1.75f, -0.1f}));
    auto* words = text->AddComponent<engine::WorldText>();
    words->SetFontSize(PrefabLayout::Number(label, "fontSize", 0.45f));
    words->SetSize(PrefabLayout::Vec(label, "size", {1.2f, 0.6f}));
    words->SetAlignment(engine::TextAlign::Center, engine::TextVerticalAlign::Middle);
    if (auto color = engine::Color::FromHtml(label.value("color", std::string("#000000")))) words->SetColor(*color);
    egg->starsLabel = words;

    const nlohmann::json& bubblePart = Part(part, "bubble");
    GameObject* bubbleObject = GameObject::Create("LockedEggBubble", &root.GetTransform());
    bubbleObject->GetTransform().SetLocalPosition(PrefabLayout::Vec3(bubblePart, "position", {0.0f, 2.7f, -0.1f}));
    bubbleObject->AddComponent<engine::SpriteRenderer>()->SetLook(PrefabLayout::Look(bubblePart, "back"));
    auto* bubble = bubbleObject->AddComponent<MindBubble>();
    auto* bubbleArea = bubbleObject->AddComponent<engine::BoxCollider2D>();
    bubbleArea->SetSize({0.9f, 0.75f});
    // The bubble has its own collider and touch target, apart from the egg's.
    // LockedEggController::Start then names the egg as the bubble's parent touchable.
    bubbleObject->AddComponent<Collideable>()->touchable = bubble;
    GameObject* icon = GameObject::Create("Icon", &bubbleObject->GetTransform());
    icon->GetTransform().SetLocalPosition({0.0f, 0.0f, -0.01f});
    bubble->iconPlaceholder = icon->AddComponent<engine::SpriteRenderer>();
    bubble->boxCollider2D = bubbleArea;
    // The list gets its first entry here, the one SetLockIcon overwrites.
    bubble->icons = {lock};
    bubble->maxScale = 1.0f;
    bubble->ignoreSpriteSize = true;
    egg->mindBubble = bubble;

    // Both bursts take their look from the same "fx" entry and sit at the same place; they differ
    // in the moment the egg switches them on.
    egg->appearFx = Burst("AppearFx", root.GetTransform(), part);
    egg->spawnStarsFx = Burst("SpawnStarsFx", root.GetTransform(), part);
    auto* circle = root.AddComponent<engine::CircleCollider2D>();
    // With the fallback values the circle spans y from -0.15 to 1.35, which leaves the label at
    // 1.75 and the bubble at 2.7 outside it. Moving one of them down can make the touch areas of
    // egg and bubble overlap.
    circle->SetRadius(PrefabLayout::Number(part, "colliderRadius", 0.75f));
    circle->SetOffset(PrefabLayout::Vec(part, "colliderOffset", {0.0f, 0.6f}));
    root.AddComponent<Collideable>()->touchable = egg;
}

ui::Button* Button(const char* name, engine::Transform& parent, const nlohmann::json& part) {
    return PrefabLayout::UiPart(name, parent, part, true)->AddComponent<ui::Button>();
}

void BuildHintsPopup(GameObject& root) {
    const nlohmann::json& part = Part(Layout(), "hintsPopup");
    ui::RectOf(root).SetSizeDelta(PrefabLayout::Vec(part, "size", {440, 420}));
    root.AddComponent<ui::Image>()->SetLook(PrefabLayout::Look(part, "look"));
    auto* popup = root.AddComponent<StarHintsPopupController>();
    popup->popupType = Popups::StarHints;
    PrefabLayout::UiPart("StarHintsTitle", root.GetTransform(), Part(part, "title"));
    popup->mapHintsButton = Button("StarHintsMapButton", root.GetTransform(), Part(part, "mapButton"));
    // Each play mark is a child of its button and both are shaped by the one "playMark" entry.
    // They are separate objects so that the popup can hide the mark while the disabled button
    // stays visible.
    popup->mapHintsPlayButton =
        PrefabLayout::UiPart("MapPlay", popup->mapHintsButton->GetTransform(), Part(part, "playMark"))->GetComponent<ui::Image>();
    popup->miniGameHintsButton = Button("StarHintsGamesButton", root.GetTransform(), Part(part, "miniGamesButton"));
    popup->minigamePlayButton = PrefabLayout::UiPart("GamesPlay", popup->miniGameHintsButton->GetTransform(),
                                                     Part(part, "playMark"))->GetComponent<ui::Image>();
    engine::Ref<StarHintsPopupController> owner(popup);
    // The close button needs no field in the controller, because its whole task is in this
    // handler. The Ref keeps a late click from reaching a popup that is already gone.
    Button("StarHintsClose", root.GetTransform(), Part(part, "closeButton"))->onClick += [owner] {
        if (owner) owner->Close();
    };
}

}  // namespace

StarsBar* BuildStarsBar(engine::Transform& canvas, const nlohmann::json& part) {
    GameObject* root = ui::CreateUiObject("StarsBar", &canvas);
    ui::RectTransform& rect = ui::RectOf(*root);
    const engine::Vector2 anchor = PrefabLayout::Vec(part, "anchor", {0, 1});
    // Equal minimum and maximum anchors pin the bar to one point of the canvas, so it keeps the
    // size set below instead of stretching with the screen.
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(PrefabLayout::Vec(part, "size", {220, 96}));
    rect.SetAnchoredPosition(PrefabLayout::Vec(part, "position", {130, -170}));
    auto* background = root->AddComponent<ui::Image>();
    background->SetLook(PrefabLayout::Look(part, "look"));
    auto* bar = root->AddComponent<StarsBar>();
    // The flashing image sits on the same object as the StarsBar, so the scale tweens of Flash and
    // ChangeStars act on one transform, and ChangeStars also ends the scaling of a flash.
    bar->starsBar = background;
    bar->SetButton(root->AddComponent<ui::Button>());
    bar->barIcon = PrefabLayout::UiPart("StarsBarIcon", root->GetTransform(), Part(part, "icon"))->GetComponent<ui::Image>();
    bar->starCountText = PrefabLayout::UiPart("StarsBarText", root->GetTransform(), Part(part, "text"))->GetComponent<ui::Text>();
    if (auto color = engine::Color::FromHtml(part.value("flashColor", std::string("#FFFFFF")))) bar->flashColor = *color;
    // The bar waits switched off; StarsBar::Show sets its scale to zero and then activates it.
    root->SetActive(false);
    return bar;
}

// The checks make repeated calls harmless, which is needed because both BuildStarHunt and
// LockedEggController::RegisterPrefab come here. A template already registered under one of these
// names is kept.
void Register() {
    if (!engine::Prefabs::Has("StarSparkle")) engine::Prefabs::Register("StarSparkle", BuildSparkle);
    if (!engine::Prefabs::Has("CollectableStar")) engine::Prefabs::Register("CollectableStar", BuildStar);
    if (!engine::Prefabs::Has("LockedEgg")) engine::Prefabs::Register("LockedEgg", BuildLockedEgg);
    if (!engine::Prefabs::Has("StarHintsPopup")) engine::Prefabs::Register("StarHintsPopup", BuildHintsPopup);
}

CollectableStarsController* BuildStarHunt(engine::Transform& canvas, engine::Camera* camera, CameraMovement* cameraMovement,
                                          PopupsManager* popups) {
    Register();
    const nlohmann::json& layout = Layout();
    GameObject* root = GameObject::Create("CollectableStars");
    auto* stars = root->AddComponent<CollectableStarsController>();
    int i = 0;
    // The order of this list matters: a star's id is the index of its spot, and ids are saved.
    // Reordering or removing entries would make a saved id point to another place. A layout
    // without the list gives a hunt with no spots.
    for (const auto& at : layout.value("spots", nlohmann::json::array())) {
        // The spots are made without a parent, so switching the controller's object off does not
        // switch them off, and their positions are set in world space.
        GameObject* spot = GameObject::Create(("StarSpot" + std::to_string(i++)).c_str());
        // Vec3 reads a named member, so the bare array is wrapped first: [1, 2, 0] becomes {"p":
        // [1, 2, 0]}.
        spot->GetTransform().SetPosition(PrefabLayout::Vec3(nlohmann::json{{"p", at}}, "p"));
        stars->starSpots.push_back(&spot->GetTransform());
    }
    stars->starsBar = BuildStarsBar(canvas, Part(layout, "bar"));
    stars->mainCamera = camera;
    stars->cameraMovement = cameraMovement;
    stars->popupManager = popups;
    stars->blackStarIcon = PrefabLayout::Look(layout, "blackStarIcon");
    // Switched off last, once the references above are filled in; the hunt then waits for
    // EnableController.
    root->SetActive(false);
    return stars;
}

}  // namespace StarsPrefabs
