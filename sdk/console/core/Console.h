// Console: the developer console's window: a row of navigation buttons, one per tab,
// the tabs themselves (one shown at a time) and an indicator that sums up the buttons'
// indicators (an error wins over warnings).
//
//   engine::GameObject* tab = console->AddTab("Logs", "DebugConsole_ContentLogs");
//   console->ShowCustomTab(tab);
//   ConsoleButton* logs = console->GetButtonForTab("Logs");
//
// A tab's template is the name of a registered prefab; the tab object is named
// "Tab-<name>" and its button "Button-<name>".
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "sdk/console/core/ConsoleButton.h"
#include "engine/ui/Image.h"
#include "engine/core/GameObject.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Wrenfield::Utils::Debug::Console {

class ContentText;
class ContentAds;
class ContentStats;
class ContentSDKDebugging;
class ContentGeneral;
class ContentAB;
struct DebugLog;

class Console final : public engine::Behaviour {
public:
    static constexpr const char* BUTTON_TEMPLATE = "DebugConsole_Button";

    engine::Ref<engine::ui::Image> warningImage;
    engine::Ref<engine::GameObject> navigation_menu;
    engine::Ref<engine::GameObject> tab_instantiate_gameobject;
    std::string buttonTemplate = BUTTON_TEMPLATE;

    engine::Ref<engine::Behaviour> content_ads, content_versions, content_logs, content_stats, content_sdk_debugging,
        content_sdk_debugging_logs, content_integration_tests, content_saved_data, content_general, content_ab;

    std::vector<engine::Ref<ConsoleButton>> custom_tabs_buttons;
    std::vector<engine::Ref<engine::GameObject>> custom_tabs;
    bool logsActive = true;
    bool buttons_enabled = false;
    bool has_errors = false;

    void Awake() override;

    engine::GameObject* AddTab(const std::string& name, const std::string& templateName);
    void RemoveTab(const std::string& name);
    ConsoleButton* GetButtonForTab(const std::string& name);
    void LogVersion(const std::string& text);
    void HandleLog(const DebugLog& log);
    void ShowCustomTab(engine::GameObject* tab);
    void ShowHideButtons();
    void ClearIndicator();
    void UpdateWarningImage();
    void HideAllTabs();
    void UpdateSizes();

    ContentText* Logs() const;
    ContentText* Versions() const;

private:
    engine::Ref<ConsoleButton> logsConsoleButton;
};

}  // namespace Wrenfield::Utils::Debug::Console
