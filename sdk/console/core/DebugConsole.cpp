/*
 * Takes the console from locked to open: it watches the press count, checks what is typed, runs
 * commands and passes messages to the window. Update calls TryShow, which raises the unlock field
 * once enough presses are counted; OnEnteredText then opens the window through Show, runs a
 * command allowed while locked, or closes the field. BuildWindow makes the tabs late, so tabs,
 * versions and ad details that come earlier wait in pending members. Log messages wait in a queue
 * that Show empties. The static entry points act on the single consoleInstance.
 */
#include "sdk/console/core/DebugConsole.h"

#include <algorithm>
#include <utility>

#include "engine/app/Application.h"
#include "engine/app/BuildSettings.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/crypto/Hash.h"
#include "engine/text/Invariant.h"
#include "engine/threads/MainThreadQueue.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "sdk/console/core/ActionButton.h"
#include "sdk/console/core/Console.h"
#include "sdk/console/core/Input.h"
#include "sdk/console/integration/IntegrationTestController.h"
#include "sdk/console/tabs/ContentAds.h"
#include "sdk/console/tabs/ContentGeneral.h"
#include "sdk/console/tabs/ContentSDKDebugging.h"
#include "sdk/console/tabs/ContentText.h"
#include "sdk/console/versions/PackageVersions.h"
#include "sdk/core/SavedData.h"

namespace Wrenfield::Utils::Debug::Console {

namespace {

DebugConsoleCommand* FindCommand(std::vector<DebugConsoleCommand>& list, const std::string& name) {
    for (DebugConsoleCommand& command : list) {
        if (command.command == name) return &command;
    }
    return nullptr;
}

void StoreCommand(std::vector<DebugConsoleCommand>& list, DebugConsoleCommand command) {
    if (DebugConsoleCommand* existing = FindCommand(list, command.command)) {
        *existing = std::move(command);  // keeps its place in the help list
    } else {
        list.push_back(std::move(command));
    }
}

std::string ActiveSceneName() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene ? scene->Name() : std::string();
}

bool NeedsConsole(const char* operation) {
    if (DebugConsole::instance()) return true;
    engine::Log::Error(std::string("DebugConsole.") + operation + ": there is no console");
    return false;
}

}  // namespace

void DebugConsole::Awake() {
    // The first console stays; a later one removes only this component and does not become the
    // instance, which is why Start and Update check for it again.
    if (consoleInstance && consoleInstance.Get() != this) {
        engine::Object::Destroy(this);
        return;
    }
    // Set before AddCommand, which reaches the command lists through this pointer.
    consoleInstance = this;
    // Usable while the console is locked, so there before the window is built.
    AddCommand("performance", "Enables performance graph", [this](const std::string& text) {
        BuildWindow();
        if (auto* general = dynamic_cast<ContentGeneral*>(console ? console->content_general.Get() : nullptr)) {
            general->EnablePopUp(text);
        }
    }, true);
    // The performance pop-up kept on from an earlier start hangs on the General tab.
    if (ContentGeneral::PopUpEnabled()) BuildWindow();
}

void DebugConsole::BuildWindow() {
    if (windowBuilt || !console) return;
    // Set before the work, so a call that comes back here meanwhile returns at once and AddTab or
    // AddSDKVersion go straight to the window.
    windowBuilt = true;
    for (const TabTemplate& tab : DEFAULT_TABS) {
        engine::GameObject* object = console->AddTab(tab.name, tab.prefab);
        if (!object) continue;
        engine::Behaviour* content = nullptr;
        // Each later check overrides the earlier ones: a tab with both a ContentText and a
        // ContentAds counts as ContentAds. A tab with none of the four falls back to whatever
        // Behaviour is found.
        if (auto* text = object->GetComponentInChildren<ContentText>(true)) content = text;
        if (auto* ads = object->GetComponentInChildren<ContentAds>(true)) content = ads;
        if (auto* general = object->GetComponentInChildren<ContentGeneral>(true)) content = general;
        if (auto* debugging = object->GetComponentInChildren<ContentSDKDebugging>(true)) content = debugging;
        if (!content) content = object->GetComponentInChildren<engine::Behaviour>(true);
        const std::string name = tab.name;
        // The names must match those in DEFAULT_TABS exactly; a slot whose name is not found stays
        // empty, and the casts below then skip it.
        if (name == "Ads") console->content_ads = content;
        if (name == "Versions") console->content_versions = content;
        if (name == "Logs") console->content_logs = content;
        if (name == "Stats") console->content_stats = content;
        if (name == "SDK Debugging") console->content_sdk_debugging = content;
        if (name == "SDK Debugging Logs") console->content_sdk_debugging_logs = content;
        if (name == "Integration tests") console->content_integration_tests = content;
        if (name == "Saved Data") console->content_saved_data = content;
        if (name == "General") console->content_general = content;
        if (name == "A/B") console->content_ab = content;
    }
    if (auto* general = dynamic_cast<ContentGeneral*>(console->content_general.Get())) general->Init();
    if (auto* debugging = dynamic_cast<ContentSDKDebugging*>(console->content_sdk_debugging.Get())) debugging->Init();
    PackageVersions::Init();
    // What was handed to the window before it was there, in its order.
    for (const auto& [name, templateName] : std::exchange(pendingTabs, {})) console->AddTab(name, templateName);
    // std::exchange empties the member before the loop starts, so text added while it runs cannot
    // disturb the iteration.
    for (const std::string& text : std::exchange(pendingVersions, {})) console->LogVersion(text);
    if (!pendingAdInfo.empty()) {
        if (auto* ads = dynamic_cast<ContentAds*>(console->content_ads.Get())) ads->SetLastAdInfo(pendingAdInfo);
        pendingAdInfo.clear();
    }
    if (auto* tests = GetGameObject().GetComponent<IntegrationTestController>()) tests->ShowLastResults();
}

void DebugConsole::Start() {
    if (consoleInstance.Get() != this) return;
    AddCommand("close", "Closes console", [this](const std::string& text) { Close(text); });
    AddCommand("help", "List of all commands", [this](const std::string&) {
        std::string text = "List of all available commands:";
        // Commands usable while locked are in this list too, since AddCommand stores them in both.
        for (const DebugConsoleCommand& command : commands) {
            text += "\n'" + command.command + "' - " + command.description;
        }
        if (console && console->Logs()) console->Logs()->AddLog(text, DebugLog::TYPE_LOG, -1);
    });
    AddCommand("privacy", "Sets a privacy flag: 'privacy age-over on|off', 'privacy consent on|off'",
               ContentAds::PrivacyCommand);
    if (input_field && endEditSubscription == 0) {
        endEditSubscription = input_field->onEndEdit += [this](const std::string& text) { OnEnteredText(text); };
    }
    consoleOpen = false;
    inputActive = false;
    inputTimeout = 0.0;
    if (console) console->GetGameObject().SetActive(false);
    if (input) input->SetActive(false);
    if (consoleContainer) consoleContainer->SetActive(false);
    // Show stores 1 and Close stores 0, so a console left open comes back at the next start. Show
    // does not switch the input object on; on the unlock path ShowUnlockField has done that, here
    // it is done directly.
    if (SavedData::GetInt(KEY_SAVED_STATE, 0) > 0) {
        Show();
        if (input) input->SetActive(true);
    }
}

void DebugConsole::Update() {
    if (consoleInstance.Get() != this) return;
    if (consoleOpen) BuildHeader();
    // Runs in the Update after the entry that asked for it, and takes the keyboard only if the
    // field has not been closed since.
    if (refocusField) {
        refocusField = false;
        if (input_field && inputActive) input_field->ActivateInputField();
    }
    TryShow();
    if (inputActive && !consoleOpen) {
        // Unscaled time lets the field run out even when game time is paused. The limit counts
        // down only while the console is locked.
        inputTimeout -= engine::Time::UnscaledDeltaTime();
        if (inputTimeout <= 0.0) Close();
    }
}

void DebugConsole::OnDestroy() {
    // A duplicate that is destroyed must not clear the pointer to the console that stays.
    if (consoleInstance.Get() == this) {
        consoleInstance = nullptr;
        consoleOpen = false;
    }
    if (input_field && endEditSubscription != 0) input_field->onEndEdit -= endEditSubscription;
    endEditSubscription = 0;
}

void DebugConsole::BuildHeader() {
    if (application_text.empty()) {
        application_text.reserve(256);
        application_text = "Game ID: " + engine::Application::Identifier() + ", v:" + engine::Application::Version() + "\n";
    }
    const float frame = engine::Time::UnscaledDeltaTime();
    // A frame of 0.016 seconds gives 62, cut from 62.5; a frame time of 0 gives 0 and avoids the
    // division.
    const int fps = frame > 0.0f ? static_cast<int>(1.0f / frame) : 0;
    header.reserve(256);
    header = application_text;
    header += "Scene ID: ";
    header += ActiveSceneName();
    header += "\nCurrent time: ";
    header += FormatLogTime(engine::Clock::Now());
    header += "   FPS: ";
    header += std::to_string(fps);
    if (txtGameInfo) txtGameInfo->SetText(header);
}

void DebugConsole::TryShow() {
    if (inputActive || ActionButton::ActionCounted < CLICK_THRESHOLD) return;
    ActionButton::ActionCounted = 0;
    // Comes before inputActive is set, because ShowUnlockField returns at once when it is. The
    // count is already back at zero, so the same presses cannot raise the field twice.
    ShowUnlockField();
    inputActive = true;
    inputTimeout = INPUT_ACTIVATION_LIMIT;
}

void DebugConsole::ShowUnlockField() {
    if (inputActive) return;
    if (input) input->SetActive(true);
    if (input_field) input_field->ActivateInputField();
}

void DebugConsole::Show() {
    if (consoleOpen) return;
    // The tabs have to exist before the queue is emptied, or HandleLog would find no Logs tab and
    // the messages would be lost.
    BuildWindow();
    if (consoleContainer) consoleContainer->SetActive(true);
    consoleOpen = true;
    if (console) console->GetGameObject().SetActive(true);
    SavedData::SetInt(KEY_SAVED_STATE, 1);
    OnShow();
    while (!queuedLogs.empty()) {
        DebugLog log = std::move(queuedLogs.front());
        queuedLogs.pop_front();
        if (console) console->HandleLog(log);
    }
}

// Serves the close command, the time limit and an entry that matches nothing, so it resets the
// state whether or not the window was open; OnHide fires in each case.
void DebugConsole::Close(const std::string&) {
    ActionButton::ActionCounted = 0;
    inputActive = false;
    consoleOpen = false;
    if (consoleContainer) consoleContainer->SetActive(false);
    if (console) console->GetGameObject().SetActive(false);
    if (input) input->SetActive(false);
    SavedData::SetInt(KEY_SAVED_STATE, 0);
    OnHide();
}

void DebugConsole::OnEnteredText(const std::string& entered) {
    // A copy first: the text may be the field's own, which is cleared here.
    const std::string text = entered;
    if (input_field) input_field->SetTextWithoutNotify("");
    // Without a space, find gives npos and the whole text is the word. For 'privacy consent on'
    // the word is 'privacy', while the callback receives the full text with its arguments.
    const std::string word = text.substr(0, text.find(' '));
    if (consoleOpen) {
        if (word.empty()) return;
        if (DebugConsoleCommand* command = FindCommand(commands, word)) {
            if (command->commandCallback) command->commandCallback(text);
        } else if (console && console->Logs()) {
            console->Logs()->AddLog("Command '" + word + "' not found, use 'help' to get all commands",
                                    DebugLog::TYPE_LOG, -1);
        }
        return;
    }
    // The whole text is hashed, spaces included, not only its first word. This check comes before
    // the command lookup, and text that fits neither closes the field at the end.
    if (Digest(text) == Key()) {
        Show();
        return;
    }
    if (DebugConsoleCommand* command = FindCommand(lockedCommands, word)) {
        if (command->commandCallback) command->commandCallback(text);
        // The field stays up for the next command while its time runs; it takes the
        // keyboard again once its own end of edit is over.
        refocusField = true;
        return;
    }
    Close();
}

bool DebugConsole::IsLockedCommand(const std::string& name) const {
    return std::any_of(lockedCommands.begin(), lockedCommands.end(),
                       [&](const DebugConsoleCommand& c) { return c.command == name; });
}

void DebugConsole::AddCommand(const std::string& name, const std::string& description,
                              DebugConsoleCommand::CommandCallback callback, bool enable_on_locked_console) {
    if (!NeedsConsole("AddCommand")) return;
    DebugConsole& self = *consoleInstance;
    // Copies the callback here and moves it only in the next statement; in the other order the
    // locked entry would be built from a moved-from callback.
    if (enable_on_locked_console) StoreCommand(self.lockedCommands, {name, description, callback});
    StoreCommand(self.commands, {name, description, std::move(callback)});
}

engine::GameObject* DebugConsole::AddTab(const std::string& name, const std::string& templateName) {
    if (!NeedsConsole("AddTab") || !consoleInstance->console) return nullptr;
    DebugConsole& self = *consoleInstance;
    if (!self.windowBuilt) {
        // The caller gets nullptr for a tab that is only queued; BuildWindow makes it later, after
        // the default tabs.
        self.pendingTabs.emplace_back(name, templateName);
        return nullptr;
    }
    return self.console->AddTab(name, templateName);
}

void DebugConsole::RemoveTab(const std::string& name) {
    if (!NeedsConsole("RemoveTab") || !consoleInstance->console) return;
    DebugConsole& self = *consoleInstance;
    if (!self.windowBuilt) {
        std::erase_if(self.pendingTabs, [&](const auto& tab) { return tab.first == name; });
        return;
    }
    self.console->RemoveTab(name);
}

void DebugConsole::AddSDKVersion(const std::vector<PackageVersion>* versions) {
    if (!versions) return;
    if (!NeedsConsole("AddSDKVersion") || !consoleInstance->console) return;
    std::string text;
    for (const PackageVersion& version : *versions) text += version.ToString() + "\n";
    if (!consoleInstance->windowBuilt) {
        consoleInstance->pendingVersions.push_back(std::move(text));
        return;
    }
    consoleInstance->console->LogVersion(text);
}

void DebugConsole::UpdateLastAdInfo(const std::string& ad_network, const std::string& ad_type, bool reward_given) {
    DebugConsole* self = consoleInstance.Get();
    if (!self) return;
    const std::string text = "Last completed ad info:\nAd network: " + ad_network + "\nAd type: " + ad_type +
                             "\nReward given: " + (reward_given ? "True" : "False") + "\n";
    if (!self->windowBuilt) {
        // Replaces any earlier text, since only the last ad is shown.
        self->pendingAdInfo = text;
        return;
    }
    auto* ads = self->console ? dynamic_cast<ContentAds*>(self->console->content_ads.Get()) : nullptr;
    if (ads) ads->SetLastAdInfo(text);
}

// The handler is static and needs no console, so messages logged before one exists still reach the
// queue.
void DebugConsole::RegisterLogCapture() {
    if (logCaptureRegistered) return;
    logCaptureRegistered = true;
    engine::Log::Subscribe(&DebugConsole::HandleLogs);
}

void DebugConsole::HandleLogs(const std::string& text, const std::string& stackTrace, engine::LogType type) {
    DebugLog log{{}, {}, text, stackTrace, DebugLog::TypeOf(type)};
    // Scene and time are filled in by Deliver on the main thread, so a message from another thread
    // carries the moment of its delivery, not of its logging.
    if (!engine::IsMainThread()) {
        engine::MainThreadQueue::Post([log = std::move(log)]() mutable { Deliver(std::move(log)); });
        return;
    }
    Deliver(std::move(log));
}

void DebugConsole::Deliver(DebugLog log) {
    log.sceneName = ActiveSceneName();
    log.time = engine::Clock::Now();
    DebugConsole* self = consoleInstance.Get();
    // A message logged while a row is being made waits in the queue instead of nesting.
    if (consoleOpen && self && self->console && !handlingLog) {
        handlingLog = true;
        self->console->HandleLog(log);
        handlingLog = false;
        return;
    }
    // Reached while the console is closed, missing or busy with a row. Beyond MAX_QUEUED_LOGS the
    // oldest messages are dropped, so the newest are kept for Show.
    queuedLogs.push_back(std::move(log));
    while (queuedLogs.size() > MAX_QUEUED_LOGS) queuedLogs.pop_front();
}

std::string DebugConsole::Key() {
    const std::string configured = engine::BuildSettings::Get(KEY_SETTING);
    // A configured key may be in either letter case, since it is lowered to match Digest;
    // DEVELOPMENT_KEY is used unchanged and so has to be lowercase already.
    return configured.empty() ? std::string(DEVELOPMENT_KEY) : engine::text::ToLowerInvariant(configured);
}

std::string DebugConsole::Digest(const std::string& text) {
    return engine::text::ToLowerInvariant(engine::Hash::Sha512Hex(engine::ByteView(text)));
}

void DebugConsole::ResetForTests() {
    // logCaptureRegistered is left as it is, because the log subscription stays in place and a
    // second one would deliver each message twice.
    queuedLogs.clear();
    consoleOpen = false;
    handlingLog = false;
    ActionButton::ActionCounted = 0;
    OnShow.Clear();
    OnHide.Clear();
}

}  // namespace Wrenfield::Utils::Debug::Console
