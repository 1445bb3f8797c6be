#include "app/Startup.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/WindowHost.h"
#include "engine/app/Application.h"
#include "engine/app/BuildSettings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Initializers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/ScriptPlayer.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/sdl/SdlInputBackend.h"
#include "engine/io/Preferences.h"
#include "engine/text/Invariant.h"
#include "sdk/eventservice/PellixEventService.h"
#include "platform/corvex/CorvexStandIn.h"
#include "sdk/analytics/FirebaseWrapper.h"
#include "sdk/analytics/SingularWrapper.h"
#include "sdk/core/DeepLinkingManager.h"
#include "sdk/core/WrenTools.h"

namespace app {
namespace {

std::string DefaultPrefsFile() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path base;
    if (config && *config) {
        base = config;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".config";
    } else {
        base = std::filesystem::temp_directory_path();
    }
    return (base / "bibbles" / "prefs.json").string();
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "bibbles: %s\n", message.c_str());
    return 2;
}

}  // namespace

const char* FirstScene() { return "WrenfieldIntro"; }

void RegisterScenes() {
    // Until the intro exists its scene holds only the analytics client; the road into
    // the game starts here.
    if (!engine::SceneManager::HasScene(FirstScene())) {
        engine::SceneManager::RegisterScene(FirstScene(), [](engine::Scene&) {
            Wrenfield::EventService::PellixEventService::AddClientToScene();
            engine::GameObject::Create("WrenTools")->AddComponent<Wrenfield::WrenTools>();
            engine::GameObject::Create("FirebaseWrapper")->AddComponent<Wrenfield::FirebaseWrapper>();
            engine::GameObject::Create("SingularWrapper")->AddComponent<Wrenfield::SingularWrapper>();
            engine::GameObject::Create("DeepLinking")
                ->AddComponent<Wrenfield::DeepLinking::DeepLinkingManager>(
                    Wrenfield::DeepLinking::DeepLinkConfigObject::LoadAsset(),
                    std::vector<Wrenfield::DeepLinking::IDeepLinkController*>{});
        });
    }
}

int RunGame(const CommandLine& line, std::function<bool()> stopRequested) {
    using namespace engine;

    if (line.settingsFile) {
        if (!BuildSettings::LoadFile(*line.settingsFile)) {
            return Fail("cannot read the build settings file '" + *line.settingsFile + "'");
        }
    }
    Application::ApplySettings();
    if (line.dataDir) Application::SetDataPath(*line.dataDir);

    std::optional<DateTime> start;
    if (line.now) {
        start = text::TryParseDateTime(*line.now);
        if (!start) return Fail("--now takes an ISO-8601 date such as 2026-12-20T13:35:24Z, not '" + *line.now + "'");
    }

    EngineConfig config;
    config.fixedFrameTime = line.fixedDt;
    config.maxFrames = line.frames;
    Engine& engine = Engine::Instance();
    engine.Initialize(config);
    if (start) Clock::SetNow(start->ToUniversalTime());

    Preferences::Open(line.prefsFile.value_or(DefaultPrefsFile()));
    platform::corvex::CorvexStandIn::Install();

    if (line.openUrl) Application::SetAbsoluteURL(*line.openUrl);
    // "3 open-url babies://deeplink/open?sceneName=X" delivers a deep link while the game runs.
    ScriptPlayer::Instance().On("open-url", [](const std::vector<std::string>& args) {
        if (!args.empty()) Application::ActivateDeepLink(args.front());
    });

    // Taps, drags and holds of a script reach the input system like a finger's.
    InputScript::RegisterVerbs();
    if (line.scriptFile) {
        std::string error;
        if (!ScriptPlayer::Instance().LoadFile(*line.scriptFile, &error)) return Fail(error);
    }
    engine.AddSystem(FramePhase::Input, [] { ScriptPlayer::Instance().Step(); }, -50);
    engine.AddSystem(FramePhase::Input, [&engine, stopRequested] {
        if (stopRequested && stopRequested()) engine.RequestQuit();
    }, -200);

    WindowHost window;
    const bool windowed = !line.headless && DisplayAvailable() && window.Open(540, 960, "Bibbles");
    if (windowed) {
        window.Attach();
        Input::SetBackend(CreateSdlInputBackend());
        AudioSystem::SetBackend(CreateSdlAudioBackend());  // nullptr: no device, silent
    }

    RegisterScenes();
    Wrenfield::EventService::PellixEventService::RegisterInitializers();
    Wrenfield::RegisterAnalyticsWrapperInitializers();
    Initializers::Run(InitPhase::BeforeSceneLoad);
    SceneManager::LoadScene(FirstScene());
    Initializers::Run(InitPhase::AfterSceneLoad);

    const int code = engine.Run();
    // The SDL back ends go before the window does.
    Input::SetBackend(nullptr);
    AudioSystem::SetBackend(nullptr);
    Preferences::Save();
    Log::Info("Quit after " + std::to_string(Time::FrameCount()) + " frames");
    return code;
}

}  // namespace app
