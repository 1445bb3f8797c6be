#include "app/Startup.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/InstanceLock.h"
#include "app/IntroScene.h"
#include "app/ScenarioVerbs.h"
#include "app/WindowHost.h"
#include "app/XPointer.h"
#include "game/activities/coloring/ColoringSave.h"
#include "game/activities/postcards/PostcardController.h"
#include "game/framework/helpers/DebugHelper.h"
#include "game/restaurant/serving/ServingScene.h"
#include "game/scenes/SceneFlow.h"
#include "engine/app/Application.h"
#include "engine/app/BuildSettings.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Initializers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/ScriptPlayer.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/sdl/SdlInputBackend.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/render/DrawingStore.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Invariant.h"
#include "engine/threads/MainThreadQueue.h"
#include "game/world/GameServices.h"
#include "platform/browser/BrowserStandIn.h"
#include "platform/browser/UiBrowserPanelView.h"
#include "platform/corvex/CorvexStandIn.h"
#include "platform/ads/AdStandIns.h"
#include "sdk/adnetworks/AdNetworks.h"
#include "sdk/console/ui/ConsolePrefabs.h"
#include "sdk/ads/AdServices.h"
#include "sdk/core/MainThreadExecutor.h"
#include "sdk/core/snapshots/GameSnapshotController.h"
#include "sdk/analytics/SingularWrapper.h"
#include "sdk/eventservice/PellixEventService.h"

namespace app {
namespace {

// $XDG_CACHE_HOME/bibbles/drawings, else ~/.cache/bibbles/drawings, else none.
std::filesystem::path DefaultDrawingStore() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && *cache == '/') return std::filesystem::path(cache) / "bibbles" / "drawings";
    if (const char* home = std::getenv("HOME"); home && *home == '/') {
        return std::filesystem::path(home) / ".cache" / "bibbles" / "drawings";
    }
    return {};
}

std::filesystem::path DefaultPrefsFile() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config == '/') return std::filesystem::path(config) / "bibbles" / "prefs.json";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".config" / "bibbles" / "prefs.json";
    }
    return engine::Application::UserTempFolder() / "prefs.json";
}

// The parsed --now, or nullopt with the reason; `runSeconds` is how far a run with a
// frame count and a fixed frame time moves the clock on.
std::optional<engine::DateTime> StartOfClock(const std::string& text, double runSeconds, std::string& error) {
    using engine::DateTime;
    const auto start = engine::text::TryParseDateTime(text);
    if (!start) {
        error = "--now takes an ISO-8601 date such as 2026-12-20T13:35:24Z, not '" + text + "'";
        return std::nullopt;
    }
    const DateTime earliest = EarliestRunDate();
    const DateTime latest = LatestRunDate();
    std::optional<DateTime> utc;
    try {
        utc = start->ToUniversalTime();
        if (utc->Ticks() < earliest.Ticks() || utc->AddSeconds(runSeconds).Ticks() > latest.Ticks()) utc.reset();
    } catch (const std::exception&) {
        utc.reset();
    }
    if (!utc) {
        error = "--now '" + text + "' is outside the dates a run accepts (" + RunDatesText() +
                (runSeconds > 0 ? ", the run's own length included)" : ")");
    }
    return utc;
}

constexpr int WINDOW_WIDTH = 540;
constexpr int WINDOW_HEIGHT = 960;

// The maker's intro until the real one exists: a camera and the maker's name on a card.
void BuildIntroPlaceholder(engine::Scene&) {
    using namespace engine;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(5.0f);
    camera->SetBackgroundColor({0.98f, 0.91f, 0.94f, 1.0f});

    auto add = [](const char* name, Vector3 position, PlaceholderLook look) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(position);
        go->AddComponent<SpriteRenderer>()->SetLook(look);
    };
    PlaceholderLook card;
    card.shape = Shape::RoundedRectangle;
    card.size = {4.2f, 1.6f};
    card.cornerRadius = 0.4f;
    card.color = {0.36f, 0.62f, 0.92f, 1.0f};
    card.outlineColor = {0.16f, 0.27f, 0.47f, 1.0f};
    card.outlineWidth = 0.08f;
    card.label = {"Wrenfield", 0.7f, Color::White(), true};
    add("Logo", {0.0f, 0.6f, 0.0f}, card);

    PlaceholderLook egg;
    egg.shape = Shape::Ellipse;
    egg.size = {0.9f, 1.2f};
    egg.color = {1.0f, 0.85f, 0.35f, 1.0f};
    egg.outlineColor = {0.55f, 0.4f, 0.1f, 1.0f};
    egg.outlineWidth = 0.05f;
    add("Egg", {-1.2f, -1.6f, 0.0f}, egg);
    PlaceholderLook star;
    star.shape = Shape::Star;
    star.size = {1.0f, 1.0f};
    star.color = {1.0f, 0.55f, 0.7f, 1.0f};
    add("Star", {1.2f, -1.6f, 0.0f}, star);
}

// Asks for a picture of the run's last frame: the frame count's last one, or the frame
// in which a quit was asked for.
void CaptureLastFrame(const std::string& path, long long frames) {
    auto drawn = std::make_shared<long long>(0);
    engine::Engine::Instance().AddSystem(engine::FramePhase::Render, [path, frames, drawn] {
        ++*drawn;
        const bool last = frames > 0 ? *drawn == frames : engine::Engine::Instance().QuitRequested();
        if (last) engine::RenderSystem::CaptureScreenshot(path);
    }, engine::RENDER_SYSTEM_ORDER - 10);
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "bibbles: %s\n", message.c_str());
    return 2;
}

}  // namespace

const char* FirstScene() { return INTRO_SCENE_NAME; }

void RegisterScenes() {
    // The intro holds the SDK root, which starts the SDK; the road into the game starts
    // here. Until the intro has art of its own, placeholder looks show it.
    engine::SceneManager::RegisterScene(FirstScene(), [](engine::Scene& scene) {
        BuildIntroScene(scene);
        BuildIntroPlaceholder(scene);
        AddIntroLoader();  // loads the start menu once the intro animation has played
    });
    // "LoadingScene" of every scene change, and the start menu's scene.
    RegisterSceneFlow();
    // The restaurant's map and serving scenes.
    RegisterRestaurantScenes();
}

struct GameRun::Parts {
    InstanceLock lock;
    WindowHost window;
    std::unique_ptr<XPointer> pointer;
    CommandLine line;
};

GameRun::GameRun() : parts_(std::make_unique<Parts>()) {}

GameRun::~GameRun() = default;

std::unique_ptr<GameRun> GameRun::Start(const CommandLine& line, std::function<bool()> stopRequested, int& exitCode) {
    using namespace engine;
    std::unique_ptr<GameRun> run(new GameRun());
    run->parts_->line = line;
    auto fail = [&exitCode](int code) -> std::unique_ptr<GameRun> {
        exitCode = code;
        return nullptr;
    };

    // The forced log holds the run from its first line: what is logged before the data
    // folder is known waits in memory.
    SetMainThread();
    DebugHelper::HoldEarlyLines();
    // Every input is checked before the first one is read, so a bad path never blocks
    // or ends the run half-started.
    std::string error;
    if (!CheckInputFiles(line, error)) return fail(Fail(error));
    if (line.settingsFile) {
        if (!BuildSettings::LoadFile(*line.settingsFile, &error)) {
            return fail(Fail(error.empty() ? "cannot read the build settings file '" + *line.settingsFile + "'" : error));
        }
    }
    Application::ApplySettings();
    // Kept absolute: a relative folder would follow the current folder of whoever runs it.
    if (line.dataDir) Application::SetDataPath(std::filesystem::absolute(*line.dataDir));
    // A window's first pictures read the drawings earlier runs rendered; a headless run
    // keeps none unless told where.
    if (line.drawingStore) {
        DrawingStore::SetFolder(std::filesystem::absolute(*line.drawingStore));
    } else if (!line.headless) {
        DrawingStore::SetFolder(DefaultDrawingStore());
    }

    std::optional<DateTime> start;
    if (line.now) {
        const double runSeconds = line.frames > 0 && line.fixedDt ? *line.fixedDt * line.frames : 0.0;
        start = StartOfClock(*line.now, runSeconds, error);
        if (!start) return fail(Fail(error));
    }
    const std::filesystem::path prefsFile = line.prefsFile ? std::filesystem::path(*line.prefsFile) : DefaultPrefsFile();
    if (line.prefsFile && Files::FileExists(prefsFile) && !Files::ReadText(prefsFile, &error)) {
        return fail(Fail("--prefs '" + *line.prefsFile + "' cannot be read: " + error));
    }
    if (!Application::PrepareDataPath(&error)) return fail(Fail(error));
    if (prefsFile.parent_path() == Application::UserTempFolder() &&
        !Application::EnsurePrivateFolder(prefsFile.parent_path(), &error)) {
        return fail(Fail(error));
    }
    InstanceLock& lock = run->parts_->lock;
    if (!lock.Acquire(Application::DataPath(), error)) {
        std::fprintf(stderr, "bibbles: %s\n", error.c_str());
        return fail(3);
    }
    DebugHelper::Init();  // only now: the previous run's files are deleted, and they are this folder's

    // A window shown to a person is opened first, so that its fixed frames can be paced.
    Screen::SetHeadlessSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    WindowHost& window = run->parts_->window;
    const bool windowed = !line.headless && DisplayAvailable() && window.Open(WINDOW_WIDTH, WINDOW_HEIGHT, "Bibbles", !line.x11Pointer);

    if (line.x11Pointer && !windowed) return fail(Fail("--x11-pointer needs a window on an X display (DISPLAY)"));
    // A window test plays as repeatably as a headless run: unpaced, background work
    // taking no game time.
    const bool shownToAPerson = windowed && !line.x11Pointer;

    EngineConfig config;
    config.fixedFrameTime = line.fixedDt;
    config.maxFrames = line.frames;
    config.paceFixedFrames = shownToAPerson;
    config.awaitBackgroundWork = !shownToAPerson;
    Engine& engine = Engine::Instance();
    engine.Initialize(config);
    if (start) Clock::SetNow(*start);
    if (line.seed) {
        Random::InitState(*line.seed);
        // A seeded run shows the same on every machine.
        Application::SetMachineFactsFixed(true);
    }

    Preferences::Open(prefsFile);
    platform::corvex::CorvexStandIn::Install();
    platform::browser::BrowserStandIn::Install();
    platform::ads::InstallAdStandIns();
    platform::browser::BrowserStandIn::Instance().SetPanelView(std::make_shared<platform::browser::UiBrowserPanelView>());

    if (line.openUrl) Application::SetAbsoluteURL(*line.openUrl);
    // "3 open-url babies://deeplink/open?sceneName=X" delivers a deep link while the game runs.
    ScriptPlayer::Instance().On("open-url", [](const std::vector<std::string>& args) {
        if (!args.empty()) Application::ActivateDeepLink(args.front());
    });

    // Taps, drags and holds of a script reach the input system like a finger's.
    InputScript::RegisterVerbs();
    if (line.scriptFile) {
        ScenarioVerbs::Register();
        if (!ScriptPlayer::Instance().LoadFile(*line.scriptFile, &error)) return fail(Fail(error));
    }
    engine.AddSystem(FramePhase::Input, [] { ScriptPlayer::Instance().Step(); }, -50);
    engine.AddSystem(FramePhase::Input, [stopRequested] {
        if (stopRequested && stopRequested()) Engine::Instance().RequestQuit();
    }, -200);

    std::unique_ptr<XPointer>& pointer = run->parts_->pointer;
    if (windowed) {
        // A window test draws only the frames it takes pictures of: what it plays stays
        // the same, drawn or not.
        window.Attach(shownToAPerson);
        Input::SetBackend(CreateSdlInputBackend());
        // A sound device plays on the real clock; an unpaced window test keeps the null
        // back end, whose audio clock follows game time, or sounds would end (and whatever
        // waits for them go on) at other frames than in a headless run.
        if (shownToAPerson) AudioSystem::SetBackend(CreateSdlAudioBackend());  // nullptr: no device, silent
    }
    if (line.x11Pointer) {
        XPointer::WindowGeometry geometry;
        window.Sizes(geometry.width, geometry.height, geometry.pixelWidth, geometry.pixelHeight);
        pointer = XPointer::Create(window.X11Id(), geometry, error);
        if (!pointer) return fail(Fail(error));
        InputScript::SetFingerSink([p = pointer.get()](const InputEvent& event) { p->Send(event); });
    }
    if (line.screenshotFile) CaptureLastFrame(*line.screenshotFile, line.frames);

    // The ad-service layer holds the engine's global volume at 0 while an ad shows.
    Wrenfield::AdServices::SetGlobalVolumeHook([](float volume) { AudioListener::SetVolume(volume); });
    ConnectGameServices();
    // The pictures the game saves beside its saved data go with it at a Saved Data reset.
    Wrenfield::SavedDataManager::GameSnapshotController::AddGameFiles(
        {ColoringSave::FILE_PATTERN, PostcardSave::FILE_PATTERN});
    RegisterScenes();
    Wrenfield::Utils::Debug::Console::ConsolePrefabs::RegisterInitializers();
    Wrenfield::EventService::PellixEventService::RegisterInitializers();
    Wrenfield::RegisterAnalyticsWrapperInitializers();
    Wrenfield::RegisterAdNetworkInitializers();
    Wrenfield::MainThreadExecutor::RegisterInitializer();
    Initializers::Run(InitPhase::BeforeSceneLoad);
    SceneManager::LoadScene(FirstScene());
    Initializers::Run(InitPhase::AfterSceneLoad);

    return run;
}

int GameRun::Run() {
    using namespace engine;
    const CommandLine& line = parts_->line;
    const int code = Engine::Instance().Run();
    InputScript::SetFingerSink(nullptr);
    // The SDL back ends go before the window does.
    Input::SetBackend(nullptr);
    AudioSystem::SetBackend(nullptr);
    Preferences::Save();
    Log::Info("Quit after " + std::to_string(Time::FrameCount()) + " frames");
    if (line.scriptFile && !ScriptPlayer::Instance().Finished()) {
        Log::Warning("script: the run ended before line " + std::to_string(ScriptPlayer::Instance().NextLine()));
    }
    if (code == 0 && ScenarioVerbs::Failures() > 0) {
        Log::Error(std::to_string(ScenarioVerbs::Failures()) + " script check(s) failed");
        return 1;
    }
    return code;
}

int RunGame(const CommandLine& line, std::function<bool()> stopRequested) {
    int exitCode = 0;
    std::unique_ptr<GameRun> run = GameRun::Start(line, std::move(stopRequested), exitCode);
    return run ? run->Run() : exitCode;
}

}  // namespace app
