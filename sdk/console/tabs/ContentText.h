// ContentText: a console tab that is a list of text rows (LogEntry): "Versions", "Logs"
// and "SDK Debugging Logs". The Logs tab can be paused, copied and saved to a file with
// a few lines of ad state; the SDK Debugging Logs tab (isSDKLogs) takes the services'
// pending SDK debug messages in while it is shown.
//
//   tab->AddLog("Command 'x' not found, ...", DebugLog::TYPE_LOG, -1);
//   tab->AddLog(debugLog);          // a captured message, or one more repeat of the newest
//   tab->SaveLogs(false);           // "_<app>_<HH:mm>_logs.txt" in the data folder
//
// While shown it keeps at most rows_limit rows (the oldest go) and follows the bottom
// of the list when the view was already there.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "sdk/console/core/DebugLog.h"
#include "sdk/console/tabs/LogEntry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Event.h"


namespace Wrenfield::Utils::Debug::Console {

class LogEntry;

class ContentText final : public engine::Behaviour {
public:
    static constexpr const char* ROW_TEMPLATE = "DebugConsole_LogEntry";

    engine::Ref<engine::GameObject> transform_content_list;
    std::string rowTemplate = ROW_TEMPLATE;
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    engine::Ref<engine::ui::RectTransform> rt;
    engine::Ref<engine::ui::Text> stop_button_text;
    std::vector<engine::Color> log_colors;
    int rows_limit = 50;
    bool isSDKLogs = false;
    int shouldScrollDown = 0;

    void OnEnable() override;
    void Update() override;

    LogEntry* AddLog(const std::string& text, int colorSlot, int filter);
    void AddLog(const DebugLog& log);
    void ChangePauseState();
    void ClearWarningIndicator();
    void CopyLogs(bool debug_logs);
    void SaveLogs(bool debug_logs);
    static std::string GetContentText(bool debug);
    std::string GetLogsText();
    void PrintLog(const std::string& text);
    // "_<app id>_<HH:mm>_sdk_logs.txt" or "..._logs.txt" in the data folder.
    static std::string LogsFilePath(bool debug_logs);

    int RowCount() const;
    LogEntry* lastLogEntry() const { return lastEntry.Get(); }

private:
    void TrimRows();
    void MoveSdkMessagesIn();
    void ScrollToBottom();

    std::optional<DebugLog> lastDebugLog;
    engine::Ref<LogEntry> lastEntry;
};

}  // namespace Wrenfield::Utils::Debug::Console
