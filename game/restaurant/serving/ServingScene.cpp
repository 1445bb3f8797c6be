// The serving scenes' builder: one layout (data/restaurant/scenes/ServingScene) shared
// by FastFood, Diner and Restaurant, and each scene's own file for its level, restaurant,
// chef, customers and colours.
#include "game/restaurant/serving/ServingScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/SceneManager.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CapsuleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Physics2DRaycaster.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/appearance/clothes/ClothData.h"
#include "game/appearance/clothes/ClothSkinsManager.h"
#include "game/framework/animation/AnimalAnimationsData.h"
#include "game/framework/pooling/IngredientSplashParticlesController.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/restaurant/map/FoodGameMapScene.h"
#include "game/restaurant/orders/HungerTimer.h"
#include "game/restaurant/orders/OrderBubble.h"
#include "game/restaurant/orders/OrderingAnimal.h"
#include "game/restaurant/orders/OrdersListController.h"
#include "game/restaurant/plate/FoodMenuController.h"
#include "game/restaurant/plate/TableController.h"
#include "game/restaurant/popups/FoodEndGamePopup.h"
#include "game/restaurant/popups/FoodFailPanel.h"
#include "game/restaurant/popups/FoodWatchAdPopup.h"
#include "game/restaurant/serving/ServerGameManager.h"
#include "game/restaurant/sound/FoodGameSoundController.h"
#include "game/framework/loading/LastingServices.h"
#include "game/world/creatures/AnimalAnimationsList.h"
#include "game/world/creatures/UiCreatureFigure.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/framework/data/RewardsData.h"

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using PrefabLayout::Number;
using PrefabLayout::Part;

namespace {

// Holds what the three serving scenes share. A scene's own file is SCENE_FOLDER plus its enum
// name, so renaming a value of Scenes also moves the file it reads.
constexpr const char* LAYOUT = "data/restaurant/scenes/ServingScene";
constexpr const char* SCENE_FOLDER = "data/restaurant/scenes/";
constexpr const char* CREATURE_SKELETON = "skeletons/creature";

const nlohmann::json& Layout() {
    // Handed out by reference: the builders below keep references to parts inside this document
    // while they work, so it has to stay loaded and unchanged.
    const nlohmann::json& layout = PrefabLayout::LoadOnce(LAYOUT);
    return layout;
}

// Anything but an array of two or more numbers gives the fallback. Two numbers are enough: [1.5,
// 2] sets x and y and leaves z at the default of Vector3, not at the fallback's z. Numbers after
// the third are ignored.
Vector3 Point(const nlohmann::json& value, Vector3 fallback = {}) {
    if (!value.is_array() || value.size() < 2) return fallback;
    Vector3 at;
    for (std::size_t i = 0; i < value.size() && i < 3; ++i) at[static_cast<int>(i)] = value[i].get<float>();
    return at;
}

// A missing key and a malformed value end the same way, with the fallback.
Vector3 Point(const nlohmann::json& part, const char* key, Vector3 fallback = {}) {
    auto it = part.find(key);
    return it == part.end() ? fallback : Point(*it, fallback);
}

// A missing or malformed list comes back empty, so callers must cope with no points. A malformed
// point inside the list becomes a default one instead of being dropped, which keeps the indices in
// step with the file.
std::vector<Vector3> Points(const nlohmann::json& part, const char* key) {
    std::vector<Vector3> points;
    auto it = part.find(key);
    if (it == part.end() || !it->is_array()) return points;
    for (const auto& p : *it) points.push_back(Point(p));
    return points;
}

// The fallback covers three cases: no such key, a value that isn't a string, and a string that
// FromHtml can't read.
Color Colour(const nlohmann::json& json, const char* key, Color fallback) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_string()) return fallback;
    return Color::FromHtml(it->get<std::string>()).value_or(fallback);
}

// The position is local, so without a parent it is the place in the world.
GameObject* Sprite(const char* name, const nlohmann::json& part, engine::Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->GetTransform().SetLocalPosition(Point(part, "position"));
    go->AddComponent<engine::SpriteRenderer>()->SetLook(PrefabLayout::Look(part, "look"));
    return go;
}

GameObject* UiElement(const std::string& name, engine::Transform& parent, const nlohmann::json& part, bool raycast = false) {
    GameObject* go = PrefabLayout::UiPart(name, parent, part, raycast);
    if (part.contains("anchor")) {
        const Vector2 anchor = PrefabLayout::Vec(part, "anchor", {0.5f, 0.5f});
        // Both anchors get the same point, which pins the element to that spot of its parent
        // without stretching it. The position is set again afterwards because it is measured from
        // the anchors. A part without an anchor keeps the placement UiPart gave it.
        ui::RectOf(*go).SetAnchors(anchor, anchor);
        ui::RectOf(*go).SetAnchoredPosition(PrefabLayout::Vec(part, "position", {}));
    }
    return go;
}

// The arguments are packed into the same JSON a layout file would hold, so these buttons go
// through UiPart like the rest. The final true makes the part a raycast target; without it the
// button would get no taps.
ui::Button* Button(const std::string& name, engine::Transform& parent, Vector2 size, Vector2 position, Color colour) {
    nlohmann::json part = {{"size", {size.x, size.y}},
                           {"position", {position.x, position.y}},
                           {"look", {{"shape", "RoundedRectangle"}, {"color", "#" + colour.ToHtmlRGBA()}, {"cornerRadius", 24},
                                     {"outline", {{"color", "#FFFFFF"}, {"width", 4}}}}}};
    return PrefabLayout::UiPart(name, parent, part, true)->AddComponent<ui::Button>();
}

// A picture of the interface's drawings (a resource path under drawings/), shown as it is drawn.
GameObject* Picture(const std::string& name, engine::Transform& parent, Vector2 size, Vector2 position, const char* drawing,
                    bool raycast = false) {
    nlohmann::json part = {{"size", {size.x, size.y}}, {"position", {position.x, position.y}},
                           {"look", {{"color", "#FFFFFF"}, {"drawing", drawing}}}};
    return PrefabLayout::UiPart(name, parent, part, raycast);
}

// A button that is its picture: no words on it.
ui::Button* IconButton(const std::string& name, engine::Transform& parent, Vector2 size, Vector2 position, const char* drawing) {
    return Picture(name, parent, size, position, drawing, true)->AddComponent<ui::Button>();
}

ui::Text* Label(const std::string& name, engine::Transform& parent, Vector2 size, Vector2 position, const std::string& text,
                float fontSize, const char* colour) {
    nlohmann::json part = {{"size", {size.x, size.y}}, {"position", {position.x, position.y}}, {"text", text},
                           {"fontSize", fontSize}, {"bold", true}, {"color", colour}};
    // The Text is looked up on the part's own object, so callers that need the label's object take
    // it from the returned component.
    return PrefabLayout::UiPart(name, parent, part)->GetComponent<ui::Text>();
}

// A creature of the counter: skeleton, tap area, its own animation list.
OrderingAnimal* Creature(const std::string& name, const nlohmann::json& customers, const Vector3& at) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform().SetPosition(at);
    auto* skeleton = go->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonDataAsset(CREATURE_SKELETON);
    auto* capsule = go->AddComponent<engine::CapsuleCollider2D>();
    // The default offset is half the default height: 2.2 high and raised by 1.1, the capsule
    // reaches from 0 to 2.2 above the creature's position, which is therefore at its feet. Change
    // the two together.
    capsule->SetSize(PrefabLayout::Vec(customers, "colliderSize", {1.2f, 2.2f}));
    capsule->SetOffset(PrefabLayout::Vec(customers, "colliderOffset", {0.0f, 1.1f}));
    auto* animal = go->AddComponent<OrderingAnimal>();
    // OrderingAnimal gets its skeleton, collider and animation list from here, so a creature built
    // elsewhere must have these three set as well.
    animal->skeletonAnimation = skeleton;
    animal->collider = capsule;
    animal->animationList = go->AddComponent<AnimalAnimationsList>();
    return animal;
}

// The builder behind TableController::SPLASH_PREFAB: it fills the given root with a left and a
// right particle system and the controller that refers to both.
void BuildSplash(GameObject& root) {
    const nlohmann::json& part = Part(Layout(), "splash");
    auto* splash = root.AddComponent<IngredientSplashParticlesController>();
    for (const char* side : {"Left", "Right"}) {
        GameObject* go = GameObject::Create(std::string("Splash") + side, &root.GetTransform());
        auto* particles = go->AddComponent<engine::ParticleSystem>();
        auto& main = particles->Main();
        main.duration = Number(part, "duration", 0.6f);
        // With looping and play-on-awake off, a splash does nothing until it is told to play, and
        // then it plays once.
        main.loop = false;
        main.playOnAwake = false;
        main.startLifetime = Number(part, "lifetime", 0.5f);
        main.startSpeed = Number(part, "speed", 1.6f);
        main.startSize = Number(part, "size", 0.12f);
        main.gravityModifier = 0.3f;
        // No steady stream: the whole splash is a single burst at time 0, 8 particles by default.
        particles->Emission().rateOverTime = 0.0f;
        particles->Emission().bursts.push_back({0.0f, static_cast<int>(Number(part, "count", 8))});
        particles->Shape().radius = 0.1f;
        // Each system is entered twice, in the common list and in the field for its side, which
        // the first letter of the name picks.
        splash->particles.push_back(particles);
        (side[0] == 'L' ? splash->leftParticles : splash->rightParticles) = particles;
    }
    // Reads the same key as the systems' own duration, so the two stay equal. By default the burst
    // at 0 has died out after 0.5 seconds, inside the 0.6.
    splash->duration = Number(part, "duration", 0.6f);
    root.SetActive(false);
}

// The cards, the fail panel and both popups.
void BuildCards(ServerGameManager& game, engine::Transform& canvas, FoodGameSoundController* sounds) {
    const nlohmann::json& part = Part(Part(Layout(), "ui"), "cards");
    GameObject* row = ui::CreateUiObject("OrderCards", &canvas);
    // Anchored to the middle of the top edge, so the default y of -165 lies 165 below the top of
    // the canvas whatever its height.
    ui::RectOf(*row).SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    ui::RectOf(*row).SetAnchoredPosition({0.0f, Number(part, "y", -165.0f)});
    auto* list = row->AddComponent<OrdersListController>();
    // The controller's own values serve as fallbacks here and below, so a key left out of the
    // layout changes nothing.
    list->startX = Number(part, "startX", list->startX);
    list->firstPendingX = Number(part, "firstPendingX", list->firstPendingX);
    list->pendingSpacing = Number(part, "pendingSpacing", list->pendingSpacing);
    list->inProgressX = Number(part, "inProgressX", list->inProgressX);
    list->completedX = Number(part, "completedX", list->completedX);
    list->endX = Number(part, "endX", list->endX);
    list->cardMoveTime = Number(part, "cardMoveTime", list->cardMoveTime);
    list->cardToCompleteMoveTime = Number(part, "cardToCompleteMoveTime", list->cardToCompleteMoveTime);
    list->cardExitTime = Number(part, "cardExitTime", list->cardExitTime);
    list->volume = Number(part, "volume", list->volume);
    // The sounds controller has to exist before the cards are built; BuildServingScene adds it to
    // the manager well before this.
    list->soundController = sounds;
    const Vector2 size = PrefabLayout::Vec(part, "size", {90, 60});
    // Each state's face is a picture: waiting (an hourglass), being served (the counter's
    // bell), served (a check) and missed (a cross), each on the card's colour.
    struct Face { OrderCardState state; const char* colour; };
    const Face faces[] = {{OrderCardState::Pending, "#FFFFFF"}, {OrderCardState::InProgress, "#FFF59D"},
                          {OrderCardState::Completed, "#A5D6A7"}, {OrderCardState::Failed, "#EF9A9A"}};
    const int count = static_cast<int>(Number(part, "count", 6));
    for (int i = 0; i < count; ++i) {
        GameObject* cardObject = ui::CreateUiObject("OrderCard" + std::to_string(i), &row->GetTransform());
        ui::RectOf(*cardObject).SetSizeDelta(size);
        auto* card = cardObject->AddComponent<OrderCard>();
        card->thisRect = &ui::RectOf(*cardObject);
        // A card carries one face per state, stacked in the same place, and orderLabels ties each
        // face's rectangle to its state. The drawing's name is made from the enum name, so Pending
        // uses order_Pending and a renamed state needs a renamed drawing.
        for (const Face& face : faces) {
            nlohmann::json look = {{"size", {size.x, size.y}},
                                   {"look", {{"shape", "RoundedRectangle"}, {"color", face.colour}, {"cornerRadius", 12},
                                             {"outline", {{"color", "#6D4C41"}, {"width", 3}}},
                                             {"drawing", "drawings/restaurant/order_" + EnumName(face.state)}}}};
            GameObject* label = PrefabLayout::UiPart(EnumName(face.state), cardObject->GetTransform(), look);
            card->orderLabels.push_back({EnumName(face.state), face.state, &ui::RectOf(*label)});
        }
        list->orderCards.push_back(card);
    }
    game.ordersList = list;

    const nlohmann::json& failPart = Part(Part(Layout(), "ui"), "failPanel");
    GameObject* panelObject = PrefabLayout::UiPart(
        "FailPanel", canvas,
        {{"size", nlohmann::json::array({PrefabLayout::Vec(failPart, "size", {420, 120}).x, PrefabLayout::Vec(failPart, "size", {420, 120}).y})},
         {"look", {{"shape", "RoundedRectangle"}, {"color", "#FFEBEE"}, {"cornerRadius", 24}, {"outline", {{"color", "#C62828"}, {"width", 4}}}}}});
    // Anchored to the middle of the bottom edge, the opposite side from the order cards.
    ui::RectOf(*panelObject).SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    auto* panel = panelObject->AddComponent<FoodFailPanel>();
    panel->panel = &ui::RectOf(*panelObject);
    const int indicators = static_cast<int>(Number(failPart, "indicators", 3));
    const float spacing = Number(failPart, "indicatorSpacing", 130.0f);
    const Vector2 indicatorSize = PrefabLayout::Vec(failPart, "indicatorSize", {90, 90});
    for (int i = 0; i < indicators; ++i) {
        // Centres the row on the panel. Three indicators 130 apart land at -130, 0 and 130; four
        // would land at -195, -65, 65 and 195.
        const float x = (static_cast<float>(i) - (indicators - 1) * 0.5f) * spacing;
        GameObject* holder = ui::CreateUiObject("FailIndicator" + std::to_string(i), &panelObject->GetTransform());
        ui::RectOf(*holder).SetSizeDelta(indicatorSize);
        ui::RectOf(*holder).SetAnchoredPosition({x, 0.0f});
        // Pop fills the holder and carries both circles, so the two can be animated together while
        // the holder keeps its place in the row.
        GameObject* pop = ui::CreateUiObject("Pop", &holder->GetTransform());
        ui::RectOf(*pop).Stretch();
        auto* empty = PrefabLayout::UiPart("Empty", pop->GetTransform(),
                                           {{"look", {{"shape", "Ellipse"}, {"color", "#FFFFFF"}, {"outline", {{"color", "#C62828"}, {"width", 4}}}}}})
                          ->GetComponent<ui::Image>();
        auto* filled = PrefabLayout::UiPart("Filled", pop->GetTransform(),
                                            {{"look", {{"shape", "Ellipse"}, {"color", "#E53935"}, {"label", {{"text", "X"}, {"size", 40}, {"color", "#FFFFFF"}, {"bold", true}}}}}})
                           ->GetComponent<ui::Image>();
        // The filled circle starts fully transparent, so a fresh panel shows empty ones. Its other
        // colour channels are kept, and raising the alpha is enough to reveal it.
        filled->SetColor(filled->GetColor().WithAlpha(0.0f));
        panel->failIndicators.push_back({&ui::RectOf(*holder), empty, filled, pop});
    }
    game.failPanel = panel;
}

void BuildPopups(ServerGameManager& game, engine::Transform& canvas) {
    const nlohmann::json& layout = Part(Layout(), "ui");
    // Starts transparent and switched off. TryShowAd switches it on and fades it to full black,
    // and RewindLevel switches it off again. It is a raycast target, so while active it also
    // catches taps.
    GameObject* faderObject = PrefabLayout::UiPart("Fader", canvas, {{"look", {{"shape", "Rectangle"}, {"color", "#000000"}}}}, true);
    game.fader = faderObject->GetComponent<ui::Image>();
    game.fader->SetColor(Color(0, 0, 0, 0));
    faderObject->SetActive(false);

    // The end popup.
    GameObject* endObject = ui::CreateUiObject("FoodEndGamePopup", &canvas);
    ui::RectOf(*endObject).Stretch();
    auto* end = endObject->AddComponent<FoodEndGamePopup>();
    // The shade is a raycast target, so taps beside the panel stop here instead of reaching the
    // game behind it.
    GameObject* endFade = PrefabLayout::UiPart("Fade", endObject->GetTransform(), {{"look", {{"shape", "Rectangle"}, {"color", "#000000"}}}}, true);
    end->fade = endFade->GetComponent<ui::Image>();
    GameObject* endPanel = UiElement("Panel", endObject->GetTransform(), Part(layout, "endPopup"), true);
    end->thisRect = &ui::RectOf(*endPanel);
    for (int i = 0; i < 2; ++i) {
        GameObject* ray = PrefabLayout::UiPart("Rays" + std::to_string(i), endPanel->GetTransform(),
                                               {{"size", {360, 60}}, {"position", {0, 150}},
                                                {"look", {{"shape", "RoundedRectangle"}, {"color", "#FFE08280"}, {"cornerRadius", 20}}}});
        // The first bar stays level and the second is turned by 90 degrees, so the two make a
        // cross.
        ray->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, 0, i * 90.0f));
        end->rays.push_back(ray->GetComponent<ui::Image>());
    }
    // The winning and losing titles share one spot and would overlap if both were active.
    end->winLabel = &Label("WinLabel", endPanel->GetTransform(), {400, 80}, {0, 180}, "Well served!", 44, "#2E7D32")->GetGameObject();
    end->loseLabel = &Label("LoseLabel", endPanel->GetTransform(), {400, 80}, {0, 180}, "Too slow...", 44, "#C62828")->GetGameObject();
    GameObject* bucket = PrefabLayout::UiPart("TipsBucket", endPanel->GetTransform(),
                                              {{"size", {220, 90}}, {"position", {0, 40}},
                                               {"look", {{"shape", "RoundedRectangle"}, {"color", "#FFECB3"}, {"cornerRadius", 20},
                                                         {"outline", {{"color", "#FF8F00"}, {"width", 4}}}}}});
    end->tipsBucket = bucket;
    end->txtCoins = Label("TipsText", bucket->GetTransform(), {200, 80}, {0, 0}, "<sprite=0> 0", 36, "#E65100");
    end->btnHome = IconButton("HomeButton", endPanel->GetTransform(), {110, 110}, {-100, -170}, "drawings/icons/home");
    end->btnReplay = IconButton("ReplayButton", endPanel->GetTransform(), {110, 110}, {100, -170}, "drawings/icons/retry");
    // The creature stands on the top of the panel, in front of the shade.
    const float creatureScale = Number(layout, "popupCreaturePixelsPerUnit", 60.0f);
    // Half the panel's height, read with the same default as the element itself should have. At
    // 520 high the top is at 260, and the creature is set 6 lower, at 254, so that its feet meet
    // the edge.
    const float panelTop = PrefabLayout::Vec(Part(layout, "endPopup"), "size", {440, 520}).y * 0.5f;
    UiCreatureFigure* endCreature = UiCreatureFigure::Create("EndPopupCreature", endPanel->GetTransform(), creatureScale);
    ui::RectOf(endCreature->GetGameObject()).SetAnchoredPosition({0.0f, panelTop - 6.0f});
    end->skeleton = endCreature->Graphic();
    end->animations = endCreature->GetGameObject().AddComponent<AnimalAnimationsList>();
    // Despite its name the field holds the creature's own object, not a camera; switching that
    // object on or off shows or hides the figure.
    end->skeletonCamera = &endCreature->GetGameObject();
    endCreature->GetGameObject().SetActive(false);
    // Switched off last, once the fields are filled, so the scene opens without the popup.
    endObject->SetActive(false);
    game.endPopup = end;

    GameObject* adObject = ui::CreateUiObject("FoodWatchAdPopup", &canvas);
    ui::RectOf(*adObject).Stretch();
    auto* offer = adObject->AddComponent<FoodWatchAdPopup>();
    GameObject* adFade = PrefabLayout::UiPart("Fade", adObject->GetTransform(), {{"look", {{"shape", "Rectangle"}, {"color", "#000000"}}}}, true);
    offer->fade = adFade->GetComponent<ui::Image>();
    GameObject* adPanel = UiElement("Panel", adObject->GetTransform(), Part(layout, "watchAdPopup"), true);
    offer->thisRect = &ui::RectOf(*adPanel);
    // Both title fields hold the objects of text labels, not images. The labels lie in the same
    // spot, one worded for the ad and one for the coins.
    offer->watchAdImage = &Label("WatchAdTitle", adPanel->GetTransform(), {400, 80}, {0, 170}, "Watch and try again?", 34, "#1565C0")->GetGameObject();
    offer->useCoinsImage = &Label("UseCoinsTitle", adPanel->GetTransform(), {400, 80}, {0, 170}, "Try again for coins?", 34, "#1565C0")->GetGameObject();
    // One button serves both offers, as OnAdButtonClick either plays the ad or takes coins. The ad
    // icon in the middle covers -65 to 65 and the coin covers -110 to -30, so the icon and the
    // price would overlap if shown together.
    offer->watchAd = Button("WatchAdButton", adPanel->GetTransform(), {300, 206}, {0, -20}, Color::FromHtml("#1E88E5").value());
    offer->adIcon = Picture("AdIcon", offer->watchAd->GetTransform(), {130, 130}, {0, 0}, "drawings/icons/ad");
    offer->priceIcon = Picture("PriceIcon", offer->watchAd->GetTransform(), {80, 80}, {-70, 0}, "drawings/icons/coin");
    offer->txtRewindPrice = Label("RewindPrice", offer->watchAd->GetTransform(), {140, 80}, {70, 0}, "0", 48, "#FFFFFF");
    offer->closeBtn = IconButton("CloseRewindButton", adPanel->GetTransform(), {90, 90}, {0, -190}, "drawings/icons/close");
    // The two creatures stand side by side on the top of the panel.
    GameObject* pair = ui::CreateUiObject("RewindCreatures", &adPanel->GetTransform());
    // With no size of its own the pair is just a point on the panel's top edge, and the creatures
    // stand 90 to the left and right of it.
    ui::RectOf(*pair).SetSizeDelta({0.0f, 0.0f});
    ui::RectOf(*pair).SetAnchoredPosition({0.0f, PrefabLayout::Vec(Part(layout, "watchAdPopup"), "size", {440, 520}).y * 0.5f - 6.0f});
    // As in the end popup, this is the object that holds the figures. Here it is their common
    // parent, so one switch covers both.
    offer->skeletonCamera = pair;
    for (int i = 0; i < 2; ++i) {
        UiCreatureFigure* creature = UiCreatureFigure::Create(i == 0 ? "RewindCreature" : "RewindCreature2", pair->GetTransform(), creatureScale);
        // The first pass fills the plain fields and the second pass the ones beginning with
        // second.
        ui::RectOf(creature->GetGameObject()).SetAnchoredPosition({i == 0 ? -90.0f : 90.0f, 0.0f});
        (i == 0 ? offer->skeleton : offer->secondSkeleton) = creature->Graphic();
        (i == 0 ? offer->animations : offer->secondAnimations) = creature->GetGameObject().AddComponent<AnimalAnimationsList>();
    }
    offer->skeletonCamera->SetActive(false);
    adObject->SetActive(false);
    game.watchAdPopup = offer;
}

void BuildMenuAndBubble(ServerGameManager& game, engine::Transform& canvas) {
    const nlohmann::json& layout = Part(Layout(), "ui");
    GameObject* menuObject = UiElement("FoodMenu", canvas, Part(layout, "menu"), false);
    auto* menu = menuObject->AddComponent<FoodMenuController>();
    GameObject* row = ui::CreateUiObject("Buttons", &menuObject->GetTransform());
    ui::RectOf(*row).Stretch();
    auto* group = row->AddComponent<ui::HorizontalLayoutGroup>();
    const float padding = Number(layout, "menuPadding", 12.0f);
    group->SetPadding({padding, padding, padding, padding});
    group->SetSpacing(Number(layout, "menuSpacing", 10.0f));
    group->SetChildAlignment(ui::TextAnchor::MiddleCenter);
    menu->layout = group;
    menu->maxIconScale = Number(layout, "maxIconScale", 1.3f);
    // The buttons are made once, here. The layout's number, 8 by default, is therefore how many
    // FoodItems the menu has to work with.
    const int buttons = static_cast<int>(Number(layout, "menuButtons", 8));
    for (int i = 0; i < buttons; ++i) {
        GameObject* button = ui::CreateUiObject("FoodItem" + std::to_string(i), &row->GetTransform());
        ui::RectOf(*button).SetSizeDelta({80, 80});
        auto* click = button->AddComponent<ui::Image>();
        // Invisible but still there to be hit: this image gives the button its 80 by 80 touch
        // area. The picture is a separate child, so its size can change without changing that
        // area.
        click->SetColor(Color(1, 1, 1, 0));
        GameObject* icon = ui::CreateUiObject("Icon", &button->GetTransform());
        auto* image = icon->AddComponent<ui::Image>();
        auto* item = button->AddComponent<FoodItem>();
        item->image = image;
        item->clickImage = click;
        item->minDragDistance = Number(layout, "minDragDistance", 30.0f);
        menu->items.push_back(item);
    }
    game.foodMenu = menu;

    GameObject* bubbleObject = UiElement("OrderBubble", canvas, Part(layout, "bubble"), false);
    auto* bubble = bubbleObject->AddComponent<OrderBubble>();
    bubble->itemScale = Number(layout, "bubbleItemScale", 0.6f);
    bubble->showAniationTime = Number(layout, "showAnimationTime", 0.25f);
    bubble->minBubbleShowTime = Number(layout, "minBubbleShowTime", 2.0f);
    // The whole canvas serves as the bubble's safe area.
    bubble->safeArea = &ui::RectOf(canvas.GetGameObject());
    const float bubblePadding = Number(layout, "bubblePadding", 12.0f);
    // The bubble holds two layouts, a row and a grid, both stretched over the same area and using
    // the same padding and spacing keys. Changing either key moves both.
    GameObject* rowObject = ui::CreateUiObject("Row", &bubbleObject->GetTransform());
    ui::RectOf(*rowObject).Stretch();
    auto* rowLayout = rowObject->AddComponent<ui::HorizontalLayoutGroup>();
    rowLayout->SetPadding({bubblePadding, bubblePadding, bubblePadding, bubblePadding});
    rowLayout->SetSpacing(Number(layout, "bubbleSpacing", 6.0f));
    rowLayout->SetChildAlignment(ui::TextAnchor::MiddleCenter);
    GameObject* gridObject = ui::CreateUiObject("Grid", &bubbleObject->GetTransform());
    ui::RectOf(*gridObject).Stretch();
    auto* grid = gridObject->AddComponent<ui::GridLayoutGroup>();
    grid->SetPadding({bubblePadding, bubblePadding, bubblePadding, bubblePadding});
    grid->SetCellSize(PrefabLayout::Vec(layout, "bubbleCell", {56, 56}));
    const float spacing = Number(layout, "bubbleSpacing", 6.0f);
    grid->SetSpacing({spacing, spacing});
    grid->SetChildAlignment(ui::TextAnchor::MiddleCenter);
    grid->SetConstraint(ui::GridConstraint::FixedColumnCount, 1);
    bubble->rowLayout = rowLayout;
    bubble->layoutGrid = grid;
    const int panels = static_cast<int>(Number(layout, "bubblePanels", 10));
    for (int i = 0; i < panels; ++i) {
        // Each pass makes one cell in the row and one in the grid, so the two lists stay equally
        // long and an index means the same cell number in both. Ten panels make twenty cells.
        for (auto [parent, list] : {std::pair{rowObject, &bubble->rowIngredientPanels}, std::pair{gridObject, &bubble->ingredientPanelsGrid}}) {
            GameObject* cell = ui::CreateUiObject("Cell" + std::to_string(i), &parent->GetTransform());
            GameObject* panel = ui::CreateUiObject("Icon", &cell->GetTransform());
            auto* image = panel->AddComponent<ui::Image>();
            // The icons let taps through to whatever lies under the bubble.
            image->SetRaycastTarget(false);
            list->push_back(image);
            // The lists hold the inner icon, but it is the cell around it that is switched off. To
            // show an icon, its parent must be made active.
            cell->SetActive(false);
        }
    }
    game.bubble = bubble;
    // Counts the panels of one layout, not of both together.
    game.bubblePanelCount = panels;
    bubbleObject->SetActive(false);

    GameObject* timerObject = UiElement("PatienceBar", canvas, Part(layout, "timer"), false);
    GameObject* fillObject = PrefabLayout::UiPart("Fill", timerObject->GetTransform(),
                                                  {{"look", {{"shape", "RoundedRectangle"}, {"color", "#7CB342"}, {"cornerRadius", 12}}}});
    auto* fill = fillObject->GetComponent<ui::Image>();
    // The bar starts full and is filled horizontally, so lowering the amount shortens it along its
    // length.
    fill->SetFill(engine::FillMethod::Horizontal, 1.0f);
    auto* timer = timerObject->AddComponent<HungerTimer>();
    timer->fill = fill;
    timer->goodColor = Colour(layout, "timerGood", timer->goodColor);
    timer->badColor = Colour(layout, "timerBad", timer->badColor);
    game.timer = timer;
    timerObject->SetActive(false);
}

// Builds a whole scene from code. The manager is created before the plate, the customers and the
// interface, because those steps write their results into its fields.
void BuildServingScene(Scenes scene) {
    RegisterRestaurantPrefabs();
    AddLastingServices();
    const nlohmann::json& layout = Layout();
    // The scene's own file is held as a copy for the length of this build, while the shared layout
    // is loaded once for the three scenes.
    const nlohmann::json own = PrefabLayout::Load(std::string(SCENE_FOLDER) + EnumName(scene));

    const nlohmann::json& cameraPart = Part(layout, "camera");
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    // By default the parts placed below lie between z -3 and 5, so at -10 the camera stands in
    // front of them.
    cameraObject->GetTransform().SetPosition({0.0f, Number(cameraPart, "y", 2.0f), -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(Number(cameraPart, "size", 5.0f));
    camera->SetBackgroundColor(Colour(cameraPart, "background", Color::White()));
    // Lets taps reach the colliders of the creatures and the plate. The interface has a raycaster
    // of its own on the canvas.
    cameraObject->AddComponent<ui::Physics2DRaycaster>();

    GameObject* wall = Sprite("Wall", Part(layout, "wall"));
    // The look is copied out, recoloured and set again, since changing the copy alone would not
    // reach the renderer. A scene without its own wall colour keeps the one from the shared
    // layout; the counter below works the same way.
    engine::PlaceholderLook wallLook = wall->GetComponent<engine::SpriteRenderer>()->Look();
    wallLook.color = Colour(own, "wallColor", wallLook.color);
    wall->GetComponent<engine::SpriteRenderer>()->SetLook(wallLook);
    Sprite("Floor", Part(layout, "floor"));
    GameObject* counter = Sprite("Counter", Part(layout, "counter"));
    engine::PlaceholderLook counterLook = counter->GetComponent<engine::SpriteRenderer>()->Look();
    counterLook.color = Colour(own, "counterColor", counterLook.color);
    // The sign on the counter shows the scene's title, or its enum name when the file gives none.
    counterLook.label = {own.value("title", EnumName(scene)), 0.4f, Color::White(), true};
    counter->GetComponent<engine::SpriteRenderer>()->SetLook(counterLook);

    GameObject* managerObject = GameObject::Create("ServerGameManager");
    auto* game = managerObject->AddComponent<ServerGameManager>();
    game->mainCamera = camera;
    // A missing or unknown name falls back to FastFood, and the chef to strawberry, so a misspelt
    // value gives a working scene with the wrong look instead of an error.
    game->restaurant = ParseEnum<RestaurantType>(own.value("restaurant", std::string())).value_or(RestaurantType::FastFood);
    game->chefAnimalType = ParseEnum<BabyTypes>(own.value("chefAnimalType", std::string())).value_or(BabyTypes::strawberry);
    game->maxSameFillsInRow = static_cast<int>(Number(own, "maxSameFillsInRow", 2));
    for (const auto& kind : own.value("defaultOrderingSkins", nlohmann::json::array())) {
        // Entries that aren't strings or don't name a known kind are dropped, so the list can end
        // up shorter than in the file, or empty.
        if (auto parsed = kind.is_string() ? ParseEnum<BabyTypes>(kind.get<std::string>()) : std::nullopt) {
            game->defaultOrderingSkins.push_back(*parsed);
        }
    }
    // The check for the key must come first, because indexing a const JSON object with a missing
    // key is undefined. Without a level the field is left as it was, and IsWon and CompleteLevel
    // test for null.
    if (own.contains("level") && own["level"].is_string()) game->level = FoodLevelData::Load(own["level"].get<std::string>());
    game->rewards = RewardsData::Instance();
    game->soundsController = managerObject->AddComponent<FoodGameSoundController>();
    game->clothController = managerObject->AddComponent<ClothSkinsManager>();
    // Looked up by restaurant, not by scene, so two scenes with the same restaurant share their
    // clothes. If nothing loads, the list is left alone.
    auto clothes = RestaurantClothesData::Load("data/appearance/RestaurantClothes/" + EnumName(game->restaurant));
    if (clothes) game->orderingClothes = clothes->orderingAnimalClothes;
    auto* animations = managerObject->AddComponent<AnimalAnimationsList>();
    animations->animationsData = AnimalAnimationsData::Load(AnimalBehaviour::ANIMATIONS_DATA_PATH);
    game->animations = animations;

    const nlohmann::json& customers = Part(layout, "customers");
    game->orderPosition = Point(customers, "orderPosition", {0.7f, 0.1f, 1.0f});
    game->tipPosition = Point(customers, "tipPosition", {-1.3f, 0.1f, 1.0f});
    // These three lists come back empty when their key is missing.
    game->queuePositions = Points(customers, "queuePositions");
    game->startPositions = Points(customers, "startPositions");
    game->walkOffPositions = Points(customers, "walkOffPositions");
    game->walkSpeed = Number(customers, "walkSpeed", 3.0f);
    game->maxPositionFromScreenSideX = Number(customers, "maxPositionFromScreenSideX", 1.5f);
    const int customerCount = static_cast<int>(Number(customers, "count", 4));
    for (int i = 0; i < customerCount; ++i) {
        // The customers all begin at the last start position, or at a default point when the list
        // is empty, since back() on an empty vector is undefined.
        game->animals.push_back(Creature("Customer" + std::to_string(i), customers,
                                         game->startPositions.empty() ? Vector3{} : game->startPositions.back()));
    }
    // The chef comes from the same function as the customers, so the collider settings under
    // customers apply here too.
    game->chefAnimal = Creature("Chef", customers, Point(Part(layout, "chef"), "position", {-1.7f, 0.3f, 0.5f}));

    // The plate, its slots, the drink and the placeholder that flies to the customer.
    const nlohmann::json& platePart = Part(layout, "plate");
    GameObject* plate = Sprite("Plate", platePart);
    auto* box = plate->AddComponent<engine::BoxCollider2D>();
    box->SetSize(PrefabLayout::Vec(platePart, "colliderSize", {2.6f, 1.8f}));
    box->SetOffset(PrefabLayout::Vec(platePart, "colliderOffset", {0.0f, 0.6f}));
    auto* table = plate->AddComponent<TableController>();
    table->foodPlace = &plate->GetTransform();
    table->particlesPoolParent = &plate->GetTransform();
    const int slots = static_cast<int>(Number(platePart, "slots", 12));
    const Vector3 drinkAt = Point(platePart, "drinkPosition", {1.5f, 0.35f, -0.05f});
    // A child of the plate with the same look and no offset, so it covers the plate exactly. It is
    // the copy that travels while the real plate stays.
    GameObject* placeholder = GameObject::Create("PlatePlaceholder", &plate->GetTransform());
    placeholder->AddComponent<engine::SpriteRenderer>()->SetLook(PrefabLayout::Look(platePart, "look"));
    for (int i = 0; i < slots; ++i) {
        // The plate and its placeholder get their slots in the same pass, so slot i of one matches
        // slot i of the other.
        for (auto [parent, list] : {std::pair{plate, &table->tableItems}, std::pair{placeholder, &table->placeholderItems}}) {
            GameObject* slot = GameObject::Create("Item" + std::to_string(i), &parent->GetTransform());
            // Each slot lies 0.01 nearer the camera than the one before: slot 0 at -0.01, slot 11
            // at -0.12. Later ingredients thus come out in front of earlier ones.
            slot->GetTransform().SetLocalPosition({0.0f, 0.0f, -0.01f * static_cast<float>(i + 1)});
            list->push_back(slot->AddComponent<engine::SpriteRenderer>());
            slot->SetActive(false);
        }
    }
    // The pairs hold the addresses of the table's two drink fields, so the assignment through slot
    // fills drinkItem first and placeholderDrinkItem second.
    for (auto [parent, slot] : {std::pair{plate, &table->drinkItem}, std::pair{placeholder, &table->placeholderDrinkItem}}) {
        GameObject* drink = GameObject::Create("Drink", &parent->GetTransform());
        drink->GetTransform().SetLocalPosition(drinkAt);
        *slot = drink->AddComponent<engine::SpriteRenderer>();
        drink->SetActive(false);
    }
    // Hidden as a whole. Its slots and drink are switched off one by one as well, so activating
    // the placeholder alone shows just the bare plate.
    placeholder->SetActive(false);
    game->table = table;
    game->tablePlaceHolder = placeholder;
    game->plateMoveTime = Number(platePart, "plateMoveTime", 0.5f);
    // Falls back to the value the manager already has, so the layout needs to name this point only
    // to change it.
    game->animalFoodPlatePosition = Point(platePart, "animalFoodPlatePosition", game->animalFoodPlatePosition);
    game->animalFoodPlateScale = Number(platePart, "animalFoodPlateScale", game->animalFoodPlateScale);
    game->plateEffectPosition = &plate->GetTransform();

    GameObject* offer = GameObject::Create("OfferBoard");
    offer->GetTransform().SetPosition(Point(Part(layout, "offer"), "position", {-2.1f, 5.6f, 5.0f}));
    // The renderer gets no look here, so the board is blank until the game gives it one.
    game->offer = offer->AddComponent<engine::SpriteRenderer>();

    const nlohmann::json& coinsPart = Part(layout, "tipCoins");
    // An empty object that only marks a place; the manager keeps its transform as the tips'
    // target.
    GameObject* tipTarget = GameObject::Create("TipContainer");
    tipTarget->GetTransform().SetPosition(Point(coinsPart, "target", {2.2f, 6.4f, -3.0f}));
    game->tipContainerPosition = &tipTarget->GetTransform();
    for (int i = 0; i < static_cast<int>(Number(coinsPart, "count", 6)); ++i) {
        // The coins are made ahead and hidden. Their number, 6 by default, is independent of the
        // tips' value, which totalCoins keeps.
        GameObject* coin = Sprite(("TipCoin" + std::to_string(i)).c_str(), coinsPart);
        game->coins.push_back(coin->GetComponent<engine::SpriteRenderer>());
        coin->SetActive(false);
    }
    const nlohmann::json& winPart = Part(layout, "winParticles");
    GameObject* win = Sprite("WinParticles", winPart);
    auto* confetti = win->AddComponent<engine::ParticleSystem>();
    // The two colours are the ends of the range the confetti is drawn from. Calling value() is
    // fine on these literals, but a malformed one would throw while the scene is being built.
    confetti->Main().startColor = engine::MinMaxColor(Color::FromHtml("#FFEB3B").value(), Color::FromHtml("#E91E63").value());
    confetti->Main().startSize = 0.2f;
    confetti->Main().startSpeed = 2.0f;
    confetti->Emission().rateOverTime = 30.0f;
    // Unlike the splash this is a steady stream of 30 a second, so it is kept off until FinishGame
    // activates it on a win.
    win->SetActive(false);
    game->winParticles.push_back(win);

    // The interface.
    GameObject* canvasObject = ui::CreateUiObject("ServingUI");
    canvasObject->AddComponent<ui::Canvas>()->SetSortingOrder(5);
    canvasObject->AddComponent<ui::GraphicRaycaster>();
    const nlohmann::json& uiPart = Part(layout, "ui");
    game->btnBack = UiElement("BackButton", canvasObject->GetTransform(), Part(uiPart, "backButton"), true)->AddComponent<ui::Button>();
    GameObject* coinsObject = UiElement("CoinsLabel", canvasObject->GetTransform(), Part(uiPart, "coinsLabel"), false);
    // Searches the children too, so the text may sit on the label's own object or below it.
    game->coinsLabel = coinsObject->GetComponentInChildren<ui::Text>();
    // The order here is the order of the canvas's children: menu, bubble and patience bar first,
    // then the cards and the fail panel, and last the fader and the popups, which have to cover
    // the rest.
    BuildMenuAndBubble(*game, canvasObject->GetTransform());
    BuildCards(*game, canvasObject->GetTransform(), game->soundsController);
    BuildPopups(*game, canvasObject->GetTransform());

    engine::Log::Info("Serving scene: " + EnumName(scene));
}

}  // namespace

void RegisterRestaurantPrefabs() {
    // Runs again on every build of a serving scene, so the check keeps the prefab from being
    // registered twice.
    if (!engine::Prefabs::Has(TableController::SPLASH_PREFAB)) engine::Prefabs::Register(TableController::SPLASH_PREFAB, BuildSplash);
}

void RegisterRestaurantScenes() {
    for (Scenes scene : {Scenes::FastFood, Scenes::Diner, Scenes::Restaurant}) {
        // The scene is captured by value because the builder runs when the scene is loaded, after
        // the loop variable is gone. The registered name must stay the EnumName text, which
        // OnInterstitialAdFinished passes to LoadScene.
        engine::SceneManager::RegisterScene(EnumName(scene), [scene](engine::Scene&) { BuildServingScene(scene); });
    }
    // The map has a builder of its own and uses none of the serving layout. It is registered here
    // because both ways out of a level, OnGameFinish and GoBackClick, lead to it.
    engine::SceneManager::RegisterScene(EnumName(Scenes::FoodGameMap), BuildFoodGameMap);
}
