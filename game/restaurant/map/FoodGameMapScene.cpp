/*
 * Builds the objects of the restaurant map from a JSON layout and wires them into the controllers
 * that run it. BuildFoodGameMap makes the camera, the canvas and a sideways scrolling view, then
 * has BuildRestaurant fill a column for each usable restaurant; that calls BuildRecipe for the
 * dishes and, where an animal is to be unlocked, BuildGiftBox and BuildStickers. The parts are
 * gathered in one FoodMapController, while a single sticker controller is shared by the columns.
 * Creation order matters on the canvas, because later siblings are drawn over earlier ones.
 */
#include "game/restaurant/map/FoodGameMapScene.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/render/Camera.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/appearance/clothes/ClothSkinsManager.h"
#include "game/framework/animation/AnimalAnimationsData.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/popups/CoinPopups.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/restaurant/map/FoodMapController.h"
#include "game/restaurant/map/FoodMapLevelsController.h"
#include "game/restaurant/map/RestaurantMapLevelsController.h"
#include "game/restaurant/popups/InfoPopupController.h"
#include "game/framework/loading/LastingServices.h"
#include "game/world/creatures/AnimalAnimationsList.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/eggrewards/CollectableSticker.h"
#include "game/world/eggrewards/EggGiftBox.h"
#include "game/world/eggrewards/EggRewardsCollectablesController.h"
#include "game/world/eggrewards/EggRewardsPrefabs.h"
#include "game/framework/data/RewardsData.h"
#include "game/world/stars/StarsBar.h"

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using nlohmann::json;
using PrefabLayout::Part;

namespace {

constexpr const char* LAYOUT = "data/restaurant/scenes/FoodGameMap";

// Works on a copy, so one layout part can be placed many times without changing the loaded layout.
json At(const json& part, Vector2 position) {
    json placed = part;
    placed["position"] = {position.x, position.y};
    return placed;
}

// The raycast flag is off unless asked for, so that decorative images do not take clicks meant for
// a button under them. The lookup before adding keeps an image UiPart may already have made from
// being doubled.
ui::Image* ImagePart(const std::string& name, engine::Transform& parent, const json& part, bool raycast = false) {
    GameObject* go = PrefabLayout::UiPart(name, parent, part, raycast);
    auto* image = go->GetComponent<ui::Image>();
    if (image == nullptr) image = go->AddComponent<ui::Image>();
    image->SetRaycastTarget(raycast);
    return image;
}

// An empty place marker: where the chef stands, or where the map scrolls to.
engine::Transform* Place(const std::string& name, engine::Transform& parent, Vector2 position) {
    return &PrefabLayout::UiPart(name, parent, json{{"position", {position.x, position.y}}, {"size", {10, 10}}})->GetTransform();
}

// A column's UI object hanging from the map content's left edge at `x`.
GameObject* Column(const std::string& name, ui::RectTransform& content, float x, float width) {
    GameObject* go = ui::CreateUiObject(name, &content.GetTransform());
    ui::RectTransform& rect = ui::RectOf(*go);
    // Anchored to the content's left edge over its full height, so a height delta of 0 means as
    // tall as the content. With the pivot on the left, x is the column's left edge: at width 540
    // the second column runs from 540 to 1080.
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    rect.SetPivot({0.0f, 0.5f});
    rect.SetSizeDelta({width, 0.0f});
    rect.SetAnchoredPosition({x, 0.0f});
    return go;
}

// The back image doubles as the root and is the one part that takes clicks. The other parts are
// its children, created from egg to lock so that the front covers the egg and the lock lies over
// everything.
EggGiftBox* BuildGiftBox(engine::Transform& column, const json& boxLayout, Vector2 at, BabyTypes kind) {
    const std::string name = "GiftBox_" + EnumName(kind);
    ui::Image* back = ImagePart(name, column, At(Part(boxLayout, "back"), at), true);
    GameObject& root = back->GetGameObject();
    auto* box = root.AddComponent<EggGiftBox>();
    box->giftBoxBack = back;
    box->eggImage = ImagePart("Egg", root.GetTransform(), Part(boxLayout, "egg"));
    box->giftBoxFront = ImagePart("Front", root.GetTransform(), Part(boxLayout, "front"));
    box->giftBoxTop = ImagePart("Top", root.GetTransform(), Part(boxLayout, "top"));
    box->lockImage = ImagePart("Lock", root.GetTransform(), Part(boxLayout, "lock"));
    // Hangs from the column and not from the box, so the marker keeps the box's starting place
    // even if the box itself is moved.
    box->lockedPosition = Place(name + "_Locked", column, at);
    return box;
}

// Makes one sticker per entry in places and registers them as a group under the animal kind. The
// controller is shared, so each call appends a group and leaves earlier ones alone.
void BuildStickers(EggRewardsCollectablesController& stickers, engine::Transform& column, const json& layout,
                   const json& places, BabyTypes kind) {
    EggRewardsCollectablesController::EggRewardsClickableSticker list;
    list.animal = kind;
    int i = 0;
    for (const json& at : places) {
        // A copy, since the position is replaced for each sticker while size, glows and face stay
        // common to them all.
        json part = Part(layout, "sticker");
        part["position"] = at;
        const std::string name = "Sticker_" + EnumName(kind) + "_" + std::to_string(i++);
        GameObject* go = ui::CreateUiObject(name, &column);
        ui::RectOf(*go).SetSizeDelta(PrefabLayout::Vec(part, "size", {80, 80}));
        ui::RectOf(*go).SetAnchoredPosition(PrefabLayout::Vec(part, "position", {}));
        auto* sticker = go->AddComponent<CollectableSticker>();
        // Both glows are created before the face, which puts them behind it.
        sticker->glowEffect2 = ImagePart("Glow2", go->GetTransform(), Part(part, "glow2"));
        sticker->glowEffect1 = ImagePart("Glow1", go->GetTransform(), Part(part, "glow1"));
        sticker->sticker = ImagePart("Face", go->GetTransform(), Part(part, "face"), true);
        // The face takes the click; the sticker object answers it.
        sticker->sticker->GetGameObject().AddComponent<ui::Button>()->onClick += [ref = engine::Ref<CollectableSticker>(sticker)] {
            // The handler holds a checked reference, not the raw pointer, so a click that arrives
            // after the sticker is gone does nothing.
            if (ref) ref->Collect();
        };
        // Stickers start hidden; the controller reaches them through the list filled below.
        go->SetActive(false);
        list.stickers.emplace_back(sticker);
    }
    stickers.clickableStickers.push_back(std::move(list));
}

// One recipe button with its four state objects, price and ad badges and level points.
FoodMapLevelsController* BuildRecipe(engine::Transform& column, const json& layout, const FoodLevelsAndPrice& recipe,
                                     float x) {
    const json& part = Part(Part(layout, "column"), "recipes");
    const float y = PrefabLayout::Number(part, "y", -110.0f);
    const Vector2 size = PrefabLayout::Vec(part, "size", {150, 150});
    const std::string name = "Recipe_" + EnumName(recipe.foodType);
    GameObject* go = PrefabLayout::UiPart(name, column, json{{"position", {x, y}}, {"size", {size.x, size.y}}}, true);
    auto* hit = go->GetComponent<ui::Image>();
    if (hit == nullptr) hit = go->AddComponent<ui::Image>();
    auto* button = go->AddComponent<ui::Button>();
    button->SetTransition(ui::Transition::None);
    // The image is invisible but must stay a raycast target: it is the area that makes the whole
    // recipe clickable, whichever state object is showing.
    hit->SetColor(engine::Color::Clear());
    hit->SetRaycastTarget(true);
    auto* recipeButton = go->AddComponent<FoodMapLevelsController>();
    recipeButton->foodLevelsButton = button;
    engine::Transform& t = go->GetTransform();

    // Four entries, made before any is filled in: the references below stay valid.
    recipeButton->stateObjects.reserve(4);
    // Stores the entry first and returns a reference into the vector, so icons assigned through it
    // land in the stored entry and not in a copy. A fifth state would need the reserve above
    // raised, or growth would leave the earlier references dangling.
    auto state = [&](RecipeState value, const char* label) -> StateMapObject& {
        StateMapObject entry;
        entry.name = label;
        entry.state = value;
        entry.obj = PrefabLayout::UiPart(std::string(label), t, json{{"size", {size.x, size.y}}});
        recipeButton->stateObjects.push_back(entry);
        return recipeButton->stateObjects.back();
    };
    const json card = {{"size", {110, 110}}};
    StateMapObject& buy = state(RecipeState::Buy, "Buy");
    buy.icon = ImagePart("Icon", buy.obj->GetTransform(), card);
    buy.additionalIcon = ImagePart("Coin", buy.obj->GetTransform(), Part(Part(part, "buy"), "icon"));
    StateMapObject& locked = state(RecipeState::Locked, "Locked");
    locked.icon = ImagePart("Icon", locked.obj->GetTransform(), card);
    locked.additionalIcon = ImagePart("Lock", locked.obj->GetTransform(), Part(Part(part, "locked"), "icon"));
    StateMapObject& active = state(RecipeState::Active, "Active");
    active.icon = ImagePart("Icon", active.obj->GetTransform(), card);
    recipeButton->playButton = ImagePart("Play", active.obj->GetTransform(), Part(Part(part, "active"), "play"));
    // The play image has two roles: the recipe's play button and the active state's additional
    // icon. Both fields refer to the same object, so hiding or tinting one affects the other.
    active.additionalIcon = recipeButton->playButton;
    StateMapObject& hidden = state(RecipeState::Hidden, "Hidden");
    hidden.icon = ImagePart("Icon", hidden.obj->GetTransform(), json{{"size", {110, 110}}, {"look", Part(Part(part, "hidden"), "look")}});
    // The hidden state has no second picture, so its single icon fills both fields and neither is
    // left unset.
    hidden.additionalIcon = hidden.icon;

    recipeButton->priceBtnImage = ImagePart("PriceBadge", buy.obj->GetTransform(), Part(Part(part, "buy"), "badge"));
    // The price is a child of the badge, so the layout's own position is overridden with 0, 0 to
    // sit at the badge's place.
    recipeButton->txtPrice = PrefabLayout::UiPart("Price", recipeButton->priceBtnImage->GetTransform(),
                                                  At(Part(part, "price"), {0, 0}))->GetComponent<ui::Text>();
    // Price and ad badges hang under the Buy object, so they disappear with it when another state
    // is shown. The level points below hang from the recipe itself and do not depend on the state.
    recipeButton->adBtnImage = ImagePart("AdBadge", buy.obj->GetTransform(), Part(part, "ad"));

    const json& points = Part(part, "points");
    const float spacing = PrefabLayout::Number(points, "spacing", 34.0f);
    const int count = recipe.LevelCount();
    for (int i = 0; i < count; ++i) {
        // Centres the row of points on the recipe: 3 points at spacing 34 lie at -34, 0 and 34,
        // and 2 points at -17 and 17.
        const float px = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * spacing;
        recipeButton->levelPoints.push_back(
            ImagePart("Point" + std::to_string(i), t, At(points, {px, PrefabLayout::Number(points, "y", 95.0f)})));
    }
    // The chef's standing place is a child of the column and uses the recipe's x, so it is given
    // in the same coordinates as the restaurant's initial chef place.
    recipeButton->animalPlace = Place(name + "_ChefPlace", column, {x, PrefabLayout::Number(part, "animalPlaceY", -300.0f)});
    return recipeButton;
}

// Fills one column and returns its controller. The order of creation is also the order of drawing:
// road, building, buy panel, recipes, then the gift box and its stickers. The rewards are needed
// to decide whether there is a gift box at all.
RestaurantMapLevelsController* BuildRestaurant(ui::RectTransform& content, const json& layout,
                                               std::shared_ptr<const RestaurantData> data, Scenes scene, float x,
                                               float width, EggRewardsCollectablesController* stickers,
                                               const EggRewardsData& rewards) {
    const std::string type = EnumName(data->type);
    GameObject* go = Column("Restaurant_" + type, content, x, width);
    engine::Transform& column = go->GetTransform();
    const json& part = Part(layout, "column");
    PrefabLayout::UiPart("Road", column, Part(part, "road"));
    json building = Part(part, "building");
    // The building's place comes from the layout, common to all columns, and its look from the
    // restaurant's own data, so it is set on a copy.
    building["look"] = data->image.ToJson();
    PrefabLayout::UiPart("Building_" + type, column, building);

    auto* restaurant = go->AddComponent<RestaurantMapLevelsController>();
    restaurant->data = data;
    restaurant->scene = scene;

    const json& panelPart = Part(part, "buyPanel");
    // The panel is a holder with a fixed size; just its position is read from the layout. Button,
    // price and lock lie inside it, so they move and hide together.
    GameObject* panelObject = PrefabLayout::UiPart("BuyPanel_" + type, column, json{{"position", Part(part, "buyPanel").value("position", json::array({0, 70}))}, {"size", {260, 100}}});
    auto* panel = panelObject->AddComponent<RestaurantBuyPanel>();
    GameObject* buyButton = PrefabLayout::UiPart("Buy_" + type, panelObject->GetTransform(), Part(panelPart, "button"), true);
    panel->buildingButton = buyButton->AddComponent<ui::Button>();
    json price = At(Part(panelPart, "price"), {0, 0});
    price["text"] = " ";  // a label, filled with the coin and the price when the map starts
    panel->txtPrice = PrefabLayout::UiPart("Price", buyButton->GetTransform(), price)->GetComponent<ui::Text>();
    panel->lockIcon = PrefabLayout::UiPart("Lock", buyButton->GetTransform(), Part(panelPart, "lock"));
    restaurant->buyPanel = panel;

    const json& recipes = Part(part, "recipes");
    const float spacing = PrefabLayout::Number(recipes, "spacing", 175.0f);
    const std::size_t count = data->levels.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Centres the recipes on the column: 3 at spacing 175 lie at -175, 0 and 175, and 2 at
        // -87.5 and 87.5.
        const float rx = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * spacing;
        // Sections are added in the order of the data's levels, so an index means the same recipe
        // in both lists.
        restaurant->foodLevelSections.emplace_back(BuildRecipe(column, layout, data->levels[i], rx));
    }
    restaurant->initialRestaurantAnimalPosition = Place("InitialChefPlace_" + type, column, PrefabLayout::Vec(part, "initialAnimalPlace", {-190, -300}));
    // A gift box needs both an animal to unlock and an entry for it in the egg rewards. Stickers
    // sit inside the same condition, so a column without a box gets none, even if the layout lists
    // sticker places.
    if (data->lockedAnimalType != BabyTypes::None && rewards.Find(data->lockedAnimalType) != nullptr) {
        restaurant->giftBox = BuildGiftBox(column, Part(layout, "giftBoxParts"), PrefabLayout::Vec(part, "giftBox", {195, 80}),
                                           data->lockedAnimalType);
        if (stickers != nullptr) BuildStickers(*stickers, column, layout, part.value("stickers", json::array()), data->lockedAnimalType);
    }
    return restaurant;
}

// Assembles the popup and leaves it inactive. The fader is created by the caller, because it has
// to be a sibling lying beneath the popup and not one of its children.
InfoPopupController* BuildInfoPopup(engine::Transform& canvas, const json& layout, ui::Image* fader) {
    const json& part = Part(layout, "infoPopup");
    GameObject* root = ui::CreateUiObject("InfoPopup", &canvas);
    ui::RectOf(*root).Stretch();
    auto* hit = root->AddComponent<ui::Image>();
    hit->SetColor(engine::Color::Clear());
    // A clear image over the full canvas catches clicks outside the panel, so nothing under the
    // open popup reacts to them.
    hit->SetRaycastTarget(true);
    auto* popup = root->AddComponent<InfoPopupController>();
    popup->fader = fader;
    ui::Image* panel = ImagePart("InfoPanel", root->GetTransform(), Part(part, "panel"));
    popup->rect = &ui::RectOf(panel->GetGameObject());
    popup->rays = ImagePart("Rays", panel->GetTransform(), Part(part, "rays"));
    popup->image = ImagePart("Picture", panel->GetTransform(), Part(part, "image"));
    GameObject* title = PrefabLayout::UiPart("TitleImage", panel->GetTransform(), Part(part, "title"));
    popup->messageImageContainer = title;
    popup->messageImage = ImagePart("Title", title->GetTransform(), Part(part, "title"));
    json message = Part(part, "message");
    message["text"] = " ";
    popup->message = PrefabLayout::UiPart("Message", panel->GetTransform(), message)->GetComponent<ui::Text>();
    int i = 0;
    // The layout decides how many stars there are: one for each listed position, all sharing the
    // same star part. Without the list the popup has none.
    for (const json& at : part.value("stars", json::array())) {
        json star = Part(part, "star");
        star["position"] = at;
        popup->stars.push_back(ImagePart("Star" + std::to_string(i++), panel->GetTransform(), star));
    }
    popup->showTime = PrefabLayout::Number(part, "showTime", 2.5f);
    root->SetActive(false);
    return popup;
}

// The labels differ in look but share one size from the layout, which replaces whatever size the
// look carried.
engine::PlaceholderLook Label(const json& layout, const char* key) {
    engine::PlaceholderLook look = PrefabLayout::Look(Part(layout, "labels"), key);
    look.size = PrefabLayout::Vec(layout, "labelSize", {190, 36});
    return look;
}

}  // namespace

// Services and prefabs come first, because later steps look them up. The restaurants need the
// reward data and the sticker controller, and the finish and the content width need the
// restaurants, so these steps cannot be freely reordered.
void BuildFoodGameMap(engine::Scene&) {
    AddLastingServices();
    RegisterEggRewardsPrefabs();
    const json layout = PrefabLayout::Load(LAYOUT);
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5.0f);
    // A missing colour falls back to the default text, and one that cannot be parsed to white.
    camera->SetBackgroundColor(engine::Color::FromHtml(layout.value("background", "#AED581")).value_or(engine::Color::White()));

    GameObject* canvas = ui::CreateUiObject("FoodGameMapUI");
    canvas->AddComponent<ui::Canvas>()->SetSortingOrder(5);
    canvas->AddComponent<ui::GraphicRaycaster>();
    auto* map = canvas->AddComponent<FoodMapController>();
    map->cameraMoveSpeed = PrefabLayout::Number(layout, "cameraMoveSpeed", 0.00075f);
    if (const std::string clip = layout.value("ambientClip", std::string()); !clip.empty()) {
        map->ambientClip = engine::AudioClip::Load(clip);
    }
    map->rewardsData = RewardsData::Instance();
    // Has to be loaded before the restaurant loop, where BuildRestaurant asks it whether a locked
    // animal has a reward entry.
    map->eggRewardsData = EggRewardsData::Load(EggRewardsData::RESOURCE_PATH);
    map->clothController = canvas->AddComponent<ClothSkinsManager>();

    // The scrolled map: a full-screen view whose content holds one column per restaurant.
    GameObject* view = ui::CreateUiObject("MapView", &canvas->GetTransform());
    ui::RectOf(*view).Stretch();
    view->AddComponent<ui::RectMask2D>();
    // Invisible, but it gives drags that start on empty map space something to hit, so the scroll
    // view receives them.
    auto* viewHit = view->AddComponent<ui::Image>();
    viewHit->SetColor(engine::Color::Clear());
    viewHit->SetRaycastTarget(true);
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    scroll->SetMovementType(ui::MovementType::Clamped);
    GameObject* content = ui::CreateUiObject("MapContent", &view->GetTransform());
    ui::RectTransform& contentRect = ui::RectOf(*content);
    // Anchored and pivoted on the left, so the content grows to the right as its width is set and
    // the first column stays at the view's left edge.
    contentRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    contentRect.SetPivot({0.0f, 0.5f});
    // A provisional width; the real one is known once the columns are built and is set after the
    // loop.
    contentRect.SetSizeDelta({540.0f, 0.0f});
    contentRect.SetAnchoredPosition({0.0f, 0.0f});
    scroll->SetViewport(&ui::RectOf(*view));
    scroll->SetContent(&contentRect);
    map->scrollRect = scroll;
    map->mapContentRect = &contentRect;
    map->screenRect = &ui::RectOf(*view);

    // Made before the columns, since each one with a gift box adds its sticker group to it. Its
    // bar and hint are attached later, once the map view lies beneath them.
    auto* stickers = ui::CreateUiObject("EggRewardsCollectables", &canvas->GetTransform())->AddComponent<EggRewardsCollectablesController>();
    const float width = PrefabLayout::Number(layout, "columnWidth", 540.0f);
    const json& scenes = Part(layout, "scenes");
    float x = 0.0f;
    RestaurantMapLevelsController* last = nullptr;
    for (const json& path : layout.value("restaurants", json::array())) {
        // An entry that is not text, or whose data does not load, is skipped without stopping the
        // rest of the map.
        auto data = path.is_string() ? RestaurantData::Load(path.get<std::string>()) : nullptr;
        if (!data) continue;
        // The layout may name the serving scene for a restaurant type; otherwise the type's own
        // name is tried as the scene name. If neither matches a known scene, the restaurant is
        // reported and left out.
        const auto scene = ParseEnum<Scenes>(scenes.value(EnumName(data->type), EnumName(data->type)));
        if (!scene) {
            engine::Log::Error("FoodGameMap: restaurant " + data->name + " has no serving scene");
            continue;
        }
        last = BuildRestaurant(contentRect, layout, data, *scene, x, width, stickers, map->eggRewardsData);
        map->restaurants.emplace_back(last);
        // Advances just for a restaurant that was built, so a skipped one leaves no gap in the
        // map.
        x += width;
    }
    // x now holds the sum of the column widths, so scrolling ends at the last column: 3 columns of
    // 540 give 1620.
    contentRect.SetSizeDelta({x, 0.0f});
    // The finish belongs to the last restaurant actually built, not the last one listed. With none
    // built the field stays unset.
    if (last != nullptr) map->finish = Place("Finish", last->GetTransform(), PrefabLayout::Vec(Part(layout, "column"), "finish", {185, -300}));

    // The chef: its place rides on the map; its skeleton, a world object, follows it.
    const json& chefPart = Part(layout, "chef");
    // A missing or unknown kind falls back to strawberry, so the map has a chef type in any case.
    map->chefType = ParseEnum<BabyTypes>(chefPart.value("kind", std::string())).value_or(BabyTypes::strawberry);
    engine::Transform* chefPlace = Place("ChefPlace", contentRect.GetTransform(), {0, -300});
    // Anchored to the content's left edge, so its x is measured from the same edge as the columns'
    // and does not shift with the content's width.
    ui::RectOf(chefPlace->GetGameObject()).SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    map->chef = chefPlace;
    GameObject* chefObject = GameObject::Create("Chef");
    const float scale = PrefabLayout::Number(chefPart, "scale", 0.75f);
    chefObject->GetTransform().SetLocalScale({scale, scale, scale});
    auto* skeleton = chefObject->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonDataAsset("skeletons/creature");
    // Comes after the asset is set, because the skeleton is built from it.
    skeleton->Initialize(false);
    map->skeleton = skeleton;
    auto* follower = chefObject->AddComponent<ChefFollower>();
    // The follower needs both: the place is on the canvas while the skeleton is in the world, and
    // the camera links the two.
    follower->place = chefPlace;
    follower->camera = camera;
    auto* animations = chefObject->AddComponent<AnimalAnimationsList>();
    animations->animationsData = AnimalAnimationsData::Load(AnimalBehaviour::ANIMATIONS_DATA_PATH);
    map->animations = animations;

    // What stays on screen: Home, coins, the sticker bar and hints, the popup and the fader.
    GameObject* home = PrefabLayout::UiPart("HomeButton", canvas->GetTransform(), Part(layout, "home"), true);
    map->homeButton = home->AddComponent<ui::Button>();
    // The bar is optional: where its prefab is not registered the map is built without it and
    // coinBar stays unset. The ad popup below is handled the same way.
    if (GameObject* bar = engine::Prefabs::Has("CoinsBar") ? engine::Prefabs::Instantiate("CoinsBar", &canvas->GetTransform()) : nullptr) {
        const json& barPart = Part(layout, "coinsBar");
        // The same point serves as both anchor ends, so the bar keeps its own size and is merely
        // pinned, by default to the top centre.
        const Vector2 anchor = PrefabLayout::Vec(barPart, "anchor", {0.5f, 1.0f});
        ui::RectOf(*bar).SetAnchors(anchor, anchor);
        ui::RectOf(*bar).SetAnchoredPosition(PrefabLayout::Vec(barPart, "position", {70.0f, -60.0f}));
        map->coinBar = bar->GetComponent<CoinsBar>();
    }
    if (GameObject* popup = engine::Prefabs::Has("WatchAdPopup") ? engine::Prefabs::Instantiate("WatchAdPopup", &canvas->GetTransform()) : nullptr) {
        popup->SetActive(false);
        map->coinsPopup = popup->GetComponent<WatchAdPopup>();
    }
    stickers->starsBar = BuildStarsBar(canvas->GetTransform());
    // The bar may be absent, so it is moved only after the check; the controller holds whatever
    // was returned.
    if (StarsBar* bar = stickers->starsBar.Get()) {
        ui::RectOf(bar->GetGameObject()).SetAnchoredPosition(PrefabLayout::Vec(Part(layout, "bar"), "position", {0, 330}));
    }
    const json& hint = Part(layout, "unlockedEggHint");
    stickers->unlockedEggHint = ImagePart("UnlockedEggHint", canvas->GetTransform(), hint);
    stickers->unlockedEggHintIcon = ImagePart("UnlockedEggIcon", stickers->unlockedEggHint->GetTransform(), Part(hint, "icon"));
    // The hint is hidden together with its icon, which is a child of it, until an egg is unlocked.
    stickers->unlockedEggHint->GetGameObject().SetActive(false);
    map->collectablesController = stickers;

    GameObject* faderObject = ui::CreateUiObject("Fader", &canvas->GetTransform());
    ui::RectOf(*faderObject).Stretch();
    auto* fader = faderObject->AddComponent<ui::Image>();
    fader->SetColor(engine::Color::Black().WithAlpha(0.0f));
    // While active the fader also blocks clicks, even at alpha 0. It therefore starts inactive, or
    // the map could not be touched.
    fader->SetRaycastTarget(true);
    faderObject->SetActive(false);
    // Created before the popup so that it darkens the map beneath it and leaves the panel bright.
    // It is separate from the entry fader, which must end up above both.
    GameObject* popupFaderObject = ui::CreateUiObject("PopupFader", &canvas->GetTransform());
    ui::RectOf(*popupFaderObject).Stretch();
    auto* popupFader = popupFaderObject->AddComponent<ui::Image>();
    popupFader->SetColor(engine::Color::Black().WithAlpha(0.0f));
    popupFaderObject->SetActive(false);
    map->infoPopup = BuildInfoPopup(canvas->GetTransform(), layout, popupFader);
    // The entry fade covers everything, the popup included.
    faderObject->GetTransform().SetAsLastSibling();
    map->fader = fader;
    // The map keeps looks here, not objects: no label is created in the scene at this point.
    map->restaurantUnlockTextImage = Label(layout, "restaurantUnlock");
    map->receiptUnlockTextImage = Label(layout, "receiptUnlock");
    map->masterChefLabel = Label(layout, "masterChef");
    map->newEggLabel = Label(layout, "newEgg");
    engine::Log::Info("Room scene: " + EnumName(Scenes::FoodGameMap));
}
