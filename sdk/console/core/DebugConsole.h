// DebugConsole: the hidden developer console. Seven presses on its hot spot bring up an
// unlock field for 15 s; the unlock text (whose SHA-512 digest is the build setting
// "debug_console_key") opens the window, which then comes back at every start until it
// is closed with "close". While open, the field runs typed commands.
//
//   DebugConsole::RegisterLogCapture();                    // at application load, once
//   DebugConsole::AddCommand("coins", "Adds coins", [](const std::string& text) { ... });
//   DebugConsole::AddTab("Pellix", "DebugConsole_ContentPellix");
//   if (DebugConsole::console_open()) ...
//
// Every log message of the run is captured from load on: while the console is closed the
// newest MAX_QUEUED_LOGS wait in logsQueue and show when it opens. The console object is
// built by the prefab "DebugConsole" (ConsolePrefabs), a child of the SDK root, with the
// hot spot and the unlock field; its window's tabs are built when it first opens, as
// most runs never open it (AddTab returns null until then and the tab comes with them).
// Main thread only; messages logged on other threads are handed to the main thread.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "sdk/console/core/Console.h"
#include "sdk/console/core/DebugLog.h"
#include "sdk/console/core/Input.h"
#include "sdk/console/versions/PackageVersion.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Event.h"


namespace Wrenfield::Utils::Debug::Console {

class DebugConsole final : public engine::Behaviour {
public:
    static constexpr const char* KEY_SAVED_STATE = "debug_console_enabled";
    static constexpr int CLICK_THRESHOLD = 7;
    static constexpr int INPUT_ACTIVATION_LIMIT = 15;
    // The build setting that holds KEY, and KEY when the settings give none: the digest
    // of the development unlock text named in README.md. A release's settings set it.
    static constexpr const char* KEY_SETTING = "debug_console_key";
    static constexpr const char* DEVELOPMENT_KEY =
        "cd58160c5bacc51f0f65d82c38770a1ecff0dec8437b2e4b637af4fa4d5c17a3"
        "5db82d51316b3bbc0c2361509ce278c0b1d18d3cffb49089d194d10335247224";
    // Messages kept while the console is closed; older ones are dropped.
    static constexpr std::size_t MAX_QUEUED_LOGS = 100;

    // The default tabs, in their order: name and template prefab.
    struct TabTemplate {
        const char* name;
        const char* prefab;
    };
    static constexpr std::array<TabTemplate, 10> DEFAULT_TABS = {{
        {"Ads", "DebugConsole_ContentAds"},
        {"Versions", "DebugConsole_ContentVersions"},
        {"Logs", "DebugConsole_ContentLogs"},
        {"Stats", "DebugConsole_ContentStats"},
        {"SDK Debugging", "DebugConsole_ContentSDKDebugging"},
        {"SDK Debugging Logs", "DebugConsole_ContentSDKDebuggingLogs"},
        {"Integration tests", "DebugConsole_ContentIntegrationTests"},
        {"Saved Data", "DebugConsole_ContentSavedData"},
        {"General", "DebugConsole_ContentGeneral"},
        {"A/B", "DebugConsole_ContentAB"},
    }};

    static DebugConsole* instance() { return consoleInstance.Get(); }
    static bool console_open() { return consoleOpen; }
    static inline engine::Event<> OnShow;
    static inline engine::Event<> OnHide;

    // Scene content, wired by the prefab builder.
    engine::Ref<Console> console;
    engine::Ref<Input> input;
    engine::Ref<engine::ui::InputField> input_field;
    engine::Ref<engine::GameObject> consoleContainer;
    engine::Ref<engine::ui::Text> txtGameInfo;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void AddCommand(const std::string& name, const std::string& description,
                           DebugConsoleCommand::CommandCallback callback, bool enable_on_locked_console = false);
    static engine::GameObject* AddTab(const std::string& name, const std::string& templateName);
    static void RemoveTab(const std::string& name);
    static void AddSDKVersion(const std::vector<PackageVersion>* versions);
    static void AddSDKVersion(const std::vector<PackageVersion>& versions) { AddSDKVersion(&versions); }
    // The Ads tab's last completed ad.
    static void UpdateLastAdInfo(const std::string& ad_network, const std::string& ad_type, bool reward_given);

    // Builds the window's tabs, once: the first Show does, or a command that needs them.
    // Until then tabs, versions and the last ad's line handed to the console wait.
    void BuildWindow();
    bool WindowBuilt() const { return windowBuilt; }
    void Show();
    void Close(const std::string& ignored = {});
    void ShowUnlockField();
    void TryShow();
    // The field's end of edit: a command, or the unlock text while locked.
    void OnEnteredText(const std::string& text);

    bool input_active() const { return inputActive; }
    double input_timeout() const { return inputTimeout; }
    // Commands in order of first registration.
    const std::vector<DebugConsoleCommand>& command_list() const { return commands; }
    bool IsLockedCommand(const std::string& name) const;
    // The header as it was last built.
    const std::string& HeaderText() const { return header; }

    // Subscribes to the engine's log once; later calls do nothing.
    static void RegisterLogCapture();
    static void HandleLogs(const std::string& text, const std::string& stackTrace, engine::LogType type);
    static const std::deque<DebugLog>& logsQueue() { return queuedLogs; }
    // The expected digest: the build setting, else the development digest.
    static std::string Key();
    static std::string Digest(const std::string& text);

    // Forgets the captured messages, the commands and the open state (tests).
    static void ResetForTests();

private:
    void BuildHeader();
    static void Deliver(DebugLog log);

    static inline engine::Ref<DebugConsole> consoleInstance;
    static inline bool consoleOpen = false;
    static inline std::deque<DebugLog> queuedLogs;
    static inline bool logCaptureRegistered = false;
    static inline bool handlingLog = false;

    std::vector<DebugConsoleCommand> commands;
    std::vector<DebugConsoleCommand> lockedCommands;
    bool inputActive = false;
    bool refocusField = false;
    double inputTimeout = 0.0;
    std::string application_text;
    std::string header;
    bool windowBuilt = false;
    std::vector<std::pair<std::string, std::string>> pendingTabs;  // name, template
    std::vector<std::string> pendingVersions;
    std::string pendingAdInfo;
    engine::SubscriptionId endEditSubscription = 0;
};

}  // namespace Wrenfield::Utils::Debug::Console
