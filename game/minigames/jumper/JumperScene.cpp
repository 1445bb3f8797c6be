/*
 * Assembles a playable jumper scene in code from JSON: camera, controllers, ground, creature, sky,
 * scenery and screen. RegisterJumperScenes hands the scene manager two callbacks that both end in
 * BuildJumper, which loads the layout and passes it down to the helpers. These create game objects
 * and wire them into the fields of JumperControllerV2, JumperWordController and
 * JumperUIController. Order matters: the presets come before whatever is sized from the grid, the
 * ground before the camera component that gets it by name, and the screen before the popup figures
 * that stand on its canvas.
 */
#include "game/minigames/jumper/JumperScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/Scenes.h"
#include "game/framework/camera/CameraSizeAdjuster.h"
#include "game/framework/data/GradientJson.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/popups/CoinPopups.h"
#include "game/framework/popups/PopupController.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/framework/sound/SoundListData.h"
#include "game/world/minigame/MinigameScreen.h"
#include "game/minigames/jumper/JumperControllerV2.h"
#include "game/minigames/jumper/JumperPlatformV2.h"
#include "game/minigames/jumper/JumperScenery.h"
#include "game/minigames/jumper/JumperUIController.h"
#include "game/minigames/jumper/JumperWordController.h"
#include "game/minigames/jumper/WordBar.h"
#include "game/framework/loading/LastingServices.h"
#include "game/world/rooms/PortalData.h"
#include "game/framework/data/RewardsData.h"

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using MinigameScreen::Anchored;
using MinigameScreen::AnchoredButton;
using MinigameScreen::CreatureSkeleton;
using nlohmann::json;
using PrefabLayout::Part;

namespace {

constexpr const char* LAYOUT = "data/minigames/jumper/Jumper";
constexpr const char* NORMAL_PRESET = "data/minigames/jumper/JumperNormalPreset";
constexpr const char* PORTAL_PRESET = "data/minigames/jumper/JumperPortalPreset";
constexpr const char* WORDS = "data/minigames/jumper/JumperWords";
constexpr const char* WORD_SOUNDS = "audio/sounds/WordSounds";

// Looks up a part the scene counts on. The checks run in this order because a const json must not
// be indexed with a key it lacks. A failed check logs the key and still goes on to Part, so a gap
// in the data does not end the build here. Call Part directly for pieces that may be left out
// without a message.
const json& Needed(const json& parent, const char* key) {
    if (!parent.is_object() || !parent.contains(key) || !parent[key].is_object()) {
        engine::Log::Error(std::string("Jumper: the scene data has no \"") + key + "\"");
    }
    return Part(parent, key);
}

// The shared result popup, with the jumper's back and retry buttons and gift pictures.
PopupController* ResultPopup(const std::string& name, engine::Transform& canvas, const json& part, Popups type,
                             JumperUIController& screen) {
    // Runs for the win popup first and then for the lose popup. Both append to the same three
    // lists of the screen, so an index in a list says nothing about the popup type by itself.
    PopupController* popup = MinigameScreen::ResultPopup(name, canvas, part, type);
    engine::Transform& at = popup->GetTransform();
    if (part.contains("backButton")) screen.popupBackButtons.emplace_back(AnchoredButton(name + "BackButton", at, part["backButton"]));
    if (part.contains("retryButton")) screen.popupRetryButtons.emplace_back(AnchoredButton(name + "RetryButton", at, part["retryButton"]));
    for (const auto& gift : part.value("giftImages", json::array())) {
        GameObject* image = PrefabLayout::UiPart(name + "Gift", at, gift);
        // The part may already come with an Image. One is added only where there is none, so the
        // list gets a picture either way and no object carries two.
        auto* picture = image->GetComponent<ui::Image>();
        screen.popupGiftImages.emplace_back(picture ? picture : image->AddComponent<ui::Image>());
    }
    return popup;
}

// Builds the bar with its letters, illustration and trails, and ties both sides together: the bar
// learns the screen controller, and words.wordBar is set at the end. BuildJumper reads that
// pointer later to switch the bar off.
void BuildWordBar(JumperUIController& screen, JumperWordController& words, engine::Transform& canvas, const json& layout) {
    const json& part = Needed(layout, "wordBar");
    GameObject* barObject = Anchored("WordBar", canvas, part);
    auto* bar = barObject->AddComponent<WordBar>();
    bar->root = &ui::RectOf(*barObject);
    bar->jumperUIController = &screen;
    bar->slotWidth = PrefabLayout::Number(part, "slotWidth", 56.0f);
    bar->slotHeight = PrefabLayout::Number(part, "slotHeight", 64.0f);
    bar->letterPickupFX = PrefabLayout::Look(part, "pickupFX");
    bar->letterTrailLook = PrefabLayout::Look(part, "letterTrail");
    // The trails of arrived letters fade out on the canvas, over the bar.
    bar->particleStorage = &ui::CreateUiObject("LetterTrails", &canvas)->GetTransform();
    GameObject* illustration = PrefabLayout::UiPart("WordIllustration", barObject->GetTransform(), Part(part, "illustration"));
    bar->wordIllustration = illustration->AddComponent<ui::Image>();
    GameObject* content = ui::CreateUiObject("LetterContent", &barObject->GetTransform());
    // With zero size this rect is a bare point that serves as the parent of the letters;
    // lettersPosition moves it, by default 40 units to the right of its anchor.
    ui::RectOf(*content).SetSizeDelta({0.0f, 0.0f});
    ui::RectOf(*content).SetAnchoredPosition(PrefabLayout::Vec(part, "lettersPosition", {40.0f, 0.0f}));
    bar->letterContent = &content->GetTransform();
    GameObject* safe = ui::CreateUiObject("SafeArea", &canvas);
    bar->safeArea = &ui::RectOf(*safe);
    words.wordBar = bar;
}

// Fills the JumperUIController from the layout's "ui" object. It also sets game.uiController,
// which BuildJumper dereferences right afterwards, so this has to run before BuildPopupCamera.
void BuildScreen(JumperControllerV2& game, JumperWordController& words, const json& layout) {
    const json& part = Needed(layout, "ui");
    GameObject* canvasObject = ui::CreateUiObject("JumperUI");
    canvasObject->AddComponent<ui::Canvas>()->SetSortingOrder(5);
    canvasObject->AddComponent<ui::GraphicRaycaster>();
    engine::Transform& canvas = canvasObject->GetTransform();
    auto* screen = canvasObject->AddComponent<JumperUIController>();
    game.uiController = screen;

    screen->backButton = AnchoredButton("BackButton", canvas, Needed(part, "backButton"));
    screen->retryBtn = AnchoredButton("RetryButton", canvas, Needed(part, "retryButton"));
    screen->btnLeft = AnchoredButton("LeftButton", canvas, Needed(part, "leftButton"));
    screen->btnRight = AnchoredButton("RightButton", canvas, Needed(part, "rightButton"));
    screen->textScore = Anchored("ScoreText", canvas, Needed(part, "score"))->GetComponent<ui::Text>();
    screen->textStartGame = Anchored("StartText", canvas, Needed(part, "startText"))->GetComponent<ui::Text>();
    // The prefab is asked for by name first; if it is not registered, the screen goes without a
    // coins bar and the field is not touched. Giving the same anchor twice pins the bar to one
    // point: by default the top right corner {1, 1}, then 130 units left and 70 down.
    if (GameObject* bar = engine::Prefabs::Has("CoinsBar") ? engine::Prefabs::Instantiate("CoinsBar", &canvas) : nullptr) {
        const json& barPart = Part(part, "coinsBar");
        const Vector2 anchor = PrefabLayout::Vec(barPart, "anchor", {1.0f, 1.0f});
        ui::RectOf(*bar).SetAnchors(anchor, anchor);
        ui::RectOf(*bar).SetAnchoredPosition(PrefabLayout::Vec(barPart, "position", {-130.0f, -70.0f}));
        screen->coinsBar = bar->GetComponent<CoinsBar>();
    }

    const json& progressPart = Needed(part, "progress");
    GameObject* progress = Anchored("ProgressBar", canvas, progressPart);
    screen->uiProgress = progress;
    screen->rectProgress = &ui::RectOf(*progress);
    GameObject* box = PrefabLayout::UiPart("GiftBox", progress->GetTransform(), Part(progressPart, "giftBox"));
    // Both anchors sit at the bottom centre of the progress bar, here and for the marker below, so
    // an anchored height counts upward from the foot of the bar: 40 means 40 units above it.
    ui::RectOf(*box).SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    screen->rectGiftBox = &ui::RectOf(*box);
    screen->progressGiftIcon = box->GetComponent<ui::Image>() ? box->GetComponent<ui::Image>() : box->AddComponent<ui::Image>();
    GameObject* marker = PrefabLayout::UiPart("AnimalMarker", progress->GetTransform(), Part(progressPart, "marker"));
    ui::RectOf(*marker).SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    screen->rectAnimal = &ui::RectOf(*marker);

    BuildWordBar(*screen, words, canvas, part);

    screen->winPopUp = ResultPopup("WinPopup", canvas, Needed(part, "winPopup"), Popups::Win, *screen);
    screen->losePopUp = ResultPopup("LosePopup", canvas, Needed(part, "losePopup"), Popups::Lose, *screen);

    const json& offerPart = Needed(part, "watchAdPopup");
    // ContinueOffer hands the close button back through this pointer. It starts as null, so
    // watchAdCloseButton is null, not garbage, if nothing is written to it.
    ui::Button* close = nullptr;
    SimpleAdPopup* offer = MinigameScreen::ContinueOffer("WatchAdPopup", canvas, offerPart, &close);
    screen->watchAdCloseButton = close;
    if (offerPart.contains("platformImage")) {
        GameObject* image = PrefabLayout::UiPart("PlatformImage", offer->GetTransform(), offerPart["platformImage"]);
        auto* picture = image->GetComponent<ui::Image>();
        screen->watchAdPopupPlatformImage = picture ? picture : image->AddComponent<ui::Image>();
    }
    screen->watchAdPopUp = offer;

    const json& endPart = Needed(part, "wordEndDisplay");
    GameObject* end = Anchored("WordEndDisplay", canvas, endPart);
    auto* display = end->AddComponent<WordEndDisplayPopup>();
    display->letterWidth = PrefabLayout::Number(endPart, "letterWidth", 70.0f);
    display->letterDisplayContent = &end->GetTransform();
    // Switched off rather than destroyed: the controller keeps the pointer stored below and can
    // turn the display on when it is wanted.
    end->SetActive(false);
    screen->wordEndDisplayPopup = display;
}

// The creature copies of the end popups stand on the canvas in front of the popups.
void BuildPopupCamera(JumperUIController& screen, engine::Transform& canvas, const json& layout) {
    // Read with Part, not Needed, so data without popup figures passes without an error from here.
    const json& part = Part(layout, "popupCamera");
    std::vector<UiCreatureFigure*> figures;
    GameObject* stage = MinigameScreen::PopupFigures(canvas, part, figures);
    // Without a stage the figures and both animation lists are skipped, and popupCamera is not
    // set. Where there is one, popupCamera holds this stage object, which is not an engine Camera.
    if (stage == nullptr) return;
    for (UiCreatureFigure* figure : figures) screen.otherAnimalGraphics.emplace_back(figure);
    screen.popupAnimations = PopupAnimation::ListFromJson(part.value("animations", json::array()), "Jumper");
    screen.spacePopupAnimations = PopupAnimation::ListFromJson(part.value("spaceAnimations", json::array()), "Jumper");
    screen.popupCamera = stage;
}

// Makes one BackgroundChunk per entry of "chunks", then the optional beanstalk. The chunks only
// receive their settings here: BackgroundChunk::Update returns at once until Init has been called
// on them, so a chunk that is never initialised shows nothing.
void BuildScenery(JumperControllerV2& game, engine::Camera& camera, const json& layout) {
    for (const auto& entry : layout.value("chunks", json::array())) {
        if (!entry.is_object()) continue;
        const std::string name = entry.value("name", std::string("Chunk"));
        GameObject* go = GameObject::Create(name);
        auto* chunk = go->AddComponent<BackgroundChunk>();
        chunk->chunkIndex = entry.value("chunkIndex", 0);
        chunk->visibilityDistance = entry.value("visibilityDistance", 2);
        chunk->handOverHand = entry.value("handOverHand", false);
        chunk->useVisibility = entry.value("useVisibility", false);
        chunk->gameCamera = &camera;
        for (const auto& part : entry.value("layers", json::array())) {
            BackgroundLayer layer;
            layer.distance = PrefabLayout::Number(part, "distance", 5.0f);
            layer.distanceFromCam = PrefabLayout::Number(part, "distanceFromCam", 25.0f);
            layer.offsetFromY = PrefabLayout::Number(part, "offsetFromY", 0.0f);
            // Layers hang on the camera: their height is set from it each frame.
            GameObject* holder = GameObject::Create(name + "Layer", &camera.GetTransform());
            GameObject* picture = GameObject::Create("Picture", &holder->GetTransform());
            // The sideways offset belongs on the picture, not on the holder:
            // BackgroundChunk::Update rewrites the holder's local position with x = 0 and would
            // wipe it out.
            picture->GetTransform().SetLocalPosition({PrefabLayout::Number(part, "x", 0.0f), 0.0f, 0.0f});
            auto* sprite = picture->AddComponent<engine::SpriteRenderer>();
            sprite->SetLook(PrefabLayout::Look(part, "look"));
            // Sorting orders in the scene run from back to front: sky -40, these layers -20, stalk
            // pieces -8, ground -5, rocket stars 3, and the canvas at 5. A new piece has to fit
            // into these gaps.
            sprite->SetSortingOrder(-20);
            // Holders start switched off; the chunk turns on all its layers together once its
            // index comes into range.
            holder->SetActive(false);
            layer.backgroudLayerObject = holder;
            // Only the first layer's picture stands for the chunk in
            // BackgroundChunk::VisibleOnScreen, so the order of "layers" in the data decides which
            // one is tested.
            if (!chunk->visibilityObject) chunk->visibilityObject = picture;
            // The chunk stores a copy of the layer, so every field has to be set before this line.
            chunk->layers.push_back(layer);
        }
        game.chunkList.emplace_back(chunk);
        // The star chunks are a subset of chunkList, not a separate set: a marked chunk is in both
        // lists.
        if (entry.value("regularStar", false)) game.regularStarChunks.emplace_back(chunk);
    }
    const json& stalkPart = Part(layout, "beanStalk");
    if (stalkPart.empty()) return;
    GameObject* go = GameObject::Create("BeanStalk");
    go->GetTransform().SetPosition({PrefabLayout::Number(stalkPart, "x", 0.0f), PrefabLayout::Number(stalkPart, "y", -6.0f), 1.0f});
    auto* stalk = go->AddComponent<BeanStalkController>();
    stalk->initialHeight = PrefabLayout::Number(stalkPart, "initialHeight", 1.0f);
    stalk->height = PrefabLayout::Number(stalkPart, "height", 2.0f);
    // The orthographic size is half the height of the view. A positive value here also keeps
    // BeanStalkController::Start from asking the main camera instead.
    stalk->screenHeight = camera.OrthographicSize();
    stalk->target = &camera.GetTransform();
    for (const auto& piece : stalkPart.value("pieces", json::array())) {
        stalk->stalkPieces.push_back({PrefabLayout::Number(piece, "xOffset", 0.0f), PrefabLayout::Look(piece, "look")});
    }
    game.beanStalk = stalk;
}

}  // namespace

// The two callbacks differ only in the preset they pass, so a change in BuildJumper reaches both
// scenes.
void RegisterJumperScenes() {
    engine::SceneManager::RegisterScene(EnumName(Scenes::Jumper), [](engine::Scene& scene) { BuildJumper(scene, JumperPresetTypes::Normal); });
    engine::SceneManager::RegisterScene(EnumName(Scenes::JumperPortal),
                                        [](engine::Scene& scene) { BuildJumper(scene, JumperPresetTypes::Portal); });
}

void BuildJumper(engine::Scene&, JumperPresetTypes presetType) {
    RegisterFrameworkPrefabs();
    AddLastingServices();
    const json layout = PrefabLayout::Load(LAYOUT);

    const json& cameraPart = Needed(layout, "camera");
    engine::Camera* camera = MinigameScreen::SceneCamera(cameraPart, 7.0f);
    GameObject* cameraObject = &camera->GetGameObject();
    // Read before CameraSizeAdjuster and JumperCamera are attached, so defaultSize below gets the
    // size the camera was created with.
    const float size = camera->OrthographicSize();

    GameObject* controllerObject = GameObject::Create("JumperControllerV2");
    auto* game = controllerObject->AddComponent<JumperControllerV2>();
    auto* words = controllerObject->AddComponent<JumperWordController>();
    game->gameCamera = camera;
    game->rewardsData = RewardsData::Instance();
    game->portalData = PortalData::Instance();
    game->gameOverPortalTime = PrefabLayout::Number(layout, "gameOverPortalTime", 1.5f);
    game->starGiftTemplate = PrefabLayout::Look(layout, "starGift");
    game->starGiftIcon = PrefabLayout::Look(layout, "starGiftIcon");
    game->portalGiftPlatformTemplate = JumperPlatformTemplate::FromJson(Part(layout, "portalGiftPlatform"), "Jumper");
    game->spaceTransitionRocket = JumperPowerUpTemplate::FromJson(Part(layout, "spaceTransitionRocket"), "Jumper");
    // Set after the template is read, so the type is Rocket whatever the data says.
    game->spaceTransitionRocket.type = JumperPowerUpType::Rocket;
    // Entries that are not strings are skipped without a message, and their names are not added to
    // the map.
    for (const auto& [name, value] : Part(layout, "animations").items()) {
        if (value.is_string()) game->animationNames[name] = value.get<std::string>();
    }
    game->presetController.presetType = presetType;
    // Both presets are loaded in either scene. The order of these two lines is fixed by the lookup
    // below, which takes index 0 for Normal and index 1 for Portal.
    game->presetController.presets.push_back({JumperPresetData::FromJson(PrefabLayout::Load(NORMAL_PRESET), NORMAL_PRESET), JumperPresetTypes::Normal});
    game->presetController.presets.push_back({JumperPresetData::FromJson(PrefabLayout::Load(PORTAL_PRESET), PORTAL_PRESET), JumperPresetTypes::Portal});
    // A borrowed pointer: the data stays owned by the presets list, so that list must keep this
    // entry while the rest of the build reads from it.
    const JumperPresetData* preset = game->presetController.presets[presetType == JumperPresetTypes::Portal ? 1 : 0].presetData.get();

    auto* fit = cameraObject->AddComponent<CameraSizeAdjuster>();
    fit->cam = camera;
    fit->defaultSize = size;
    // Without "minWidth" in the data, the full width of the grid is used: 5 columns of platforms
    // 1.2 wide give 6.0.
    fit->minX = PrefabLayout::Number(cameraPart, "minWidth", static_cast<float>(preset->gridWidth) * preset->platformWidth);
    fit->controller = game;

    // The word data is read for both presets because BuildScreen needs the word controller in
    // either case, to hang the word bar on it.
    words->jumperWordLevelPresetDataList = JumperWordController::ListsFromJson(PrefabLayout::Load(WORDS), WORDS);
    words->wordData = WordSoundListData::Load(WORD_SOUNDS);
    words->letterTemplate = PrefabLayout::Look(layout, "letterBehind");
    // Only the normal preset links the controller to the game. In the portal scene the component
    // still exists on the same object, but the game is given no pointer to it here.
    if (presetType == JumperPresetTypes::Normal) game->jumperWordController = words;
    const bool withWords = presetType == JumperPresetTypes::Normal;

    GameObject* platforms = GameObject::Create("GridPlatforms");
    game->gridPlatformParent = &platforms->GetTransform();
    if (layout.contains("ground")) {
        // Under the platforms' parent: the ground goes down with the world shifts.
        const json& ground = layout["ground"];
        GameObject* go = GameObject::Create("Ground", &platforms->GetTransform());
        // The ground is placed relative to the height at which the creature starts: with
        // firstOffset at -3 and the default -0.6 it lies at -3.6, just below the creature.
        go->GetTransform().SetPosition({0.0f, preset->firstOffset + PrefabLayout::Number(ground, "y", -0.6f), 0.5f});
        auto* sprite = go->AddComponent<engine::SpriteRenderer>();
        sprite->SetLook(PrefabLayout::Look(ground, "look"));
        sprite->SetSortingOrder(-5);
    }

    const json& creaturePart = Needed(layout, "creature");
    GameObject* creature = GameObject::Create("JumperAnimal");
    creature->GetTransform().SetPosition({0.0f, preset->firstOffset, -0.05f});
    game->animal = &creature->GetTransform();
    game->skelAnim = CreatureSkeleton(*creature, PrefabLayout::Number(creaturePart, "scale", 0.35f));

    auto* particles = GameObject::Create("JumperParticleController")->AddComponent<JumperParticleController>();
    // PrefabLayout::Look takes a parent object and a key, while these entries are bare array
    // elements, so each is wrapped in a one-key object first.
    for (const auto& look : layout.value("particles", json::array())) particles->particleTemplates.push_back(PrefabLayout::Look(json{{"l", look}}, "l"));

    // The sky hangs on the camera behind the background layers; its size follows the view.
    GameObject* sky = GameObject::Create("Sky", &cameraObject->GetTransform());
    sky->GetTransform().SetLocalPosition({0.0f, 0.0f, PrefabLayout::Number(cameraPart, "skyDistance", 40.0f)});
    auto* skySprite = sky->AddComponent<engine::SpriteRenderer>();
    skySprite->SetSortingOrder(-40);
    game->transformSky = &sky->GetTransform();
    game->skyRenderer = skySprite;
    // The game and its preset controller share this one renderer, so a change made through either
    // shows on the same sky.
    game->presetController.skyRenderer = skySprite;
    // The gradient is replaced only if the data yields one; otherwise the controller keeps the
    // value it already has.
    if (auto gradient = GradientFromJson(Part(layout, "spaceTransitionGradient"), LAYOUT)) game->spaceTransitionGradient = *gradient;
    {
        // The stars the rocket to space leaves behind: they stay where they were shed.
        const json& part = Part(layout, "rocketParticles");
        GameObject* go = GameObject::Create("RocketStarTrail");
        auto* trail = go->AddComponent<engine::ParticleSystem>();
        // The trail must not start with the scene; the controller gets the pointer below so that
        // it can be played later.
        trail->Main().playOnAwake = false;
        trail->Main().loop = true;
        trail->Main().simulationSpace = engine::ParticleSimulationSpace::World;
        trail->Main().startSize = {0.6f, 1.0f};
        trail->Main().startRotation = {0.0f, 360.0f};
        trail->Main().angularVelocity = {-90.0f, 90.0f};
        const auto colours = part.value("colors", json::array());
        // Colours count only as a pair, the two ends of the start colour; with one or three
        // entries the default stays. A string that does not parse as a colour becomes white.
        if (colours.size() == 2) {
            trail->Main().startColor = {engine::Color::FromHtml(colours[0].get<std::string>()).value_or(engine::Color::White()),
                                        engine::Color::FromHtml(colours[1].get<std::string>()).value_or(engine::Color::White())};
        }
        // Rate and lifetime together set how many stars are alive at once: 80 per second for 2
        // seconds is about 160.
        trail->Emission().rateOverTime = PrefabLayout::Number(part, "rate", 80.0f);
        trail->Main().startLifetime = PrefabLayout::Number(part, "lifetime", 2.0f);
        trail->Shape().radius = PrefabLayout::Number(part, "radius", 0.15f);
        trail->SizeOverLifetime().enabled = true;
        trail->SizeOverLifetime().endScale = 0.2f;
        trail->ParticleLook() = PrefabLayout::Look(part, "look");
        trail->SetSortingOrder(3);
        game->rocketParticles = trail;
    }
    BuildScenery(*game, *camera, layout);
    auto* fourThree = cameraObject->AddComponent<JumperCamera>();
    fourThree->mainCam = camera;
    fourThree->camSize = PrefabLayout::Number(cameraPart, "fourThreeSize", 10.0f);
    // Found by name, so the ground must exist by now and keep the name "Ground". If the layout has
    // none, JumperCamera checks for that and changes only the camera size.
    fourThree->groundObj = engine::GameObject::Find("Ground");

    // BuildScreen comes first because it sets both game->uiController, used on the next line, and
    // words->wordBar, used below.
    BuildScreen(*game, *words, layout);
    BuildPopupCamera(*game->uiController, game->uiController->GetTransform(), layout);
    // The portal run spells no word: its bar stays hidden.
    if (!withWords && words->wordBar) words->wordBar->GetGameObject().SetActive(false);
    engine::Log::Info(std::string("Jumper scene: ") + EnumName(presetType) + " preset, " + std::to_string(preset->gridWidth) + " by " +
                      std::to_string(preset->gridHeight) + " grid");
}
