/*
 * Builds the hub's prefabs in code: the egg shop popup, the ordinary gift box, the coin chests and
 * the matching machine. RegisterHubPrefabs stores a builder under each name, and the builder
 * receives a root object to fill when the prefab is made. Builders add the behaviour first, then
 * create the child objects and hand them to its fields, so the behaviour finds its parts ready.
 * Looks, sizes and positions come from JSON layouts, with defaults in the code for many missing
 * values. Smaller local z stands nearer the viewer, which is how parts of one object are layered.
 */
#include "game/world/hub/HubPrefabs.h"

#include "game/world/badges/BadgeViews.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/framework/input/Collideable.h"
#include "game/framework/input/HoverFeedback.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/world/hub/AnimalSpawnData.h"
#include "game/world/hub/GiftsManager.h"
#include "game/world/hub/MatchingMachine.h"
#include "game/world/hub/PopupMatchingHint.h"
#include "game/world/hub/PopupMatchingScheme.h"
#include "game/world/hub/ShopController.h"
#include "game/world/creatures/UiCreatureFigure.h"
#include "game/world/rooms/ScaleByZ.h"

namespace ui = engine::ui;
using engine::GameObject;
using PrefabLayout::Part;

namespace {

constexpr const char* SHOP_LAYOUT = "prefabs/ShopPopup";
constexpr const char* LOOKS = "prefabs/HubLooks";

// The gift boxes, chests and machine share this one document, so its sections are read by
// reference and not copied.
const nlohmann::json& Looks() {
    const nlohmann::json& looks = PrefabLayout::LoadOnce(LOOKS);
    return looks;
}

// Here `part` is the look itself, not an object that contains one. PrefabLayout::Look reads a look
// from a named key, hence the small wrapper object around it. The position is local to the parent.
GameObject* Sprite(const char* name, engine::Transform& parent, const nlohmann::json& part, engine::Vector3 at) {
    GameObject* go = GameObject::Create(name, &parent);
    go->GetTransform().SetLocalPosition(at);
    go->AddComponent<engine::SpriteRenderer>()->SetLook(PrefabLayout::Look(nlohmann::json{{"look", part}}, "look"));
    return go;
}

// --- the egg shop -------------------------------------------------------------------------------

void BuildShopButton(ShopController& shop, engine::Transform& content, const std::shared_ptr<AnimalSpawnData>& record,
                     const nlohmann::json& layout) {
    // Builds one shop cell and links its pieces to a ShopItemButton. The cell and its price tag
    // each get a button of their own, so the two can react separately.
    const nlohmann::json& part = Part(layout, "button");
    GameObject* root = ui::CreateUiObject("ShopItem_" + EnumName(record->animalType), &content);
    auto* back = root->AddComponent<ui::Image>();
    back->SetLook(PrefabLayout::Look(part, "look"));
    auto* item = root->AddComponent<ShopItemButton>();
    item->button = root->AddComponent<ui::Button>();
    const nlohmann::json& icon = Part(part, "icon");
    item->figure = UiCreatureFigure::Create("Icon", root->GetTransform(), 1.0f);
    // Places the figure by its feet, so eggs and adults of different heights stand on the same
    // line in the cell.
    ui::RectOf(item->figure->GetGameObject()).SetAnchoredPosition(PrefabLayout::Vec(icon, "feet", {0, -28}));
    // The component's own value is passed as the fallback, so a layout without the key changes
    // nothing. The adult size below works the same way.
    item->eggPixelsPerUnit = PrefabLayout::Number(icon, "eggPixelsPerUnit", item->eggPixelsPerUnit);
    item->adultPixelsPerUnit = PrefabLayout::Number(icon, "adultPixelsPerUnit", item->adultPixelsPerUnit);
    item->nameObj = PrefabLayout::UiPart("Name", root->GetTransform(), Part(part, "name"));
    item->nameText = item->nameObj->GetComponent<ui::Text>();
    GameObject* price = PrefabLayout::UiPart("Price", root->GetTransform(), Part(part, "price"), true);
    item->priceButton = price->AddComponent<ui::Button>();
    GameObject* priceLabel = PrefabLayout::UiPart("PriceLabel", price->GetTransform(), Part(part, "priceLabel"));
    item->priceLabel = priceLabel->GetComponent<ui::Text>();
    // Two fallbacks are at work: a missing key takes the default text, and text that is not a
    // colour takes the constant.
    item->activeColor = engine::Color::FromHtml(part.value("activeColor", "#FFFFFF")).value_or(engine::Color::White());
    item->inactiveColor = engine::Color::FromHtml(part.value("inactiveColor", "#9E9E9E")).value_or(engine::Color::Gray());
    item->keyMarker = PrefabLayout::UiPart("Key", root->GetTransform(), Part(part, "key"));
    item->keyImage = item->keyMarker->AddComponent<ui::Image>();
    // The key lies over the cell, and without this it would catch taps meant for the button
    // beneath.
    item->keyImage->SetRaycastTarget(false);
    // The key and the chef's hat start hidden, so a cell is plain until something switches them
    // on.
    item->keyMarker->SetActive(false);
    item->chefHatIcon = PrefabLayout::UiPart("ChefHat", root->GetTransform(), Part(part, "chefHat"));
    item->chefHatIcon->SetActive(false);
    item->notification = BadgeViews::AddBadge(*root);
    item->animalData = record;
    // Added last, when the cell is complete, so the shop's list holds finished buttons in the
    // order of the spawn data.
    shop.requiredShopButtons.push_back(item);
}

void BuildShopPopup(GameObject& root) {
    // A local copy that lives as long as this build; the references taken by Part point into it
    // and must not be kept in callbacks.
    const nlohmann::json layout = PrefabLayout::Load(SHOP_LAYOUT);
    ui::RectOf(root).SetSizeDelta(PrefabLayout::Vec(layout, "size", {500, 860}));
    root.AddComponent<ui::Image>()->SetLook(PrefabLayout::Look(layout, "look"));
    auto* shop = root.AddComponent<ShopController>();
    PrefabLayout::UiPart("Title", root.GetTransform(), Part(layout, "title"));

    GameObject* view = PrefabLayout::UiPart("ShopList", root.GetTransform(), Part(layout, "list"), true);
    // Clips the cells to the list's frame while the content scrolls beneath it.
    view->AddComponent<ui::RectMask2D>();
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ui::MovementType::Clamped);
    GameObject* content = ui::CreateUiObject("Content", &view->GetTransform());
    ui::RectTransform& contentRect = ui::RectOf(*content);
    // The content spans the view's width and hangs from its top edge. With the pivot at the top,
    // the height set by the size fitter grows downward, so the first row stays in place as rows
    // are added.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    auto* grid = content->AddComponent<ui::GridLayoutGroup>();
    // With the default numbers four columns take 4 * 108 + 3 * 8 = 456, which fits the popup's
    // width of 500. Ten animals fill three rows, and the fitter makes the content 3 * 150 + 2 * 8
    // = 466 high.
    grid->SetCellSize(PrefabLayout::Vec(layout, "cellSize", {108, 150}));
    grid->SetSpacing(PrefabLayout::Vec(layout, "spacing", {8, 8}));
    grid->SetConstraint(ui::GridConstraint::FixedColumnCount, layout.value("columns", 4));
    grid->SetChildAlignment(ui::TextAnchor::UpperCenter);
    content->AddComponent<ui::ContentSizeFitter>()->SetVerticalFit(ui::FitMode::PreferredSize);
    scroll->SetContent(&contentRect);
    shop->scrollView = scroll;
    shop->scrollViewContent = &contentRect;
    shop->content = &contentRect;

    // The dataset has to be in place before the loop, which makes one cell per record. The record
    // pointer is shared with the cell.
    shop->animalsData = AnimalsSpawnDataset::Game();
    for (const auto& record : shop->animalsData.spawnData) BuildShopButton(*shop, content->GetTransform(), record, layout);

    const nlohmann::json& close = Part(layout, "closeButton");
    GameObject* closeObject = PrefabLayout::UiPart("ShopCloseButton", root.GetTransform(), close, true);
    // A Ref and not the raw pointer, so a click arriving after the shop is gone does nothing.
    engine::Ref<ShopController> owner = shop;
    closeObject->AddComponent<ui::Button>()->onClick += [owner] {
        if (owner) owner->Close();
    };
}

// --- gift boxes ---------------------------------------------------------------------------------

void BuildGiftBox(GameObject& root) {
    const nlohmann::json& looks = Part(Looks(), "giftBox");
    auto* box = root.AddComponent<Giftbox>();
    box->scaleSmoothTime = looks.value("scaleSmoothTime", 0.2f);
    box->coinBox = Sprite("CoinsLook", root.GetTransform(), Part(looks, "coins"), {0, 0.5f, 0});
    box->matchingMachineBox = Sprite("MachineLook", root.GetTransform(), Part(looks, "machine"), {0, 0.5f, 0});
    box->specialObjectsBox = Sprite("SpecialLook", root.GetTransform(), Part(looks, "special"), {0, 0.5f, 0});
    int i = 0;
    // Each entry becomes one of the random default looks. With no entries the list stays empty,
    // and Giftbox::GetGiftBox then returns null for the types that use it.
    for (const auto& look : looks.value("toys", nlohmann::json::array())) {
        const std::string name = "ToyLook" + std::to_string(i++);
        box->defaultGifBoxes.push_back(Sprite(name.c_str(), root.GetTransform(), look, {0, 0.5f, 0}));
    }
    box->pivot = GameObject::Create("Pivot", &root.GetTransform());
    // The point the opening burst comes from: near the top of the box and half a unit in front of
    // it.
    box->pivot->GetTransform().SetLocalPosition({0, 1.0f, -0.5f});
    auto* area = root.AddComponent<engine::BoxCollider2D>();
    area->SetSize({1.1f, 1.1f});
    // Looks and collider are both raised by 0.5, so the root's origin lies at the foot of the box
    // and can be put straight on the floor.
    area->SetOffset({0, 0.5f});
    // The collider alone only marks the area; Collideable is what passes a touch on to the box.
    root.AddComponent<Collideable>()->touchable = box;
}

// A missing key gives the origin, whatever the scale.
engine::Vector2 Point(const nlohmann::json& part, const char* key, float scale) {
    return PrefabLayout::Vec(part, key, {0, 0}) * scale;
}

// The chest's rays behind it, the coins that jump out and the stars that fly off, from
// the shared "coinsBoxParts", placed by the box's "partsScale".
void BuildCoinsBoxParts(ProgressiveCoinGiftBox& box, const nlohmann::json& look) {
    const nlohmann::json& parts = Part(Looks(), "coinsBoxParts");
    // One shared set of positions serves chests of different sizes. With partsScale 1.5 a coin
    // target of {1, 2} becomes {1.5, 3}. The rays are also scaled themselves, while coins and
    // stars keep their size and only change place.
    const float size = look.value("partsScale", 1.0f);
    engine::Transform& root = box.GetTransform();
    const engine::Vector2 shineAt = Point(parts, "shineAt", size);
    int i = 0;
    for (const auto& angle : parts.value("shineAngles", nlohmann::json::array())) {
        // The parts are layered by z: rays at 0.05, base at 0, coins at -0.005, lid at -0.01 and
        // stars at -0.02. The coins therefore lie in front of the base but behind the closed lid.
        GameObject* shine = Sprite(("Shine" + std::to_string(i++)).c_str(), root, Part(parts, "shine"), {shineAt.x, shineAt.y, 0.05f});
        // ProgressiveCoinGiftBox::StartAnimate reads this angle back as the ray's starting
        // direction, so the spread of the rays is decided here. An entry that is not a number
        // still gives a ray, at 0 degrees.
        shine->GetTransform().SetLocalEulerAngles({0, 0, angle.is_number() ? angle.get<float>() : 0.0f});
        shine->GetTransform().SetLocalScale({size, size, 1});
        box.shineEffects.push_back(shine);
    }
    i = 0;
    for (const auto& coin : parts.value("coins", nlohmann::json::array())) {
        const engine::Vector2 at = Point(coin, "at", size);
        ProgressiveCoinGiftBox::AnimatedCoin record;
        record.coin = Sprite(("Coin" + std::to_string(i++)).c_str(), root, Part(parts, "coin"), {at.x, at.y, -0.005f});
        // The target is local to the chest, like the start position, so the jump keeps its shape
        // wherever the box stands.
        record.target = Point(coin, "target", size);
        record.targetRotation = coin.value("rotation", 0.0f);
        box.coins.push_back(record);
    }
    const nlohmann::json& trail = Part(parts, "starTrail");
    const engine::Color trailColour = engine::Color::FromHtml(trail.value("color", std::string("#FFE27A"))).value_or(engine::Color::White());
    i = 0;
    for (const auto& star : parts.value("stars", nlohmann::json::array())) {
        // The stars share one starting point and differ in their targets, whereas each coin has a
        // start of its own.
        const engine::Vector2 at = Point(parts, "starsAt", size);
        GameObject* object = Sprite(("Star" + std::to_string(i++)).c_str(), root, Part(parts, "star"), {at.x, at.y, -0.02f});
        ProgressiveCoinGiftBox::FlyingStar record;
        record.sprite = object->GetComponent<engine::SpriteRenderer>();
        record.trail = object->AddComponent<engine::TrailRenderer>();
        record.trail->SetTime(trail.value("time", 0.3f));
        record.trail->SetStartWidth(trail.value("width", 0.18f));
        record.trail->SetEndWidth(0.0f);
        record.trail->SetStartColor(trailColour);
        // The tail keeps the hue and loses only its opacity, so together with the zero end width
        // the trail thins out without turning another colour.
        record.trail->SetEndColor({trailColour.r, trailColour.g, trailColour.b, 0.0f});
        // Off until the tap switches it on; otherwise the star would already leave a trail while
        // it waits in the chest.
        record.trail->SetEmitting(false);
        record.target = Point(star, "target", size);
        box.stars.push_back(record);
    }
}

void BuildCoinsBox(GameObject& root, const nlohmann::json& look) {
    // The type is not set here. SpawnGiftObject fills it in after instantiation, together with the
    // gift record.
    auto* box = root.AddComponent<ProgressiveCoinGiftBox>();
    Sprite("Base", root.GetTransform(), Part(look, "base"), {0, 0.45f, 0});  // first: the stars burst from it
    BuildCoinsBoxParts(*box, look);
    box->lid = Sprite("Lid", root.GetTransform(), Part(look, "lid"), {0, 0.95f, -0.01f});
    // The lid rests at 0.95, so the default of 1.5 lifts it by 0.55. The class's own default of
    // 0.6 lies below that resting height and would lower the lid, which is why this one is higher.
    box->lidOpenY = look.value("lidOpenY", 1.5f);
    auto* area = root.AddComponent<engine::BoxCollider2D>();
    area->SetSize({1.2f, 1.2f});
    area->SetOffset({0, 0.55f});
    // Handed over so the chest can switch its collider off during the opening and on again if the
    // popup is refused.
    box->boxCollider = area;
    root.AddComponent<Collideable>()->touchable = box;
}

// --- the matching machine ---------------------------------------------------------------------------

void BuildPod(Machine& machine, MatchingPod& pod, const char* name, float x, const nlohmann::json& looks, int direction) {
    GameObject* snap = Sprite(name, machine.GetTransform(), Part(looks, "pod"), {x, 0.9f, -0.01f});
    snap->SetTag(Machine::POD_TAG);
    auto* area = snap->AddComponent<engine::BoxCollider2D>();
    // With the pods at x -1 and 1, a width of 1.2 covers -1.6 to -0.4 and 0.4 to 1.6. The gap
    // between them keeps a drop from touching both.
    area->SetSize({1.2f, 1.4f});
    pod.boxCol = area;
    pod.podSnap = &snap->GetTransform();
    pod.hover = snap->AddComponent<HoverFeedback>();
    ScaleByZ::ForHover(machine.GetGameObject(), *pod.hover);  // either pod swells the machine
    pod.direction = direction;
    pod.machine = &machine;
}

// The bubble over the machine: two parents and the egg they make.
PopupMatchingHint* BuildMatchingHint(Machine& machine, const nlohmann::json& part) {
    GameObject* bubble = Sprite("MatchingHint", machine.GetTransform(), Part(part, "back"),
                                PrefabLayout::Vec3(part, "position", {0.0f, 3.8f, -0.1f}));
    // Built at zero size, so the bubble is invisible until the hint scales it up.
    bubble->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    auto* hint = bubble->AddComponent<PopupMatchingHint>();
    hint->activeTime = PrefabLayout::Number(part, "activeTime", hint->activeTime);
    hint->coolDownTime = PrefabLayout::Number(part, "coolDownTime", hint->coolDownTime);
    // Points at the machine's own data and does not copy it, so the bubble must not outlive the
    // machine. Being its child, it goes with it.
    hint->matchingSchemeData = &machine.matchingSchemeData;
    Sprite("Plus", bubble->GetTransform(), Part(part, "plus"), PrefabLayout::Vec3(part, "plusPosition", {-0.45f, 0.0f, -0.01f}));
    Sprite("Equals", bubble->GetTransform(), Part(part, "equals"), PrefabLayout::Vec3(part, "equalsPosition", {0.45f, 0.0f, -0.01f}));
    // The creature and egg looks are the shop's, measured in UI pixels: each picture sits in
    // a holder that turns those pixels into the bubble's world units, so the hint's own
    // picture scales (adult, egg) keep meaning a picture's scale.
    const float unitsPerPixel = 1.0f / std::max(1.0f, PrefabLayout::Number(part, "picturePixelsPerUnit", 75.0f));
    auto picture = [&](const char* name, const char* at, engine::Vector3 fallback) {
        GameObject* holder = GameObject::Create(std::string(name) + "Holder", &bubble->GetTransform());
        holder->GetTransform().SetLocalPosition(PrefabLayout::Vec3(part, at, fallback));
        holder->GetTransform().SetLocalScale({unitsPerPixel, unitsPerPixel, 1.0f});
        // The empty look leaves the sprite blank; the hint gets the renderer and can set the
        // picture when it has a pair to show.
        return Sprite(name, holder->GetTransform(), nlohmann::json::object(), {0.0f, 0.0f, 0.0f})
            ->GetComponent<engine::SpriteRenderer>();
    };
    // By default the row reads from left to right: parent at -0.95, plus at -0.45, parent at 0,
    // equals sign at 0.45, result at 0.95.
    hint->hintObject.animal1 = picture("HintAnimal1", "animal1Position", {-0.95f, 0.0f, -0.02f});
    hint->hintObject.animal2 = picture("HintAnimal2", "animal2Position", {0.0f, 0.0f, -0.02f});
    hint->hintObject.result = picture("HintResult", "resultPosition", {0.95f, 0.0f, -0.02f});
    hint->hintObject.result->GetTransform().SetLocalScale({hint->eggScale, hint->eggScale, 1.0f});  // the egg it makes, as an egg parent is drawn
    return hint;
}

// The scheme panel over the machine: one row per combination (in columns), each row two
// parents and their result as small UI creature skeletons on a world-space canvas over the
// panel; the "?" button opens and closes it.
void BuildMatchingScheme(Machine& machine, const nlohmann::json& part) {
    const nlohmann::json& back = Part(part, "back");
    GameObject* panel = Sprite("MatchingScheme", machine.GetTransform(), back,
                               PrefabLayout::Vec3(part, "position", {0.0f, 5.2f, -0.2f}));
    // Starts closed at zero size. The rows are children of the panel, so they shrink and grow with
    // it.
    panel->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    auto* scheme = panel->AddComponent<PopupMatchingScheme>();
    // The rows' canvas: a canvas unit is a unit of the panel.
    GameObject* sheet = ui::CreateUiObject("SchemeRows", &panel->GetTransform());
    sheet->GetTransform().SetLocalPosition({0.0f, 0.0f, -0.01f});
    // The same size as the panel's back, so positions in the canvas match positions on the panel.
    ui::RectOf(*sheet).SetSizeDelta(PrefabLayout::Vec(back, "size", {4.6f, 4.0f}));
    auto* canvas = sheet->AddComponent<ui::Canvas>();
    canvas->SetRenderMode(ui::RenderMode::WorldSpace);
    // Puts the rows above the panel's sprite, which would otherwise compete with them for the same
    // place.
    canvas->SetSortingOrder(1);
    const std::string skeleton = part.value("skeleton", std::string("skeletons/creature"));
    const float creatureScale = PrefabLayout::Number(part, "creatureScale", 0.2f);
    // At least one column, since the count is the divisor for the row and column numbers below.
    const int columns = std::max(1, static_cast<int>(PrefabLayout::Number(part, "columns", 2.0f)));
    const engine::Vector2 cell = PrefabLayout::Vec(part, "cell", {2.2f, 0.6f});
    const engine::Vector3 first = PrefabLayout::Vec3(part, "firstRow", {-1.1f, 1.4f, -0.01f});
    const float spacing = PrefabLayout::Number(part, "creatureSpacing", 0.6f);
    const auto& combinations = machine.matchingSchemeData.combinations;
    // The rows are made once, from the combinations present at build time; one added later gets no
    // row.
    for (std::size_t i = 0; i < combinations.size(); ++i) {
        const int column = static_cast<int>(i) % columns;
        const int line = static_cast<int>(i) / columns;
        GameObject* row = ui::CreateUiObject("SchemeRow" + std::to_string(i), &sheet->GetTransform());
        // The row has no extent and serves as an anchor point; its three creatures are placed
        // around it.
        ui::RectOf(*row).SetSizeDelta({0.0f, 0.0f});
        ui::RectOf(*row).SetAnchoredPosition({first.x + cell.x * column, first.y - cell.y * line});
        auto* item = row->AddComponent<DisplayMatchingSchemeListItem>();
        item->type1 = combinations[i].type1;
        item->type2 = combinations[i].type2;
        item->result = combinations[i].resultType;
        item->skinPrefix = part.value("skinPrefix", std::string());
        // Addresses of the item's three fields, so one loop can build the parents and the result
        // alike and store each in its place.
        engine::SkeletonGraphic** spines[] = {&item->spineObject1, &item->spineObject2, &item->spineResult};
        for (int k = 0; k < 3; ++k) {
            GameObject* creature = ui::CreateUiObject("SchemeCreature", &row->GetTransform());
            ui::RectOf(*creature).SetSizeDelta({0.0f, 0.0f});
            // k - 1 runs over -1, 0 and 1, so the second parent stands in the middle with the
            // first to its left and the result to its right, 0.6 apart by default.
            ui::RectOf(*creature).SetAnchoredPosition({spacing * static_cast<float>(k - 1), -0.25f});
            auto* spine = creature->AddComponent<engine::SkeletonGraphic>();
            spine->SetSkeletonDataAsset(skeleton);
            // The value is small because a canvas unit here is a unit of the panel, not a screen
            // pixel.
            spine->SetPixelsPerUnit(creatureScale);
            spine->SetRaycastTarget(false);
            *spines[k] = spine;
        }
        scheme->items.push_back(item);
    }
    // A child of the machine and not of the panel: at zero size the panel would take the button
    // with it, and nothing would be left to open it.
    GameObject* button = Sprite("MatchingSchemeButton", machine.GetTransform(), Part(part, "button"),
                                PrefabLayout::Vec3(part, "buttonPosition", {1.4f, 1.9f, -0.02f}));
    auto* area = button->AddComponent<engine::BoxCollider2D>();
    area->SetSize(PrefabLayout::Vec(part, "buttonSize", {0.6f, 0.6f}));
    auto* open = button->AddComponent<ButtonMatchingScheme>();
    open->scheme = scheme;
    button->AddComponent<Collideable>()->touchable = open;
}

void BuildMatchingMachine(GameObject& root) {
    const nlohmann::json& looks = Part(Looks(), "machine");
    auto* machine = root.AddComponent<Machine>();
    GameObject* body = GameObject::Create("MachineSkeleton", &root.GetTransform());
    auto* skeleton = body->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonDataAsset(looks.value("skeleton", std::string("skeletons/matching_machine")));
    skeleton->SetAnimationName("idle");
    machine->machineSpineObj = skeleton;
    // Has to come before BuildMatchingScheme, which walks these combinations while building;
    // assigned later, the panel would have no rows.
    machine->matchingSchemeData = MatchingSchemeData::Game();
    // Each pod gets its own name, side and direction value; everything else about the two is the
    // same.
    BuildPod(*machine, machine->pod1, Machine::LEFT_POD, -1.0f, looks, 1);
    BuildPod(*machine, machine->pod2, Machine::RIGHT_POD, 1.0f, looks, 0);
    // Sits above the gap between the pods. Their areas end at y 1.6 and the button's begins at
    // 2.0, so a press on it does not land on a pod.
    GameObject* button = Sprite("MachineStartButton", root.GetTransform(), Part(looks, "button"), {0, 2.4f, -0.02f});
    auto* area = button->AddComponent<engine::BoxCollider2D>();
    area->SetSize({0.8f, 0.8f});
    auto* start = button->AddComponent<ButtonMachineStart>();
    start->machine = machine;
    button->AddComponent<Collideable>()->touchable = start;
    machine->matchingHint = BuildMatchingHint(*machine, Part(looks, "hint"));
    BuildMatchingScheme(*machine, Part(looks, "scheme"));
}

}  // namespace

// Names already registered are left alone, so calling this twice is harmless and a prefab
// registered earlier under the same name takes precedence. It has to run before GiftsManager
// spawns boxes, because an unknown template name makes SpawnGiftObject give up.
void RegisterHubPrefabs() {
    if (!engine::Prefabs::Has("ShopPopup")) engine::Prefabs::Register("ShopPopup", BuildShopPopup);
    if (!engine::Prefabs::Has("GiftBox")) engine::Prefabs::Register("GiftBox", BuildGiftBox);
    for (const auto& entry : Looks().value("coinsBoxes", nlohmann::json::array())) {
        // This name is what a coinsBox entry in the gift settings must match. Entries without a
        // name are skipped, and of two with the same name the first is kept.
        const std::string name = entry.value("name", std::string());
        if (name.empty() || engine::Prefabs::Has(name)) continue;
        // The entry is captured by value because the builder runs later, after this loop variable
        // is gone. That copy is also what makes each registered chest build with its own look.
        engine::Prefabs::Register(name, [entry](GameObject& root) { BuildCoinsBox(root, entry); });
    }
    if (!engine::Prefabs::Has("Toys/MatchingMachine")) engine::Prefabs::Register("Toys/MatchingMachine", BuildMatchingMachine);
}
