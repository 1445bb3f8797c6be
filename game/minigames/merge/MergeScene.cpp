/*
 * Builds the merge minigame's scene from two JSON assets, one with the layout and one with the
 * game's levels and merge order. Small helpers each turn one part of the layout into objects and
 * hand back the component that the rest needs. The scene function creates camera, touch input and
 * background first, then fills a controller that stays switched off while its session, looks,
 * hints and screen are attached. Switching it on is the last step, so it starts with its fields in
 * place. Wrong entries in the platform tables are logged and skipped or replaced instead of
 * stopping the build.
 */
#include "game/minigames/merge/MergeScene.h"

#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/framework/EnumNames.h"
#include "game/framework/Scenes.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/input/EngineSeams.h"
#include "game/framework/input/InputManager.h"
#include "game/framework/popups/CoinPopups.h"
#include "game/framework/popups/PopupController.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/world/minigame/MinigameScreen.h"
#include "game/framework/MergeDataManager.h"
#include "game/world/creatures/UiCreatureFigure.h"
#include "game/minigames/merge/MergeGameController.h"
#include "game/minigames/merge/MergeGameSounds.h"
#include "game/minigames/merge/screen/MergeBackground.h"
#include "game/minigames/merge/screen/MergeHint.h"
#include "game/minigames/merge/screen/MergeObjectParticles.h"
#include "game/minigames/merge/screen/MergePowerUpButton.h"
#include "game/minigames/merge/screen/MergePowerUpEffect.h"
#include "game/minigames/merge/screen/MergeProgressBar.h"
#include "game/minigames/merge/screen/MergeTutorialHints.h"
#include "game/framework/loading/LastingServices.h"
#include "game/framework/data/RewardsData.h"

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vector2;
using MinigameScreen::AnchoredButton;
using MinigameScreen::ResultPopup;
using nlohmann::json;
using PrefabLayout::Number;
using PrefabLayout::Part;
using PrefabLayout::Vec3;

namespace {

// The same string serves as the path to load and as the source name that MergeGameData::FromJson
// gets for its messages.
constexpr const char* GAME_DATA = "minigames/merge/MergeGameData";
constexpr const char* LAYOUT = "minigames/merge/MergeScene";
constexpr const char* TAG = "Merge: ";

// The platform records of the layout, and the colour and tap-count tables, checked: each
// obstacle colour once, each platform colour listed there, counts from 1 to the pieces.
engine::SpriteRenderer* SpriteWithLook(GameObject& go, const engine::PlaceholderLook& look, int order) {
    // The renderer goes on the object passed in, so the caller decides whether the sprite sits on
    // the owner or on a child that can move or hide by itself. The orders used here run from -30
    // for the sky to 30 for the tutorial's circle.
    auto* sprite = go.AddComponent<engine::SpriteRenderer>();
    sprite->SetLook(look);
    sprite->SetSortingOrder(order);
    return sprite;
}

// The bar that the earned steps fill: its slider and fill, the icon the sparkles fly to,
// the gift at its end and the "n / total" label.
MergeProgressBarController* BuildProgressBar(engine::Transform& canvas, const json& part, const json& looks, engine::Camera* camera) {
    // Builds the slider from the outside in: bar, fill area, fill. The slider drives the fill's
    // rectangle, so the fill has to be a child of the area and not of the bar itself.
    GameObject* go = MinigameScreen::Anchored("ProgressBar", canvas, part);
    auto* bar = go->AddComponent<MergeProgressBarController>();
    auto* slider = go->AddComponent<ui::Slider>();
    GameObject* area = ui::CreateUiObject("FillArea", &go->GetTransform());
    // The area stretches over the whole bar, and the negative size delta makes it 8 units smaller
    // each way, which leaves a rim of the bar visible around the fill.
    ui::RectOf(*area).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    ui::RectOf(*area).SetSizeDelta({-8.0f, -8.0f});
    GameObject* fill = ui::CreateUiObject("ProgressFill", &area->GetTransform());
    ui::RectOf(*fill).SetSizeDelta({0.0f, 0.0f});
    auto* fillImage = fill->AddComponent<ui::Image>();
    fillImage->SetLook(PrefabLayout::Look(Part(part, "fill"), "look"));
    slider->SetFillRect(&ui::RectOf(*fill));
    bar->progressBar = slider;
    bar->progressBarFill = fillImage;
    // Two fallbacks: a layout without the key gives the text for white, and a text that is no
    // colour gives white through value_or.
    bar->progressBarHighlight = engine::Color::FromHtml(part.value("highlight", "#FFFFFF")).value_or(engine::Color::White());
    bar->barIcon = PrefabLayout::UiPart("ProgressBarIcon", go->GetTransform(), Part(part, "icon"))->GetComponent<ui::Image>();
    bar->giftIcon = PrefabLayout::UiPart("ProgressGiftIcon", go->GetTransform(), Part(part, "gift"))->GetComponent<ui::Image>();
    bar->label = PrefabLayout::UiPart("ProgressLabel", go->GetTransform(), Part(part, "label"))->GetComponent<ui::Text>();
    // The sparkle comes from the layout's shared looks, not from the bar's own part, because the
    // controller's sparkleTemplate can fall back to the same entry.
    bar->particlesTemplate = PrefabLayout::Look(looks, "sparkle");
    bar->gameCamera = camera;
    return bar;
}

// A decoration of the climb: its heights and places, how far it scrolls at each climb and
// where it hides; with "moveTo" it also goes back and forth.
MergeBackgroundObject* BuildDecoration(const json& part) {
    // Makes one of two shapes, chosen by the "moveTo" key. The shared scrolling fields are filled
    // at the end through the base pointer, so both shapes read the same keys.
    GameObject* go = GameObject::Create(part.value("name", std::string("Decoration")));
    MergeBackgroundObject* object = nullptr;
    if (part.contains("moveTo")) {
        // The sprite sits on a child handed over as movedObject, which keeps its back-and-forth
        // motion apart from the position of the decoration itself.
        GameObject* moved = GameObject::Create("Look", &go->GetTransform());
        auto* animated = go->AddComponent<MergeBackgroundObjectAnimated>();
        animated->movedObject = SpriteWithLook(*moved, PrefabLayout::Look(part, "look"), -10);
        animated->moveToPosition = Vec3(part, "moveTo");
        animated->speed = Number(part, "speed", 50.0f);
        animated->isRepeating = part.value("isRepeating", true);
        object = animated;
    } else {
        SpriteWithLook(*go, PrefabLayout::Look(part, "look"), -10);
        // Without "moveTo" nothing moves inside the decoration, so sprite and component share one
        // object.
        object = go->AddComponent<MergeBackgroundObject>();
    }
    // Places are kept in the layout's order. A missing field takes its fallback here: height 0,
    // rotation 0 and no alignment with the camera's bottom.
    for (const auto& entry : part.value("heightsAndPositions", json::array())) {
        HeightAndPosition place;
        place.cameraHeight = entry.value("cameraHeight", 0);
        place.spawnPosition = Vec3(entry, "spawnPosition");
        place.zRotation = Number(entry, "zRotation", 0.0f);
        place.isAlignedWithCamBottom = entry.value("isAlignedWithCamBottom", false);
        object->heightsAndPositions.push_back(place);
    }
    object->scrollSpeed = Number(part, "scrollSpeed", 1.0f);
    object->yPositionToHide = Number(part, "yPositionToHide", -10.0f);
    object->isRespawned = part.value("isRespawned", true);
    object->hasParticles = part.value("hasParticles", false);
    // A decoration starts hidden. Its places are only stored here, and none is applied to the
    // object yet.
    go->SetActive(false);
    return object;
}

// The sky and room quads behind everything, the wall's pattern and the decorations.
MergeBackgroundController* BuildBackground(const json& part) {
    // Sorting orders stack the layers: sky -30, room -29, wall pattern -28, then the decorations
    // at -10. Keep the gap, since the rainbow's light uses -20 to shine between wall and
    // decorations.
    GameObject* go = GameObject::Create("MergeBackground");
    go->GetTransform().SetPosition({0.0f, 0.0f, 40.0f});
    auto* background = go->AddComponent<MergeBackgroundController>();
    GameObject* sky = GameObject::Create("Sky", &go->GetTransform());
    background->skyRenderer = SpriteWithLook(*sky, PrefabLayout::Look(part, "sky"), -30);
    GameObject* room = GameObject::Create("Room", &go->GetTransform());
    background->roomRenderer = SpriteWithLook(*room, PrefabLayout::Look(part, "room"), -29);
    // The pattern is a child of the room, so it moves and hides together with the room.
    GameObject* pattern = GameObject::Create("WallPattern", &room->GetTransform());
    background->wallPattern = SpriteWithLook(*pattern, PrefabLayout::Look(part, "wallPattern"), -28);
    background->initialRoofHeight = Number(part, "initialRoofHeight", 0.0f);
    for (const auto& entry : part.value("objects", json::array())) background->backgroundObjects.emplace_back(BuildDecoration(entry));
    // The roof is built like any other decoration but kept out of backgroundObjects, so code that
    // walks that list does not touch it. Without the key the pointer keeps its initial value.
    if (part.contains("roof")) background->roof = BuildDecoration(part["roof"]);
    return background;
}

// Turns the layout's "platforms" part into board settings. It fills only what the layout decides;
// MergeSession::Begin adds the merge order, the goal, the mode and the collapse values later. The
// tap table is read before the colour table because the second loop checks its colours against the
// first.
void ReadBoard(MergeBoard::Settings& settings, const json& layout) {
    const json board = Part(layout, "platforms");
    for (const auto& entry : board.value("placed", json::array())) {
        MergePlatformSlot slot;
        slot.x = Number(entry, "x", 0.0f);
        slot.initialYPosition = Number(entry, "initialYPosition", MergeBoard::MIN_PLATFORM_POSITION);
        settings.platforms.push_back(slot);
    }
    // The board is given at least one platform, since the session puts its first egg on a platform
    // as soon as it begins.
    if (settings.platforms.empty()) {
        engine::Log::Error(std::string(TAG) + "the layout places no platform; one stands in the middle");
        settings.platforms.emplace_back();
    }
    settings.platformTemplate.initialYPosition = Number(Part(board, "template"), "initialYPosition", MergeBoard::MIN_PLATFORM_POSITION);
    // Read before the tap table, because it is the upper limit for each tap count. The cast drops
    // a fraction, so 4.7 means 4 pieces.
    const int pieces = static_cast<int>(Number(board, "obstaclePieces", 4));
    settings.obstaclePieces = pieces;
    std::set<PlatformColors> listed;
    int index = 0;
    for (const auto& entry : board.value("platformsObstacleData", json::array())) {
        // The index moves on for skipped entries too, so the message names the entry's real place
        // in the layout: the third entry is [2] even if the first was dropped.
        const std::string where = "platformsObstacleData[" + std::to_string(index++) + "]";
        auto color = ParseEnum<PlatformColors>(entry.value("platformColor", std::string()));
        if (!color) {
            engine::Log::Error(std::string(TAG) + where + " names no colour; skipped");
            continue;
        }
        // insert reports false for a colour already in the set. With Pink at 2 taps and a later
        // Pink at 3, the 2 stays and the later count is not even read.
        if (!listed.insert(*color).second) {
            engine::Log::Error(std::string(TAG) + where + " lists " + std::string(EnumName(*color)) + " again; the first entry holds");
            continue;
        }
        int taps = entry.value("tapCount", 1);
        // A count out of range is not moved to the nearest limit. With 4 pieces, 0 and 5 both
        // become 1, and the colour still counts as listed.
        if (taps < 1 || taps > pieces) {
            engine::Log::Error(std::string(TAG) + where + " needs " + std::to_string(taps) + " taps, outside 1 to " +
                               std::to_string(pieces) + "; 1 is used");
            taps = 1;
        }
        settings.obstacleTaps.emplace_back(*color, taps);
    }
    for (const auto& entry : board.value("platformColors", json::array())) {
        PlatformColor color;
        auto name = ParseEnum<PlatformColors>(entry.value("platformColor", std::string()));
        if (!name) {
            engine::Log::Error(std::string(TAG) + "platformColors names an unknown colour; skipped");
            continue;
        }
        color.platformColor = *name;
        for (const auto& range : entry.value("heightRanges", json::array())) {
            // Something other than a two-element array is dropped without a message, and the
            // colour is kept with the ranges that remain, possibly none.
            if (range.is_array() && range.size() == 2) color.heightRanges.emplace_back(range[0].get<float>(), range[1].get<float>());
        }
        // This is a warning and not a rejection: the colour is still added below.
        if (!listed.contains(*name)) {
            engine::Log::Error(std::string(TAG) + "platform colour " + std::string(EnumName(*name)) +
                               " has no obstacle tap count; its obstacles break at the first tap");
        }
        settings.colors.push_back(color);
    }
}

}  // namespace

// Ties the builder to the enum's name for the scene, so loading by that name finds it. It has to
// run before the scene is first asked for.
void RegisterMergeScene() { engine::SceneManager::RegisterScene(EnumName(Scenes::MergeMinigame), BuildMergeMinigame); }

// Creates the whole scene in one pass. The order matters in places: prefabs are registered before
// they are instantiated by name, the camera exists before the parts that keep a pointer to it, and
// the controller is switched on last.
void BuildMergeMinigame(engine::Scene&) {
    RegisterFrameworkPrefabs();
    AddLastingServices();
    const json layout = PrefabLayout::Load(LAYOUT);
    MergeGameData data = MergeGameData::FromJson(PrefabLayout::Load(GAME_DATA), GAME_DATA);

    const json cameraPart = Part(layout, "camera");
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0.0f, Number(cameraPart, "y", 0.0f), -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(Number(cameraPart, "size", 7.0f));
    // As with the bar's highlight, a missing key uses the default text, while an unreadable colour
    // ends up white.
    camera->SetBackgroundColor(engine::Color::FromHtml(cameraPart.value("background", "#9FD3F5")).value_or(engine::Color::White()));

    auto* router = GameObject::Create("InputManager")->AddComponent<InputManager>();
    // Input uses the same camera that the game draws with, so a touch and the platform seen under
    // it agree on the position.
    router->gameCamera = std::make_shared<CameraScreenSpace>(camera);
    // A touch on the screen's buttons stays on them: it is no touch of the game under them.
    router->uiRaycasters.push_back(std::make_shared<EventSystemSeam>());

    MergeBackgroundController* background = BuildBackground(Part(layout, "background"));

    GameObject* controllerObject = GameObject::Create("MergeGameController");
    // Switched off before the component is added and until the end of this function. Otherwise the
    // controller could start while its session, board settings and buttons are still unset.
    controllerObject->SetActive(false);
    auto* game = controllerObject->AddComponent<MergeGameController>();
    game->gameCamera = camera;
    game->background = background;
    {
        // The rainbow: its moving head and the sky's light.
        GameObject* effectObject = GameObject::Create("MergePowerUpEffect");
        GameObject* trail = GameObject::Create("RainbowTrail", &effectObject->GetTransform());
        // Order -8 puts the rainbow's head just in front of the decorations at -10.
        SpriteWithLook(*trail, PrefabLayout::Look(Part(layout, "looks"), "rainbow"), -8);
        trail->SetActive(false);
        GameObject* light = GameObject::Create("RainbowLight", &effectObject->GetTransform());
        light->GetTransform().SetPosition({0.0f, 0.0f, 35.0f});
        // Order -20 lies over the wall pattern at -28 and under the decorations, so the light
        // tints the backdrop without covering them.
        auto* lightSprite = SpriteWithLook(*light, PrefabLayout::Look(Part(layout, "looks"), "rainbowLight"), -20);
        light->SetActive(false);
        auto* effect = effectObject->AddComponent<MergePowerUpBackgroundEffect>();
        effect->rainbowTrail = trail;
        effect->lightRenderer = lightSprite;
        // The particles are built on the trail object, so they follow the moving head and are
        // switched off with it.
        effect->rainbowParticles = MergeObjectParticles::Build(*trail, "RainbowParticles", Part(Part(layout, "particles"), "rainbow"));
        game->rainbow = effect;
        // Controller and background share this one effect. Replacing it later means changing both
        // pointers.
        background->powerUpEffect = effect;
    }
    game->platformsParent = GameObject::Create("Platforms");
    game->sparklesParent = GameObject::Create("Sparkles");
    const auto rewards = RewardsData::Instance();
    // The reward values are collected into a plain record, so the session works without asking
    // RewardsData again.
    MergeRewards merge;
    merge.rewindCost = rewards->rewindCoins();
    merge.mergeFinishBonusCoins = rewards->mergeBonusCoins();
    merge.mergeNoAdsCoinsMultiplier = rewards->mergeNoAdsCoinsCof();
    merge.clothRewards = rewards->MergeMinigameClothRewards();
    // Both records are moved into the session. From here on the level data has to be read through
    // session->Data(), as the log line at the end does.
    game->session = std::make_unique<MergeSession>(std::move(data), std::move(merge));
    // Picks mode, goal and step total from the saved level. It has to come before the session's
    // Begin, which passes these values to the board.
    game->session->Create(MergeDataManager::MergeGameLevel());
    // The sounds stay for the visit; a kind without a clip is named and stays silent.
    const std::vector<MergeGameSound> sounds = MergeGameSoundsManager::LoadSounds(MergeGameSoundsManager::SOUNDS_PATH);
    MergeGameSoundsManager::CheckSounds(sounds);
    MergeGameSoundsManager::Instance().SetMergeGameSounds(sounds);
    ReadBoard(game->boardSettings, layout);

    const json looks = Part(layout, "looks");
    game->objectLooks = looks;
    game->particleLooks = Part(layout, "particles");
    // A layout without an own "adSparkle" reuses the general sparkle.
    game->sparkleTemplate = PrefabLayout::Look(looks, "adSparkle", PrefabLayout::Look(looks, "sparkle"));
    // Read before the loop below, which uses it as the fallback for each creature's look.
    game->defaultKindLook = PrefabLayout::Look(looks, "defaultCreature");
    const json kinds = Part(looks, "creatures");
    for (BabyTypes kind : EnumValues<BabyTypes>()) {
        if (kind == BabyTypes::None) continue;
        const std::string name(EnumName(kind));
        if (!kinds.contains(name)) {
            // Such a kind gets no entry in kindLooks at all, so a lookup there has to cope with a
            // kind that is not found.
            engine::Log::Error(std::string(TAG) + "no look for " + name + "; the default look shows");
            continue;
        }
        game->kindLooks[kind] = PrefabLayout::Look(kinds, name.c_str(), game->defaultKindLook);
    }
    const json clouds = Part(looks, "clouds");
    // items() is a view of the object it is called on, so clouds has to stay a named value that
    // outlives the loop. A key that is no platform colour is passed over without a message.
    for (const auto& [name, part] : clouds.items()) {
        if (auto color = ParseEnum<PlatformColors>(name)) game->cloudLooks[*color] = PrefabLayout::Look(clouds, name.c_str());
    }
    const json animations = Part(layout, "animations");
    // Reads one animation record; the merge, entrance and fall animations share its keys and
    // fallbacks.
    auto animation = [](const json& entry) {
        MergeAnimation a{entry.value("animation", std::string("idle0")), Number(entry, "loopingAnimDuration", 0.0f)};
        // The sound settings are touched only when the entry names a known sound, and the sound is
        // then on unless the entry says otherwise. Without one, the record's own defaults stand.
        if (auto sound = ParseEnum<AnimalSounds>(entry.value("audioType", std::string()))) {
            a.audioType = *sound;
            a.isAudioEnabled = entry.value("isAudioEnabled", true);
            a.isAudioPlayedOnce = entry.value("isAudioPlayedOnce", false);
        }
        return a;
    };
    for (const auto& entry : animations.value("merge", json::array())) game->mergeAnimationData.mergeAnimations.push_back(animation(entry));
    for (const auto& entry : animations.value("entrance", json::array())) {
        game->mergeAnimationData.entranceAnimations.push_back(animation(entry));
    }
    if (animations.contains("fall")) game->mergeAnimationData.fallAnimation = animation(animations["fall"]);
    game->pinkHint = PrefabLayout::Look(looks, "pinkHint");
    game->blueHint = PrefabLayout::Look(looks, "blueHint");
    GameObject* arrowObject = GameObject::Create("MergeHintArrow");
    auto* arrow = arrowObject->AddComponent<MergeHint>();
    GameObject* arrowLook = GameObject::Create("ArrowLook", &arrowObject->GetTransform());
    arrowLook->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -90.0f});  // the look points up, the arrow along +x
    // The sprite is on a child so that its fixed turn of -90 degrees stays separate from the
    // parent, which can be rotated freely to aim the arrow.
    arrow->hintRenderer = SpriteWithLook(*arrowLook, PrefabLayout::Look(looks, "mergeArrow"), 20);
    arrowObject->SetActive(false);
    game->mergeHint = arrow;

    // The tutorial's hand, circle and darkening, drawn over the board.
    GameObject* hintsObject = GameObject::Create("MergeTutorialHints");
    auto* hints = hintsObject->AddComponent<MergeTutorialHints>();
    // The framework's hint hand, the one every tutorial shows.
    hints->hand = engine::Prefabs::Instantiate("WorldHintHand", &hintsObject->GetTransform());
    // Instantiate may give nothing. The tutorial then keeps its circle and darkening but has a
    // null hand, which users of this field have to allow for.
    if (hints->hand != nullptr) {
        hints->hand->SetName("TutorialHand");
        // One above the circle's 30, so the hand is drawn over it.
        SetHintHandSortingOrder(*hints->hand, 31);
        hints->hand->SetActive(false);
    }
    hints->circle = GameObject::Create("TutorialCircle", &hintsObject->GetTransform());
    SpriteWithLook(*hints->circle, PrefabLayout::Look(looks, "tutorialCircle"), 30);
    hints->circle->SetActive(false);
    GameObject* fade = GameObject::Create("TutorialFade", &hintsObject->GetTransform());
    fade->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    // Order -5 covers the backdrop sprites, which are at -8 and below, while the circle, the hand
    // and the merge arrow stay bright in front.
    hints->fade = SpriteWithLook(*fade, PrefabLayout::Look(looks, "tutorialFade"), -5);
    fade->SetActive(false);
    // Parent and children are switched off separately, so showing the parent alone reveals nothing
    // until one of the hints is switched on as well.
    hintsObject->SetActive(false);
    game->tutorialHints = hints;

    // The screen.
    const json part = Part(layout, "ui");
    GameObject* canvasObject = ui::CreateUiObject("MergeUI");
    canvasObject->AddComponent<ui::Canvas>()->SetSortingOrder(5);
    // Lets the canvas catch touches. The router's seam to the event system relies on this to keep
    // button touches away from the board.
    canvasObject->AddComponent<ui::GraphicRaycaster>();
    engine::Transform& canvas = canvasObject->GetTransform();
    game->homeButton = AnchoredButton("HomeButton", canvas, Part(part, "homeButton"));
    // The prefab is looked up first, so a build without a coins bar simply leaves game->coinsBar
    // unset.
    if (GameObject* bar = engine::Prefabs::Has("CoinsBar") ? engine::Prefabs::Instantiate("CoinsBar", &canvas) : nullptr) {
        const json barPart = Part(part, "coinsBar");
        const Vector2 anchor = PrefabLayout::Vec(barPart, "anchor", {1.0f, 1.0f});
        // Both anchors are the same point, so the bar keeps its own size. By default it hangs from
        // the top right corner, 130 units to the left and 70 down.
        ui::RectOf(*bar).SetAnchors(anchor, anchor);
        ui::RectOf(*bar).SetAnchoredPosition(PrefabLayout::Vec(barPart, "position", {-130.0f, -70.0f}));
        game->coinsBar = bar->GetComponent<CoinsBar>();
    }
    // Places a text under a single anchor point, the middle of the top edge by default. The result
    // can be null when the part holds no text, which the score below checks for.
    auto label = [&](const char* name, const char* key) {
        const json labelPart = Part(part, key);
        GameObject* go = PrefabLayout::UiPart(name, canvas, labelPart);
        const Vector2 anchor = PrefabLayout::Vec(labelPart, "anchor", {0.5f, 1.0f});
        ui::RectOf(*go).SetAnchors(anchor, anchor);
        return go->GetComponent<ui::Text>();
    };
    game->progressBar = BuildProgressBar(canvas, Part(part, "progressBar"), looks, camera);
    // These particles get a root object of their own instead of a place under the canvas, so they
    // live in the world like the board's other particles.
    game->progressBar->iconParticles = MergeObjectParticles::Build(*GameObject::Create("ProgressIcon"), "IconParticles",
                                                                   Part(Part(layout, "particles"), "icon"));
    ui::Text* score = label("Score", "score");
    game->score = score;
    if (score != nullptr) score->GetGameObject().SetActive(false);

    // Darkens the game behind the popups and ads.
    const json fadePart = Part(part, "fade");
    // Created after the bars and before the power-up button and the popups. Later children of a
    // canvas are drawn over earlier ones, so moving this block changes what gets darkened.
    GameObject* fadeObject = ui::CreateUiObject("Fade", &canvas);
    ui::RectOf(*fadeObject).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    ui::RectOf(*fadeObject).SetSizeDelta({0.0f, 0.0f});
    auto* fadeImage = fadeObject->AddComponent<ui::Image>();
    fadeImage->SetLook(PrefabLayout::Look(fadePart, "look"));
    fadeObject->SetActive(false);
    game->fade = fadeImage;

    {
        engine::ui::Button* button = AnchoredButton("PowerUpButton", canvas, Part(part, "powerUpButton"));
        // The component shares the button's object, so hiding the button hides both. It starts
        // hidden, and the session announces through OnPowerUpButton when it should appear.
        auto* powerUp = button->GetGameObject().AddComponent<MergePowerUpButton>();
        powerUp->button = button;
        powerUp->starParticlesTemplate = Part(Part(layout, "particles"), "stars");
        button->GetGameObject().SetActive(false);
        game->powerUpButton = powerUp;
    }

    PopupController* win = ResultPopup("WinPopup", canvas, Part(part, "winPopup"), Popups::Win);
    // The buttons of a popup are children of the popup itself, not of the canvas, so they appear,
    // move and vanish with it.
    game->winPopupHomeButton = AnchoredButton("WinHomeButton", win->GetTransform(), Part(Part(part, "winPopup"), "homeButton"));
    game->winPopup = win;
    PopupController* lose = ResultPopup("LosePopup", canvas, Part(part, "losePopup"), Popups::Lose);
    game->losePopupHomeButton = AnchoredButton("LoseHomeButton", lose->GetTransform(), Part(Part(part, "losePopup"), "homeButton"));
    game->losePopupReplayButton = AnchoredButton("ReplayButton", lose->GetTransform(), Part(Part(part, "losePopup"), "replayButton"));
    game->losePopup = lose;

    // ContinueOffer returns the popup and hands its close button back through this pointer. It
    // starts as null so that the field is well defined whatever the call writes.
    ui::Button* offerClose = nullptr;
    game->watchAdPopup = MinigameScreen::ContinueOffer("WatchAdPopup", canvas, Part(part, "watchAdPopup"), &offerClose);
    game->watchAdPopupCloseButton = offerClose;

    // The popups' creatures stand on the canvas in front of the popups.
    {
        const json stagePart = Part(layout, "popupStage");
        std::vector<UiCreatureFigure*> figures;
        // The figures are assigned by position: the first is the main creature, the second the
        // other one. With a single figure, the other pointer keeps its initial value.
        if (GameObject* stage = MinigameScreen::PopupFigures(canvas, stagePart, figures)) {
            if (!figures.empty()) game->uiPopupSkeleton = figures[0];
            if (figures.size() > 1) game->uiPopupSkeletonOther = figures[1];
            game->popupCamera = stage;
        }
        // An unknown name in the layout leaves the controller's own default creature in place.
        if (auto kind = ParseEnum<BabyTypes>(stagePart.value("popupAnimal", std::string("strawberry")))) game->popupAnimal = *kind;
        game->uiPopupAnimalFall = stagePart.value("fallAnimation", std::string("whoops"));
        game->stageOnOffer = PrefabLayout::Vec(stagePart, "onOffer", {});
        game->stageOnWin = PrefabLayout::Vec(stagePart, "onWin", {});
        game->stageOnLose = PrefabLayout::Vec(stagePart, "onLose", {});
    }

    // The controller may start now. Anything it reads at its start has to be set above this line.
    controllerObject->SetActive(true);
    engine::Log::Info(std::string("Merge scene: ") + std::to_string(game->boardSettings.platforms.size()) + " platforms, " +
                      std::to_string(game->session->Data().levelsData.size()) + " levels");
}
