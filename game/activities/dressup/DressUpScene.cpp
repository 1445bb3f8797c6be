/*
 * Builds the dress-up scene in code from a JSON layout: the creature with its reactions and
 * effects, the hanger, the clothes panel with its three lists, the buttons, the coins bar and the
 * fade. BuildDressUp creates the controller first and then hands it a pointer to each part as that
 * part is made, so later steps can read what earlier ones stored, such as the creature's skeleton.
 * Sizes, positions and looks come from the layout, mostly with defaults written here. The list
 * cells are not built directly: each list gets a function that makes one cell when asked.
 */
#include "game/activities/dressup/DressUpScene.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/activities/dressup/ClothesPanelController.h"
#include "game/activities/dressup/DefaultClothesDisplay.h"
#include "game/activities/dressup/DressUpController.h"
#include "game/activities/dressup/DressUpReactions.h"
#include "game/appearance/clothes/AnimalClothesManager.h"
#include "game/appearance/clothes/ClothSkinsManager.h"
#include "game/appearance/makeup/AnimalMakeUpsManager.h"
#include "game/appearance/makeup/MakeUpSkinsManager.h"
#include "game/framework/Scenes.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/input/Collideable.h"
#include "game/framework/input/TouchableEvent.h"
#include "game/framework/pooling/ParticlesController.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/framework/view/GlitterParticleController.h"
#include "game/world/minigame/MinigameScreen.h"
#include "game/framework/loading/LastingServices.h"
#include "game/world/badges/NotificationController.h"
#include "game/world/creatures/AnimalAnimationsList.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/framework/data/RewardsData.h"

namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vector2;
using json = nlohmann::json;
using PrefabLayout::Number;
using PrefabLayout::Part;
using PrefabLayout::Vec;

// LAYOUT is the one path that is fixed. The layout can name other files for the animations, the
// categories and the remove entry; ANIMATIONS is the fallback for the first of these.
constexpr const char* LAYOUT = "data/dressup/DressUpScene";
constexpr const char* ANIMATIONS = "data/appearance/DressUpAnimationsData";

// A UI child placed by a part: its "anchor", "position", "size" and "look".
GameObject* Child(const std::string& name, engine::Transform& parent, const json& part, bool raycast = false) {
    return MinigameScreen::Anchored(name, parent, part, raycast);
}

// A badge: a small marker, hidden until its key is pending.
NotificationController* Badge(engine::Transform& parent, const json& part) {
    GameObject* badge = Child("Badge", parent, part);
    auto* controller = badge->AddComponent<NotificationController>();
    // The badge starts inactive but its controller is returned, so the cell that owns it can still
    // reach it while it is hidden.
    badge->SetActive(false);
    return controller;
}

// A text label stretched over its parent.
ui::Text* Label(GameObject& parent, const json& part) {
    GameObject* text = ui::CreateUiObject("Price", &parent.GetTransform());
    ui::RectOf(*text).Stretch();
    auto* label = text->AddComponent<ui::Text>();
    label->SetFontSize(Number(part, "fontSize", 22.0f));
    label->SetBold(true);
    label->SetAlignment(engine::TextAlign::Center, engine::TextVerticalAlign::Middle);
    // There are two fallbacks: value() covers a missing "color" key, and value_or covers a string
    // that cannot be read as a colour. Both end in white.
    label->SetColor(engine::Color::FromHtml(part.value("color", "#FFFFFF")).value_or(engine::Color::White()));
    return label;
}

ui::Button* ButtonOn(GameObject& object) { return object.AddComponent<ui::Button>(); }

// --- list cells ----------------------------------------------------------------------------------

GameObject* TypeCell(engine::Transform& content, const json& part) {
    // The picture, the button and ClothTypeButton sit on the cell object itself, unlike the item
    // and set cells, which put their button on an inner body.
    GameObject* cell = ui::CreateUiObject("ClothType", &content);
    ui::RectOf(*cell).SetSizeDelta(Vec(part, "size", {110, 110}));
    auto* image = cell->AddComponent<ui::Image>();
    image->SetLook(PrefabLayout::Look(part, "look"));
    auto* button = cell->AddComponent<ClothTypeButton>();
    button->buttonImage = image;
    button->button = ButtonOn(*cell);
    // The open category keeps its colours and wears a frame, instead of the pale tint of
    // a button that does not answer.
    ui::ColorBlock colours = button->button->Colors();
    // Colors() is changed in a local copy and handed back with SetColors, so the button's other
    // state colours stay as they were.
    colours.disabledColor = engine::Color::White();
    button->button->SetColors(colours);
    GameObject* mark = ui::CreateUiObject("OpenMark", &cell->GetTransform());
    ui::RectOf(*mark).Stretch();
    auto* frame = mark->AddComponent<ui::Image>();
    frame->SetLook(PrefabLayout::Look(part, "selected"));
    // The frame is stretched over the whole cell, so as a raycast target it would take the taps
    // meant for the button beneath it.
    frame->SetRaycastTarget(false);
    mark->SetActive(false);
    button->openMark = mark;
    button->notification = Badge(cell->GetTransform(), Part(part, "badge"));
    return cell;
}

// Makes one empty item cell; nothing here depends on a particular item. The outer object has the
// fixed size the list lays out, while the inner "Content" body holds the button and the visuals.
// ClothButton sits on the outer object and keeps pointers to the parts it has to fill in or
// switch.
GameObject* ItemCell(engine::Transform& content, const json& part) {
    GameObject* cell = ui::CreateUiObject("Cloth", &content);
    ui::RectOf(*cell).SetSizeDelta(Vec(part, "size", {150, 130}));
    GameObject* body = Child("Content", cell->GetTransform(), Part(part, "body"), true);
    auto* button = cell->AddComponent<ClothButton>();
    button->contentParentTransform = &body->GetTransform();
    button->button = ButtonOn(*body);
    GameObject* icon = ui::CreateUiObject("Icon", &body->GetTransform());
    // Equal minimum and maximum anchors pin the icon to the middle of the body, so it keeps a size
    // of its own instead of stretching with its parent.
    ui::RectOf(*icon).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    button->clothingImage = icon->AddComponent<ui::Image>();
    button->btnBuy = Child("Buy", body->GetTransform(), Part(part, "price"), true);
    // The price tag gets a Button of its own, separate from the body's. The cell stores the tag's
    // object, so code that needs this button has to fetch the component from btnBuy. The ad tag
    // below works the same way.
    ButtonOn(*button->btnBuy);
    // One "price" part serves twice: it places the tag, and it gives the label its font size and
    // colour.
    button->txtBuyPrice = Label(*button->btnBuy, Part(part, "price"));
    button->btnAd = Child("Ad", body->GetTransform(), Part(part, "ad"), true);
    ButtonOn(*button->btnAd);
    button->LockIcon = Child("Lock", body->GetTransform(), Part(part, "lock"));
    button->notification = Badge(body->GetTransform(), Part(part, "badge"));
    // A fresh cell shows no price, ad or lock until it is given an item.
    button->btnBuy->SetActive(false);
    button->btnAd->SetActive(false);
    button->LockIcon->SetActive(false);
    return cell;
}

// Follows the pattern of ItemCell, with a border added and without the ad tag and the lock. The
// price tag is stored as coinsButton and starts hidden, while the border is left active.
GameObject* SetCell(engine::Transform& content, const json& part) {
    GameObject* cell = ui::CreateUiObject("ClothSet", &content);
    ui::RectOf(*cell).SetSizeDelta(Vec(part, "size", {150, 150}));
    GameObject* body = Child("Content", cell->GetTransform(), Part(part, "body"), true);
    auto* button = cell->AddComponent<ClothSetButton>();
    button->contentParentTransform = &body->GetTransform();
    button->button = ButtonOn(*body);
    button->border = Child("Border", body->GetTransform(), Part(part, "border"));
    GameObject* icon = ui::CreateUiObject("Icon", &body->GetTransform());
    ui::RectOf(*icon).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    button->image = icon->AddComponent<ui::Image>();
    button->coinsButton = Child("Coins", body->GetTransform(), Part(part, "price"), true);
    ButtonOn(*button->coinsButton);
    button->priceText = Label(*button->coinsButton, Part(part, "price"));
    button->notification = Badge(body->GetTransform(), Part(part, "badge"));
    button->coinsButton->SetActive(false);
    return cell;
}

// A vertical list: a masked view with a scroll rect, its content, the recycling list view
// and the arrow buttons above and below it.
template <typename List>
List* BuildList(const std::string& name, engine::Transform& parent, const json& part,
                std::function<GameObject*(engine::Transform&)> cell) {
    // The mask, the scroll rect, the recycling view and the list component share this one object.
    // List can be any component that has content, scroll, scrollSpeed and SetArrows; the three
    // scroll classes of the panel are used with it.
    GameObject* view = Child(name, parent, part, true);
    view->AddComponent<ui::RectMask2D>();
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ui::MovementType::Clamped);
    GameObject* contentObject = ui::CreateUiObject(name + "Content", &view->GetTransform());
    ui::RectTransform& content = ui::RectOf(*contentObject);
    // The content spans the full width of the view and hangs from its top edge. With the pivot
    // also at the top, added height extends downwards and the first row stays where it is.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    scroll->SetContent(&content);
    auto* recycling = view->AddComponent<ui::RecyclingListView>();
    recycling->minimumCellCount = static_cast<int>(Number(part, "cells", 6));
    // createCell is kept and called later, so whatever the function captures must stay valid after
    // BuildDressUp has returned.
    recycling->createCell = std::move(cell);
    auto* list = view->AddComponent<List>();
    list->content = &content;
    list->scroll = recycling;
    list->scrollSpeed = Number(part, "scrollSpeed", 0.6f);
    const auto arrow = [&](const char* key, const char* suffix) {
        // The arrows become children of the list's parent, not of the view, because the view's
        // mask would clip anything outside its rectangle. Their names join the list's name and the
        // suffix, as in "ClothTypesNext".
        return Child(name + suffix, parent, Part(part, key), true)->AddComponent<HoldButton>();
    };
    HoldButton* previous = arrow("previous", "Previous");
    // SetArrows takes the next arrow first and the previous one second. Both are HoldButton
    // pointers, so the compiler would not notice a swap.
    list->SetArrows(arrow("next", "Next"), previous);
    return list;
}

// Makes one effect object per layout entry, as a child of the creature so that it moves along with
// it. An entry whose type is missing or unknown is logged and skipped, and the others are still
// built.
DressUpParticlesController* BuildParticles(GameObject& creature, const json& part) {
    auto* particles = creature.AddComponent<DressUpParticlesController>();
    for (const json& entry : part.value("effects", json::array())) {
        const auto type = ParseEnum<ClothType>(entry.value("type", std::string()));
        if (!type) {
            engine::Log::Error("DressUp: a particle effect without a cloth type is left out");
            continue;
        }
        GameObject* effect = GameObject::Create("Particles" + EnumName(*type), &creature.GetTransform());
        effect->GetTransform().SetLocalPosition(PrefabLayout::Vec3(entry, "offset", {0, 1, -0.1f}));
        auto* system = effect->AddComponent<engine::ParticleSystem>();
        auto& main = system->Main();
        // Without looping and without playing on wake, an effect is a single burst for each Play.
        // At the default values, 40 particles a second for 0.6 seconds make about 24 stars.
        main.loop = false;
        main.duration = Number(entry, "duration", 0.6f);
        main.playOnAwake = false;
        main.startLifetime = Number(entry, "lifetime", 0.6f);
        main.startSpeed = Number(entry, "speed", 2.0f);
        main.startSize = Number(entry, "size", 0.15f);
        const auto colour = engine::Color::FromHtml(entry.value("color", "#FFF59D")).value_or(engine::Color::White());
        main.startColor = colour;
        system->Emission().rateOverTime = Number(entry, "rate", 40.0f);
        system->Shape().radius = Number(entry, "radius", 0.4f);
        system->ParticleLook().shape = engine::Shape::Star;
        system->ParticleLook().color = colour;
        system->ParticleLook().size = {1.0f, 1.0f};
        auto* controller = effect->AddComponent<ParticlesController>();
        controller->particles.push_back(system);
        effect->SetActive(false);
        // The braces fill the struct by position, so the values must keep the order of its fields:
        // name, controller, type. If the layout lists a type twice, both effects are built, but
        // the controller's map uses the first.
        particles->controllers.push_back({EnumName(*type), controller, *type});
    }
    return particles;
}

}  // namespace

// The scene is registered under the name of its enum value, so renaming Scenes::DressUp also
// changes the name the scene is found by. Registering stores the builder; nothing is built yet.
void RegisterDressUpScene() { engine::SceneManager::RegisterScene(EnumName(Scenes::DressUp), BuildDressUp); }

// Builds the whole scene in one pass. The order matters where a step reads a pointer that an
// earlier one stored: the controller comes before the parts hung on it, and the creature's
// skeleton before the reactions and the glitter.
void BuildDressUp(engine::Scene&) {
    // The coins bar further down is looked up among the registered prefabs, so registration has to
    // come first.
    RegisterFrameworkPrefabs();
    AddLastingServices();
    // A local object: it stays in force until the function returns and so spans everything built
    // below.
    engine::BuildScope scope;
    const json layout = PrefabLayout::Load(LAYOUT);
    engine::Camera* camera = MinigameScreen::SceneCamera(Part(layout, "camera"), 5.0f);
    (void)camera;
    if (layout.contains("background")) {
        GameObject* background = GameObject::Create("Background");
        background->GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
        auto* sprite = background->AddComponent<engine::SpriteRenderer>();
        sprite->SetLook(PrefabLayout::Look(layout, "background"));
        // Far below the hanger's sprites, which use the orders 0 to 3.
        sprite->SetSortingOrder(-20);
    }

    GameObject* controllerObject = GameObject::Create("DressUpController");
    auto* controller = controllerObject->AddComponent<DressUpController>();
    controller->dressupSceneId = layout.value("dressupSceneId", std::string("RegularDressup"));
    // Without rewards data the first-visit bonus is zero coins.
    controller->firstDressUpBonusCoins = RewardsData::Instance() ? RewardsData::Instance()->firstDressUpCoins() : 0;
    // The skin managers are added before the clothes and make-up managers because each of those is
    // given a pointer to its own one.
    controller->clothSkins = controllerObject->AddComponent<ClothSkinsManager>();
    controller->makeUpSkins = controllerObject->AddComponent<MakeUpSkinsManager>();
    controller->animalClothesManager = controllerObject->AddComponent<AnimalClothesManager>();
    controller->animalClothesManager->skinsManager = controller->clothSkins;
    controller->makeUpSkinsManager = controllerObject->AddComponent<AnimalMakeUpsManager>();
    controller->makeUpSkinsManager->skinsManager = controller->makeUpSkins;
    controller->animalAnimations = controllerObject->AddComponent<AnimalAnimationsList>();
    controller->animalAnimations->animationsData = AnimalAnimationsData::Load(AnimalBehaviour::ANIMATIONS_DATA_PATH);

    // The creature: large in the middle, a tap plays its last reaction again.
    const json& creaturePart = Part(layout, "creature");
    GameObject* creature = GameObject::Create("DressUpAnimal");
    creature->GetTransform().SetPosition(PrefabLayout::Vec3(creaturePart, "position", {-1.0f, -2.0f, 0.0f}));
    controller->animal = MinigameScreen::CreatureSkeleton(*creature, Number(creaturePart, "scale", 1.0f));
    auto* tapArea = creature->AddComponent<engine::BoxCollider2D>();
    // Box size and offset work together: a height of 3.0 centred 1.5 above the origin covers 0 to
    // 3 in the creature's own space, so the area starts at its origin and reaches up. If tapSize
    // changes in the layout, tapOffset has to follow to keep the lower edge there.
    tapArea->SetSize(Vec(creaturePart, "tapSize", {2.4f, 3.0f}));
    tapArea->SetOffset(Vec(creaturePart, "tapOffset", {0.0f, 1.5f}));
    auto* creatureTouch = creature->AddComponent<TouchableEvent>();
    creature->AddComponent<Collideable>()->touchable = creatureTouch;
    // The touch handler captures a Ref and checks it on each tap. A raw pointer would dangle if
    // the controller were destroyed before the creature.
    engine::Ref<DressUpController> ref(controller);
    creatureTouch->TouchStartEvent += [ref] {
        if (DressUpController* c = ref.Get()) c->OnAnimalTap();
    };
    auto* reactions = creature->AddComponent<DressUpAnimationsController>();
    if (auto data = DressUpAnimationsData::Load(layout.value("animations", std::string(ANIMATIONS)))) {
        // The reactions get their own shared copy of the data. If loading fails, animationsData
        // stays null: the idle picker then returns an empty name, no chain starts, and each
        // reaction request logs an error instead of playing.
        reactions->animationsData = std::make_shared<const DressUpAnimationsData>(*data);
    } else {
        engine::Log::Error("DressUp: no dress-up animations data");
    }
    reactions->animal = controller->animal;
    for (const json& clip : layout.value("approveSounds", json::array())) {
        if (clip.is_string()) {
            // An entry that is not a string, or a clip that does not load, is passed over without
            // a message. With an empty list the reactions play silently.
            if (auto loaded = engine::AudioClip::Load(clip.get<std::string>())) reactions->approveSounds.push_back(loaded);
        }
    }
    controller->dressUpAnimationsController = reactions;
    controller->particlesController = BuildParticles(*creature, Part(layout, "particles"));
    GameObject* glitter = GameObject::Create("Glitter", &creature->GetTransform());
    // The object has no particle system at this point and starts inactive; the glitter controller
    // receives it through particleGO.
    glitter->SetActive(false);
    auto* glitterController = creature->AddComponent<GlitterParticleController>();
    glitterController->skeletonRenderer = controller->animal;
    glitterController->attachmentToCheck = GlitterParticleController::CREATURE_FACE_SLOT;
    glitterController->particleGO = glitter;
    controller->glitterParticleController = glitterController;

    // The hanger with the kind's own costume.
    const json& hangerPart = Part(layout, "hanger");
    GameObject* hangerObject = GameObject::Create("Hanger");
    hangerObject->GetTransform().SetPosition(PrefabLayout::Vec3(hangerPart, "position", {-3.2f, 0.0f, 0.0f}));
    auto* hanger = hangerObject->AddComponent<DefaultClothesDisplay>();
    // The component's current value is passed as the default, so a key missing from the layout
    // leaves the hanger's own setting in place.
    hanger->shownYPos = Number(hangerPart, "shownYPos", hanger->shownYPos);
    hanger->hiddenYPos = Number(hangerPart, "hiddenYPos", hanger->hiddenYPos);
    hanger->animTime = Number(hangerPart, "animTime", hanger->animTime);
    hanger->timeToSwing = Number(hangerPart, "timeToSwing", hanger->timeToSwing);
    hanger->maxIdleAngle = Number(hangerPart, "maxIdleAngle", hanger->maxIdleAngle);
    // Builds one hanger sprite from two layout keys: the look under the key itself and the place
    // under the key plus "Offset", so "hook" also reads "hookOffset". The order decides the
    // layering: glow and shadow at 0, the hook at 1, the back picture at 2 and the front at 3.
    const auto sprite = [&](const char* name, const char* key, int order) {
        GameObject* object = GameObject::Create(name, &hangerObject->GetTransform());
        object->GetTransform().SetLocalPosition(PrefabLayout::Vec3(hangerPart, (std::string(key) + "Offset").c_str()));
        auto* renderer = object->AddComponent<engine::SpriteRenderer>();
        renderer->SetLook(PrefabLayout::Look(hangerPart, key));
        renderer->SetSortingOrder(order);
        return object;
    };
    sprite("Hook", "hook", 1);
    hanger->selectionGlow = sprite("Glow", "glow", 0);
    hanger->shadow = sprite("Shadow", "shadow", 0);
    // Back and front read the same "picture" part, so they share one look and one offset and
    // differ in sorting order. Both stay hidden below until the hanger has a costume to show.
    GameObject* back = sprite("Back", "picture", 2);
    GameObject* front = sprite("Front", "picture", 3);
    hanger->back = back->GetComponent<engine::SpriteRenderer>();
    hanger->front = front->GetComponent<engine::SpriteRenderer>();
    back->SetActive(false);
    front->SetActive(false);
    auto* hangerArea = hangerObject->AddComponent<engine::BoxCollider2D>();
    hangerArea->SetSize(Vec(hangerPart, "tapSize", {1.6f, 2.2f}));
    // The hanger hangs down from its origin, so the offset is negative: a height of 2.2 centred at
    // -1.0 covers -2.1 to 0.1.
    hangerArea->SetOffset(Vec(hangerPart, "tapOffset", {0.0f, -1.0f}));
    auto* hangerTouch = hangerObject->AddComponent<TouchableEvent>();
    hangerObject->AddComponent<Collideable>()->touchable = hangerTouch;
    engine::Ref<DefaultClothesDisplay> hangerRef(hanger);
    hangerTouch->TouchStartEvent += [hangerRef] {
        if (DefaultClothesDisplay* h = hangerRef.Get()) h->Clicked();
    };
    controller->defaultClothesDisplay = hanger;

    // The screen: panel, buttons, coins bar and the fade over everything.
    const json& uiPart = Part(layout, "ui");
    GameObject* canvasObject = ui::CreateUiObject("DressUpUI");
    canvasObject->AddComponent<ui::Canvas>()->SetSortingOrder(5);
    canvasObject->AddComponent<ui::GraphicRaycaster>();
    engine::Transform& canvas = canvasObject->GetTransform();

    const json& panelPart = Part(uiPart, "panel");
    GameObject* panelObject = Child("ClothesPanel", canvas, panelPart);
    auto* panel = panelObject->AddComponent<ClothesPanelController>();
    // Panel and controller point at each other: the panel passes choices on to the controller, and
    // the controller tells the panel what to load.
    panel->dressUpController = controller;
    controller->clothesPanel = panel;
    const json& typeCell = Part(panelPart, "typeCell");
    const json& itemCell = Part(panelPart, "itemCell");
    const json& setCell = Part(panelPart, "setCell");
    // The lambda captures typeCell by value. Although typeCell is a reference, this copies the
    // JSON into the lambda, which is needed because layout is gone once this function returns and
    // cells may be made later. The item and set lists do the same.
    auto* types = BuildList<ClothTypeScroll>("ClothTypes", panelObject->GetTransform(), Part(panelPart, "types"),
                                             [typeCell](engine::Transform& c) { return TypeCell(c, typeCell); });
    types->controller = panel;
    // The list's row height has its own key, "height", while TypeCell sizes the cell from "size".
    // Changing one in the layout does not change the other.
    types->buttonHeight = Number(typeCell, "height", types->buttonHeight);
    // Inside this if and its else, json names the loaded document and hides the json type alias.
    if (auto json = engine::Resources::LoadJson(layout.value("categories", std::string("data/dressup/ClothTypeButtons")))) {
        types->buttonDataHolder = std::make_shared<const ClothTypeButtonDataHolder>(
            ClothTypeButtonDataHolder::FromJson(*json, "data/dressup/ClothTypeButtons"));
    } else {
        engine::Log::Error("DressUp: no clothing categories");
        // An empty holder instead of a null pointer: the list then has no categories but can still
        // read its data.
        types->buttonDataHolder = std::make_shared<const ClothTypeButtonDataHolder>();
    }
    std::shared_ptr<const ClothData> removeEntry;
    const std::string removePath = layout.value("removeEntry", std::string("data/dressup/RemoveEntry"));
    if (auto asset = engine::Resources::LoadTextAsset(removePath)) removeEntry = ClothData::Read(*asset);
    // One check covers both failures, a missing asset and one that cannot be read. The lists are
    // still built, with a null remove entry.
    if (!removeEntry) engine::Log::Error("DressUp: no remove entry at '" + removePath + "'");
    auto* items = BuildList<ClothItemScroll>("ClothItems", panelObject->GetTransform(), Part(panelPart, "items"),
                                             [itemCell](engine::Transform& c) { return ItemCell(c, itemCell); });
    items->controller = panel;
    items->removeButtonData = removeEntry;
    // The sets are laid out from the same "items" part as the item list, so both lists and their
    // arrows take up the same place on the screen. Moving that part in the layout moves both.
    auto* sets = BuildList<ClothSetScroll>("ClothSets", panelObject->GetTransform(), Part(panelPart, "items"),
                                           [setCell](engine::Transform& c) { return SetCell(c, setCell); });
    sets->controller = panel;
    // The same shared entry as in the item list, so both lists offer the identical remove choice.
    sets->removeButtonData = removeEntry;
    panel->clothTypesScroll = types;
    panel->clothesScroll = items;
    panel->clothSetScroll = sets;

    GameObject* home = Child("HomeButton", canvas, Part(uiPart, "home"), true);
    controller->btnHome = ButtonOn(*home);
    GameObject* removeAll = Child("RemoveAllButton", canvas, Part(uiPart, "removeAll"), true);
    controller->btnRemoveAllClothes = ButtonOn(*removeAll);
    // The group holds the panel and the home button. The remove-all button and the coins bar are
    // left out and are reached through pointers of their own.
    controller->uiObjects = {panelObject, home};
    // The bar is optional: if its prefab is not registered, coinsBar stays null, and code using it
    // must allow for that.
    if (GameObject* bar = engine::Prefabs::Has("CoinsBar") ? engine::Prefabs::Instantiate("CoinsBar", &canvas) : nullptr) {
        const json& barPart = Part(uiPart, "coinsBar");
        const Vector2 anchor = Vec(barPart, "anchor", {0.0f, 1.0f});
        // The same point for both anchors fixes the bar to one spot of the canvas. By default this
        // is the top left corner, with the bar placed 120 to the right and 50 down.
        ui::RectOf(*bar).SetAnchors(anchor, anchor);
        ui::RectOf(*bar).SetAnchoredPosition(Vec(barPart, "position", {120.0f, -50.0f}));
        controller->coinsBar = bar->GetComponent<CoinsBar>();
    }
    // Created last, so that it lies over the canvas children made before it.
    GameObject* fadeObject = ui::CreateUiObject("Fade", &canvas);
    ui::RectOf(*fadeObject).Stretch();
    auto* fade = fadeObject->AddComponent<ui::Image>();
    fade->SetShape(engine::Shape::Rectangle);
    // Starts fully opaque, so the screen is covered from the first frame until the controller's
    // entry fade clears it.
    fade->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    controller->fade = fade;
}
