/*
 * Turns log messages into rows, keeps their number within a limit and copies or saves their text.
 * Ordinary logs and queued SDK messages both end in the AddLog overload that builds a row; a
 * filter of 0 or more marks an SDK row. Update trims old rows, takes in queued messages and
 * repeats the scroll to the bottom for a few frames. Copying and saving read the list shared by
 * all LogEntry rows, not this tab's children.
 */
#include "sdk/console/tabs/ContentText.h"

#include <cstdio>

#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdServices.h"
#include "sdk/console/core/Console.h"
#include "sdk/console/core/ConsoleButton.h"
#include "sdk/console/core/DebugConsole.h"
#include "sdk/console/tabs/LogEntry.h"
#include "sdk/core/AppConfig.h"
#include "sdk/core/FileWrapper.h"
#include "sdk/core/SDKDebug.h"
#include "sdk/core/WrenLogger.h"

namespace Wrenfield::Utils::Debug::Console {

namespace {

// Gives null when there is no console or it has no window, so callers test the result.
Console* Window() {
    DebugConsole* console = DebugConsole::instance();
    return console ? console->console.Get() : nullptr;
}

const char* CodeName(FileTaskCode code) {
    switch (code) {
        case FileTaskCode::Success: return "Success";
        case FileTaskCode::FileNotFound: return "FileNotFound";
        case FileTaskCode::Error: return "Error";
        default: return "NotCompleted";
    }
}

}  // namespace

void ContentText::OnEnable() {
    // Messages come in before the scroll, so the view ends below the newest of them.
    MoveSdkMessagesIn();
    ScrollToBottom();
    // The scroll is repeated in the next three updates, which keeps the view at the bottom if the
    // content still grows in those frames.
    shouldScrollDown = 3;
    if (scrollRect) scrollRect->SetHorizontalNormalizedPosition(0.0f);
}

void ContentText::Update() {
    // Trimming runs before new messages are added, so the list may exceed the limit until the next
    // update.
    TrimRows();
    MoveSdkMessagesIn();
    if (shouldScrollDown > 0) {
        --shouldScrollDown;
        ScrollToBottom();
    }
}

int ContentText::RowCount() const {
    if (!transform_content_list) return 0;
    int count = 0;
    for (engine::Transform* child : transform_content_list->GetTransform().Children()) {
        // Rows waiting to be destroyed are still children here and would make the count too high.
        if (!child->GetGameObject().IsDestroyScheduled()) ++count;
    }
    return count;
}

void ContentText::TrimRows() {
    if (!transform_content_list) return;
    engine::Transform& list = transform_content_list->GetTransform();
    // Destroyed rows leave their parent at the end of the frame, so count the live ones.
    std::vector<engine::GameObject*> live;
    for (engine::Transform* child : list.Children()) {
        if (!child->GetGameObject().IsDestroyScheduled()) live.push_back(&child->GetGameObject());
    }
    // The index is also the number of rows removed so far, so the size minus the index is what
    // remains. With 105 live rows and a limit of 100, indexes 0 to 4 are removed and the loop
    // stops at 5.
    for (std::size_t i = 0; !live.empty() && live.size() - i > static_cast<std::size_t>(rows_limit); ++i) {
        engine::GameObject* oldest = live[i];
        // Both kinds of entry are unlisted before Destroy, because the object itself stays until
        // the end of the frame.
        if (LogEntry* entry = oldest->GetComponent<LogEntry>()) entry->Unlist();
        if (SDKDebuggingLogEntry* entry = oldest->GetComponent<SDKDebuggingLogEntry>()) entry->Unlist();
        engine::Object::Destroy(oldest);
    }
}

void ContentText::MoveSdkMessagesIn() {
    // The tab's kind is tested first, so a tab for ordinary logs leaves the queue to the SDK tab.
    if (!isSDKLogs || SDKDebug::logQueue().empty()) return;
    std::vector<SDKDebug::SDKLog> pending = SDKDebug::TakeLogs();  // newest first
    // Walking backwards adds the oldest message first and leaves the newest at the bottom of the
    // list.
    for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
        AddLog(it->Message() + "\n" + FormatLogTime(it->date) + "\n", 0, static_cast<int>(it->service_name));
    }
}

void ContentText::ScrollToBottom() {
    // The layout must be up to date before the position is set, or 0 would mean the bottom of the
    // old content.
    engine::ui::Canvas::ForceUpdateCanvases();
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(0.0f);
}

LogEntry* ContentText::AddLog(const std::string& text, int colorSlot, int filter) {
    engine::Transform* parent = transform_content_list ? &transform_content_list->GetTransform() : nullptr;
    engine::GameObject* row = engine::Prefabs::Instantiate(rowTemplate, parent);
    LogEntry* entry = row ? row->GetComponent<LogEntry>() : nullptr;
    // Null tells the caller that the template gave no row or one without a LogEntry.
    if (!entry) return nullptr;
    if (filter >= 0) {
        entry->is_debug_log = true;
        row->AddComponent<SDKDebuggingLogEntry>()->Init(filter);
    }
    const bool slotKnown = colorSlot >= 0 && static_cast<std::size_t>(colorSlot) < log_colors.size();
    // A colour slot outside the table falls back to white.
    entry->Init(text, slotKnown ? log_colors[static_cast<std::size_t>(colorSlot)] : engine::Color::White());
    // Within 40 units of the bottom the view follows the new row.
    const float height = rt ? rt->Size().y : 0.0f;
    // The scroll position is a fraction from 0 at the bottom to 1 at the top, so the 40 units are
    // divided by the height. At a height of 800 the limit is 0.05: a view at 0.04 follows and one
    // at 0.2 stays put. The height test also prevents a division by zero.
    if (scrollRect && height > 0.0f && scrollRect->VerticalNormalizedPosition() <= 40.0f / height) {
        ScrollToBottom();
        shouldScrollDown = 3;
    }
    return entry;
}

void ContentText::AddLog(const DebugLog& log) {
    const std::string text = log.logString + "\n" + log.stackTrace + log.sceneName + "\n" + FormatLogTime(log.time) + "\n";
    // Only a direct repeat with the same message and stack trace is folded into the last row;
    // time, scene and type aren't compared. The messages A, A, B, A give three rows. If the last
    // row is gone, a new one is made.
    if (lastDebugLog && lastEntry && lastDebugLog->logString == log.logString &&
        lastDebugLog->stackTrace == log.stackTrace) {
        lastEntry->IncreaseCounter();
        // The row takes the newest text, so it shows the time and scene of the latest repeat.
        lastEntry->UpdateText(text);
        return;
    }
    lastEntry = AddLog(text, log.type, -1);
    lastDebugLog = log;
}

void ContentText::ChangePauseState() {
    Console* window = Window();
    if (!window) return;
    // The pause flag belongs to the window and not to this tab; the button text names what the
    // next press does.
    window->logsActive = !window->logsActive;
    if (stop_button_text) stop_button_text->SetText(window->logsActive ? "Pause Logs" : "Continue Logs");
}

void ContentText::ClearWarningIndicator() {
    Console* window = Window();
    if (!window) return;
    if (ConsoleButton* logs = window->GetButtonForTab("Logs")) {
        logs->HasError = false;
        logs->SetWarningEnabled(false);
    }
    window->ClearIndicator();
}

std::string ContentText::GetContentText(bool debug) {
    std::string text;
    for (const auto& entry : LogEntry::instances()) {
        // The flag chooses between SDK rows and ordinary ones, so the result is the same whichever
        // tab asks.
        if (entry && entry->is_debug_log == debug) text += entry->full_text + "\n";
    }
    return text;
}

std::string ContentText::GetLogsText() {
    // The settings and the layer's state are logged before the rows are gathered, so that these
    // lines can be part of the text. Without settings only the layer's state is logged.
    if (AppConfig::HasSettings()) {
        const auto flag = [](bool value) { return std::string(value ? "True" : "False"); };
        PrintLog("AppConfig.settings.ads_enabled: " + flag(AppConfig::settings.ads_enabled));
        PrintLog("AppConfig.settings.rewarded_ads_enabled: " + flag(AppConfig::settings.rewarded_ads_enabled));
        PrintLog("AppConfig.settings.interstitial_ads_enabled: " + flag(AppConfig::settings.interstitial_ads_enabled));
    }
    PrintLog("AdServices.state: " + std::to_string(AdServices::state()));
    return GetContentText(false);
}

void ContentText::PrintLog(const std::string& text) {
    if (Console* window = Window()) {
        // The line goes through the window like other logs and isn't added as a row directly.
        window->HandleLog(DebugLog{"", engine::Clock::Now(), text, "", DebugLog::TYPE_LOG});
    }
}

void ContentText::CopyLogs(bool debug_logs) {
    // The text is taken before the message below is logged, so that message isn't part of the
    // copy.
    engine::Clipboard::SetText(debug_logs ? GetContentText(true) : GetLogsText());
    Logging::WrenLogger::Log("Logs were coppied");
}

std::string ContentText::LogsFilePath(bool debug_logs) {
    const engine::DateTime now = engine::Clock::Now();
    char time[8];
    // Hour and minute are padded to two digits, as in "09:05", which with the ending zero takes 6
    // of the 8 bytes. Two saves of the same kind within one minute get the same path.
    std::snprintf(time, sizeof time, "%02d:%02d", now.Hour(), now.Minute());
    const std::string name = "_" + engine::Application::Identifier() + "_" + time +
                             (debug_logs ? "_sdk_logs" : "_logs") + ".txt";
    return (engine::Application::DataPath() / name).string();
}

void ContentText::SaveLogs(bool debug_logs) {
    std::string text = debug_logs ? GetContentText(true) : GetLogsText();
    const std::string path = LogsFilePath(debug_logs);
    // The callback holds its own copy of the path, because the local one may be gone when the
    // write ends. It doesn't capture the tab, so it can still report after the tab is destroyed.
    FileWrapper::WriteFileAsync(path, std::move(text), [path](FileTaskCode code) {
        if (code == FileTaskCode::Success) {
            Logging::WrenLogger::Log("Logs were saved in: " + path);
        } else {
            Logging::WrenLogger::LogError("Logs could not be saved in: " + path + ", result: " + CodeName(code));
        }
    });
}

}  // namespace Wrenfield::Utils::Debug::Console
