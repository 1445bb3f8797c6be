/*
 * Builds the runner scene in code from one layout JSON. RegisterRunnerScene hands BuildRunner to
 * the scene manager; BuildRunner then creates the camera, controller, track, rider, particles and
 * screen, and stores each in the RunnerManager field that uses it. The order matters where one
 * part needs another: the pick-up prefabs are registered before the pools that name them, and the
 * controller exists before the parts hung on it. Data that is missing or does not read is logged
 * or replaced by a default and building goes on, so it is left to RunnerManager::Init to decide
 * whether the run can be played.
 */
#include "game/minigames/runner/RunnerScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/SceneManager.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/Scenes.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/pooling/GameObjectPool.h"
#include "game/framework/popups/CoinPopups.h"
#include "game/framework/popups/PopupController.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/world/minigame/MinigameScreen.h"
#include "game/world/creatures/UiCreatureFigure.h"
#include "game/minigames/runner/RunnerManager.h"
#include "game/minigames/runner/picker/RunnerSelection.h"
#include "game/minigames/runner/ride/RunnerBaby.h"
#include "game/minigames/runner/ride/RunnerInput.h"
#include "game/minigames/runner/ride/Vehicles.h"
#include "game/minigames/runner/screen/RunnerUIController.h"
#include "game/minigames/runner/track/ChunkManager.h"
#include "game/minigames/runner/track/Collectibles.h"
#include "game/framework/loading/LastingServices.h"

namespace ui = engine::ui;
using engine::GameObject;
using MinigameScreen::Anchored;
using MinigameScreen::AnchoredButton;
using nlohmann::json;
using PrefabLayout::Number;
using PrefabLayout::Part;

namespace {

constexpr const char* LAYOUT = "minigames/runner/Runner";
constexpr const char* TAG = "Runner: ";

// For blocks the scene should have: a missing one is logged, but the caller still gets whatever
// Part returns and carries on with defaults. Optional blocks are read with Part directly and cause
// no message.
const json& Needed(const json& parent, const char* key) {
    if (!parent.is_object() || !parent.contains(key) || !parent[key].is_object()) {
        engine::Log::Error(std::string(TAG) + "the scene data has no \"" + key + "\"");
    }
    return Part(parent, key);
}

engine::PlaceholderLook LookOf(const json& part, const char* key, engine::PlaceholderLook fallback = {}) {
    return PrefabLayout::Look(part, key, fallback);
}

// Returns null after logging when the level does not read. That matters only if
// RunnerManager::Init chooses this level, in which case it leaves the scene.
std::shared_ptr<const RunnerData> Level(const json& levels, const char* key) {
    const std::string path = levels.value(key, std::string());
    std::string error;
    auto level = RunnerData::Load(path, &error);
    if (!level) {
        engine::Log::Error(std::string(TAG) + "the level \"" + key + "\" does not read: " + error);
        return nullptr;
    }
    return std::make_shared<const RunnerData>(std::move(*level));
}

// The pooled pick-ups: a coin and a power-up holder, each a trigger tagged "Collectible".
void RegisterPickUps(const json& chunks) {
    const engine::PlaceholderLook coinLook = LookOf(chunks, "coin", {.shape = engine::Shape::Ellipse, .color = engine::Color(1.0f, 0.84f, 0.2f, 1.0f), .size = {0.45f, 0.45f}});
    const float radius = Number(chunks, "pickUpRadius", 0.3f);
    // The builder lambdas run later, when the scene's JSON may be gone, so they capture the look
    // and the radius by value.
    engine::Prefabs::Register("RunnerCoin", [coinLook, radius](GameObject& root) {
        root.SetTag(VehicleBase::COLLECTIBLE_TAG);
        auto* sprite = root.AddComponent<engine::SpriteRenderer>();
        sprite->SetLook(coinLook);
        sprite->SetSortingOrder(3);
        auto* trigger = root.AddComponent<engine::CircleCollider2D>();
        trigger->SetRadius(radius);
        trigger->SetIsTrigger(true);
        root.AddComponent<CoinCollectible>();
    });
    engine::Prefabs::Register("RunnerPowerup", [radius](GameObject& root) {
        root.SetTag(VehicleBase::COLLECTIBLE_TAG);
        auto* trigger = root.AddComponent<engine::CircleCollider2D>();
        // The power-up's trigger is wider than the coin's: a radius of 0.3 becomes 0.48.
        trigger->SetRadius(radius * 1.6f);
        trigger->SetIsTrigger(true);
        // The collectible is given its own trigger, and unlike the coin it gets no sprite here.
        root.AddComponent<PowerupCollectible>()->trigger = trigger;
    });
}

// Creates the track's controller with its finish, power-ups, reference point and pools, and stores
// it in the game. A finish chunk or power-up that does not read is logged and left out, and the
// rest is still built.
void BuildChunkManager(RunnerManager& game, engine::Camera& camera, const json& part) {
    GameObject* go = GameObject::Create("ChunkManager");
    auto* chunks = go->AddComponent<ChunkManager>();
    chunks->mainCamera = &camera;
    // Comes straight after mainCamera is set, since the size is worked out from the scene's
    // camera.
    chunks->RecomputeCameraSize();
    chunks->initialStartGroundCount = part.value("initialStartGroundCount", 3);
    chunks->powerupSpawnCooldown = Number(part, "powerupSpawnCooldown", 3.0f);
    chunks->transitionMaskLook = LookOf(part, "transitionMask");
    if (part.contains("finishChunk")) {
        auto finish = std::make_shared<ChunkBase>();
        std::string error;
        // The template is set only when the chunk reads in full, so a half-read finish is not
        // kept.
        if (ChunkBase::ReadBase(*finish, part["finishChunk"], LAYOUT, &error)) chunks->finishChunkTemplate = finish;
        else engine::Log::Error(std::string(TAG) + error);
    } else {
        engine::Log::Error(std::string(TAG) + "the scene data has no \"finishChunk\"");
    }
    for (const auto& path : part.value("powerups", json::array())) {
        std::string error;
        // An entry that is not a string is treated like one that failed to load, though its log
        // line then carries no reason.
        auto data = path.is_string() ? BasePowerupData::Load(path.get<std::string>(), &error) : nullptr;
        if (data) chunks->powerups.push_back(std::move(data));
        else engine::Log::Error(std::string(TAG) + "a power-up does not read: " + error);
    }
    GameObject* reference = GameObject::Create("ReferenceTransform", &go->GetTransform());
    // The point that RunnerManager::SwitchVehicle puts back at the origin on each vehicle change.
    chunks->referenceTransform = &reference->GetTransform();
    // Each pool sits on its own child object and finds its prefab by name, so the names passed
    // below must match those in RegisterPickUps.
    auto pool = [&](const char* name, const char* prefab) {
        GameObject* holder = GameObject::Create(name, &go->GetTransform());
        auto* objects = holder->AddComponent<GameObjectPool>();
        objects->objectToPool = prefab;
        return objects;
    };
    chunks->coinPool = pool("CoinPool", "RunnerCoin");
    chunks->powerupPool = pool("PowerupPool", "RunnerPowerup");
    game.chunkManager = chunks;
}

// Builds the creature that rides. Its kind is not known here; RunnerManager::Init passes it in
// later.
RunnerBaby* BuildRider(const json& part) {
    GameObject* go = GameObject::Create("RunnerBaby");
    auto* rider = go->AddComponent<RunnerBaby>();
    rider->skeletonAnimation = MinigameScreen::CreatureSkeleton(*go, Number(part, "scale", 0.3f));
    // The skeleton may be missing, in which case placing and sorting the body are skipped and the
    // rider is still returned.
    if (GameObject* body = rider->skeletonAnimation ? &rider->skeletonAnimation->GetGameObject() : nullptr) {
        body->GetTransform().SetLocalPosition(PrefabLayout::Vec3(part, "bodyOffset", {0.0f, 0.0f, 0.0f}));
        if (auto* renderer = body->GetComponent<engine::Renderer>()) renderer->SetSortingOrder(6);
    }
    if (part.contains("helmet")) {
        GameObject* helmet = GameObject::Create("Helmet", &go->GetTransform());
        helmet->GetTransform().SetLocalPosition(PrefabLayout::Vec3(part["helmet"], "position", {0.0f, 0.8f, -0.1f}));
        auto* sprite = helmet->AddComponent<engine::SpriteRenderer>();
        sprite->SetLook(LookOf(part["helmet"], "look"));
        // One above the body's 6, so the helmet is drawn over the creature.
        sprite->SetSortingOrder(7);
        // Starts hidden; the rider keeps the reference so that it can be shown later.
        helmet->SetActive(false);
        rider->helmetObj = helmet;
    }
    const json& anims = Part(part, "animations");
    // Animation names and lists that the layout lacks are left empty without a message.
    rider->specialAnim = anims.value("special", std::string());
    rider->duckAnim = anims.value("duck", std::string());
    rider->fallStartAnim = anims.value("fallStart", std::string());
    rider->fallIdleAnim = anims.value("fallIdle", std::string());
    rider->sitAnims = anims.value("sit", std::vector<std::string>{});
    rider->emotionAnims = anims.value("emotion", std::vector<std::string>{});
    rider->minEmotionSwitchTime = Number(part, "minEmotionSwitchTime", 2.0f);
    rider->maxEmotionSwitchTime = Number(part, "maxEmotionSwitchTime", 4.0f);
    rider->minSitSwitchTime = Number(part, "minSitSwitchTime", 3.0f);
    rider->maxSitSwitchTime = Number(part, "maxSitSwitchTime", 6.0f);
    rider->fallStartLength = Number(part, "fallStartLength", 0.4f);
    rider->crashVOClips = part.value("crashVOClips", std::vector<std::string>{});
    return rider;
}

// Builds an emitter that never starts by itself: it does not loop or play on awake, and its rate
// over time is 0. Particles appear only when RunnerParticleManager asks for them.
engine::ParticleSystem* Burst(const std::string& name, engine::Transform& parent, const json& part) {
    GameObject* go = GameObject::Create(name, &parent);
    auto* particles = go->AddComponent<engine::ParticleSystem>();
    auto& main = particles->Main();
    main.loop = false;
    main.playOnAwake = false;
    // In world space, particles already in the air stay where they are when the emitter is moved
    // for the next burst.
    main.simulationSpace = engine::ParticleSimulationSpace::World;
    main.startLifetime = {Number(part, "minLifetime", 0.4f), Number(part, "maxLifetime", 0.8f)};
    main.startSpeed = {Number(part, "minSpeed", 1.5f), Number(part, "maxSpeed", 3.5f)};
    main.startSize = {Number(part, "minSize", 0.15f), Number(part, "maxSize", 0.3f)};
    main.gravityModifier = Number(part, "gravity", 0.3f);
    particles->Emission().rateOverTime = 0.0f;
    particles->Shape().shape = engine::ParticleEmitterShape::Circle;
    particles->Shape().radius = Number(part, "radius", 0.2f);
    particles->ParticleLook() = LookOf(part, "look", {.shape = engine::Shape::Ellipse});
    particles->SetSortingOrder(15);
    return particles;
}

// One coin emitter and as many bubble emitters as the layout lists, numbered from 0 in their
// object names.
RunnerParticleManager* BuildParticles(const json& part) {
    GameObject* go = GameObject::Create("RunnerParticleManager");
    auto* manager = go->AddComponent<RunnerParticleManager>();
    manager->coinParticle = Burst("CoinParticles", go->GetTransform(), Part(part, "coin"));
    int index = 0;
    for (const auto& bubble : part.value("bubbles", json::array())) {
        manager->bubbleParticles.emplace_back(Burst("BubbleParticles" + std::to_string(index++), go->GetTransform(), bubble));
    }
    manager->particleAmount = part.value("particleAmount", 5);
    manager->bubbleParticleAmount = part.value("bubbleParticleAmount", 20);
    manager->winParticleAmount = part.value("winParticleAmount", 20);
    // Called last, after the emitters and amounts have been filled in.
    manager->Build();
    return manager;
}

// Builds a win or lose popup; the type passed in tells them apart. Both buttons are optional.
// Their handlers hold a Ref, so a press after the popup is destroyed does nothing.
PopupController* BuildResultPopup(const std::string& name, engine::Transform& canvas, const json& part, Popups type) {
    PopupController* popup = MinigameScreen::ResultPopup(name, canvas, part, type);
    engine::Ref<PopupController> owner = popup;
    if (part.contains("closeButton")) {
        AnchoredButton(name + "CloseButton", popup->GetTransform(), part["closeButton"])->onClick += [owner] {
            if (owner) owner->Close();
        };
    }
    if (part.contains("button")) {
        AnchoredButton(name + "Button", popup->GetTransform(), part["button"])->onClick += [owner] {
            if (owner) owner->ButtonPress();
        };
    }
    return popup;
}

// Builds what lies on the canvas and stores each part in the screen or the game. Parts fetched
// with GetComponent can be null when the layout gives no such component.
void BuildScreen(RunnerManager& game, RunnerUIController& screen, engine::Transform& canvas, const json& part) {
    auto* provider = canvas.GetGameObject().AddComponent<UIRunnerInputProvider>();
    game.inputProvider = provider;
    // The keyboard and the on-screen buttons feed the same provider, which the game hands to each
    // vehicle it mounts, so a vehicle need not know where a press came from.
    canvas.GetGameObject().AddComponent<RunnerKeyboardFeed>()->provider = provider;
    // Both buttons share one class, and the duck flag decides which move a press asks for.
    const auto control = [&](const char* name, const char* key, bool duck) {
        GameObject* go = Anchored(name, canvas, Needed(part, key), true);
        auto* button = go->AddComponent<RunnerInputButton>();
        button->provider = provider;
        button->duck = duck;
    };
    control("JumpButton", "jumpButton", false);
    control("DuckButton", "duckButton", true);

    screen.levelText = Anchored("LevelText", canvas, Needed(part, "levelText"))->GetComponent<ui::Text>();
    const json& progressPart = Needed(part, "progress");
    GameObject* progress = Anchored("ProgressBar", canvas, progressPart);
    GameObject* fill = PrefabLayout::UiPart("ProgressFill", progress->GetTransform(), Part(progressPart, "fill"));
    // The fill needs an image to be visible, so one is added when the layout did not bring it.
    if (!fill->GetComponent<ui::Image>()) fill->AddComponent<ui::Image>();
    ui::RectOf(*fill).Stretch();
    auto* slider = progress->AddComponent<ui::Slider>();
    // The slider only displays progress, so the player cannot drag it, and its starting value is
    // set without raising a change event.
    slider->SetInteractable(false);
    slider->SetFillRect(&ui::RectOf(*fill));
    slider->SetValueWithoutNotify(0.0f);
    screen.progressSlider = slider;
    if (progressPart.contains("shakerGift")) {
        GameObject* gift = PrefabLayout::UiPart("ShakerGift", progress->GetTransform(), progressPart["shakerGift"]);
        screen.shakerGift = gift->GetComponent<ui::Image>() ? gift->GetComponent<ui::Image>() : gift->AddComponent<ui::Image>();
    }
    const json& previews = Part(part, "groundPreview");
    // Returns null for a preview the layout leaves out, so each of the three can be dropped
    // separately.
    const auto preview = [&](const char* name, const char* key) -> ui::Image* {
        if (!previews.contains(key)) return nullptr;
        GameObject* go = Anchored(name, canvas, previews[key]);
        return go->GetComponent<ui::Image>() ? go->GetComponent<ui::Image>() : go->AddComponent<ui::Image>();
    };
    screen.left = preview("GroundPreviewLeft", "left");
    screen.middle = preview("GroundPreviewMiddle", "middle");
    screen.right = preview("GroundPreviewRight", "right");

    // The bar comes from a shared prefab and is skipped when that is not registered, which leaves
    // screen.coinsBar unset.
    if (GameObject* bar = engine::Prefabs::Has("CoinsBar") ? engine::Prefabs::Instantiate("CoinsBar", &canvas) : nullptr) {
        const json& barPart = Part(part, "coinsBar");
        const engine::Vector2 anchor = PrefabLayout::Vec(barPart, "anchor", {1.0f, 1.0f});
        ui::RectOf(*bar).SetAnchors(anchor, anchor);
        ui::RectOf(*bar).SetAnchoredPosition(PrefabLayout::Vec(barPart, "position", {-130.0f, -60.0f}));
        screen.coinsBar = bar->GetComponent<CoinsBar>();
    }
    // Shows the coins picked up in this run; RunnerManager::AddCoin updates it. The CoinsBar above
    // is a separate display.
    game.coinText = Anchored("RunCoins", canvas, Needed(part, "runCoins"))->GetComponent<ui::Text>();

    screen.winPopup = BuildResultPopup("WinPopup", canvas, Needed(part, "winPopup"), Popups::Win);
    screen.loosePopup = BuildResultPopup("LosePopup", canvas, Needed(part, "losePopup"), Popups::Lose);
    if (screen.winPopup && Part(part, "winPopup").contains("shakerGift")) {
        // The shaker a first win brings, shown on the win popup too.
        GameObject* gift = PrefabLayout::UiPart("WinShaker", screen.winPopup->GetTransform(), part["winPopup"]["shakerGift"]);
        screen.winShaker = gift->GetComponent<ui::Image>() ? gift->GetComponent<ui::Image>() : gift->AddComponent<ui::Image>();
        // Hidden when built; the screen holds the image so that it can be shown when a shaker is
        // won.
        gift->SetActive(false);
    }

    // Filled in by ContinueOffer through the pointer; it stays null when there is no close button,
    // and then no handler is attached.
    ui::Button* close = nullptr;
    SimpleAdPopup* offer = MinigameScreen::ContinueOffer("ContinuePopup", canvas, Needed(part, "continuePopup"), &close);
    // Closing the offer without choosing ends the run with its result.
    if (close) {
        engine::Ref<RunnerManager> owner = &game;
        engine::Ref<SimpleAdPopup> popup = offer;
        // Does what GameLost does when there is no offer. GameLost returned without calling
        // GetRewardData when the offer was shown, so the loss is recorded here, once the player
        // has turned the offer down.
        close->onClick += [owner, popup] {
            if (popup) popup->GetGameObject().SetActive(false);
            if (!owner) return;
            // The popup's handlers get their own Ref, as they run after this click handler has
            // returned.
            engine::Ref<RunnerManager> self = owner;
            if (RunnerUIController* ui = owner->uiController.Get()) {
                ui->ShowLoosePopup([self] { if (self) self->Quit(); }, [self] { if (self) self->FullRestart(); },
                                   owner->GetRewardData(false));
            }
        };
    }
    screen.adPopup = offer;
}

// Sets up the creature figures shown with the popups. Without a stage the screen's figure,
// animation and camera fields are left as they were.
void BuildPopupCamera(RunnerUIController& screen, engine::Transform& canvas, const json& part) {
    std::vector<UiCreatureFigure*> figures;
    GameObject* stage = MinigameScreen::PopupFigures(canvas, part, figures);
    if (stage == nullptr) return;
    // The screen keeps the figures' graphics, in the order PopupFigures listed them.
    for (UiCreatureFigure* figure : figures) screen.babySkeletons.emplace_back(figure->Graphic());
    screen.popupAnimations = PopupAnimation::ListFromJson(part.value("animations", json::array()), "Runner");
    screen.specialAnimation = part.value("specialAnimation", std::string());
    screen.popupCamera = stage;
}

}  // namespace

// Must run before the scene is first loaded. RunnerManager::FullRestart loads it by this same
// name, so each restart goes through BuildRunner again.
void RegisterRunnerScene() {
    engine::SceneManager::RegisterScene(EnumName(Scenes::Runner), BuildRunner);
    RegisterRunnerSelectionPopup();
}

void BuildRunner(engine::Scene&) {
    // Comes first because later steps use shared prefabs, such as the coins bar that BuildScreen
    // looks up by name.
    RegisterFrameworkPrefabs();
    AddLastingServices();
    // The parts taken from the layout below are references, so it has to live until the whole
    // scene is built.
    const json layout = PrefabLayout::Load(LAYOUT);

    engine::Camera* camera = MinigameScreen::SceneCamera(Needed(layout, "camera"), 5.0f);

    const json& managerPart = Needed(layout, "manager");
    GameObject* controllerObject = GameObject::Create("RunnerManager");
    auto* game = controllerObject->AddComponent<RunnerManager>();
    game->mainCam = camera;
    // The fallbacks here are the fields' own starting values, so a setting missing from the layout
    // keeps the default given in RunnerManager.h.
    game->initialMoveSpeed = Number(managerPart, "initialMoveSpeed", game->initialMoveSpeed);
    game->spawnOffsetFromWall = Number(managerPart, "spawnOffsetFromWall", game->spawnOffsetFromWall);
    game->continueCost = managerPart.value("continueCost", game->continueCost);
    game->slowdownCurve = LinearCurve(managerPart.value("slowdownCurve", json::array()), 1.0f);
    game->slowDownTime = Number(managerPart, "slowDownTime", game->slowDownTime);
    const json& levels = Needed(managerPart, "levels");
    // All three levels are loaded because the choice depends on the rider and the player's
    // shakers, which RunnerManager::Init looks up later.
    game->easierLevel = Level(levels, "easierLevel");
    game->harderLevel = Level(levels, "harderLevel");
    game->endlessLevel = Level(levels, "endlessLevel");
    for (const auto& path : managerPart.value("stages", json::array())) {
        std::string error;
        auto stage = path.is_string() ? RunnerStage::Load(path.get<std::string>(), &error) : std::nullopt;
        // One bad stage is logged and skipped without stopping the others. The order in the layout
        // does not decide the order of play, since Init shuffles the list.
        if (stage) game->stages.push_back(std::make_shared<const RunnerStage>(std::move(*stage)));
        else engine::Log::Error(std::string(TAG) + "a stage does not read: " + error);
    }

    const json& chunksPart = Needed(layout, "chunks");
    // Has to come before BuildChunkManager, whose pools refer to these prefabs by name.
    RegisterPickUps(chunksPart);
    BuildChunkManager(*game, *camera, chunksPart);
    game->baby = BuildRider(Needed(layout, "rider"));
    game->particleManager = BuildParticles(Part(layout, "particles"));

    GameObject* canvasObject = ui::CreateUiObject("RunnerUI");
    canvasObject->AddComponent<ui::Canvas>()->SetSortingOrder(5);
    canvasObject->AddComponent<ui::GraphicRaycaster>();
    auto* screen = canvasObject->AddComponent<RunnerUIController>();
    screen->selectionData = Data::ShakerDisplayData::Load();
    // Set before BuildScreen, whose close handler reaches the screen through this field when it is
    // clicked.
    game->uiController = screen;
    BuildScreen(*game, *screen, canvasObject->GetTransform(), Needed(layout, "ui"));
    BuildPopupCamera(*screen, canvasObject->GetTransform(), Part(layout, "popupCamera"));
    // Counts the stages that were read; Init may still drop some that do not suit the chosen
    // level.
    engine::Log::Info(std::string(TAG) + "scene built with " + std::to_string(game->stages.size()) + " stages");
}
