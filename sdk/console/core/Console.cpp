/*
 * Builds the console window's tabs and buttons and routes log entries to the Logs tab. AddTab
 * makes a tab and its button and wires the button's two events back to the window: a click shows
 * the tab, a changed indicator runs UpdateWarningImage. HandleLog colours the Logs button, which
 * raises that second event, so the window's own indicator follows without a direct call. The loops
 * test each stored reference before they use it.
 */
#include "sdk/console/core/Console.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "sdk/console/core/ConsoleButton.h"
#include "sdk/console/core/DebugLog.h"
#include "sdk/console/tabs/ContentText.h"

namespace Wrenfield::Utils::Debug::Console {

namespace {

const engine::Color ERROR_COLOR{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Color WARNING_COLOR{1.0f, 0.92156863f, 0.015686275f, 1.0f};

}  // namespace

void Console::Awake() {
    UpdateSizes();
    HideAllTabs();
    UpdateWarningImage();
}

engine::GameObject* Console::AddTab(const std::string& name, const std::string& templateName) {
    engine::Transform* tabsParent = tab_instantiate_gameobject ? &tab_instantiate_gameobject->GetTransform() : nullptr;
    engine::GameObject* tab = engine::Prefabs::Instantiate(templateName, tabsParent);
    if (!tab) return nullptr;
    tab->SetName("Tab-" + name);
    engine::Transform* menu = navigation_menu ? &navigation_menu->GetTransform() : nullptr;
    engine::GameObject* buttonObject = engine::Prefabs::Instantiate(buttonTemplate, menu);
    ConsoleButton* button = buttonObject ? buttonObject->GetComponent<ConsoleButton>() : nullptr;
    if (button) {
        button->SetButtonText(name);
        buttonObject->SetName("Button-" + name);
        button->OnWarningImageUpdate += [this] { UpdateWarningImage(); };
        // The click handler holds a reference and tests it, so a click does nothing if the tab is
        // gone by then.
        engine::Ref<engine::GameObject> target = tab;
        button->OnClick += [this, target] {
            if (target) ShowCustomTab(target.Get());
        };
        custom_tabs_buttons.emplace_back(button);
        buttonObject->SetActive(buttons_enabled);
    } else {
        engine::Log::Error("Console: the button template '" + buttonTemplate + "' has no ConsoleButton");
    }
    // A tab without a usable button is still kept and returned; it can be opened with
    // ShowCustomTab.
    custom_tabs.emplace_back(tab);
    tab->SetActive(false);
    UpdateSizes();
    return tab;
}

// Takes out the first tab and the first button that match the name. The two lists are searched
// separately because a tab can lack a button, so their positions need not agree.
void Console::RemoveTab(const std::string& name) {
    const std::string tabName = "Tab-" + name;
    for (auto it = custom_tabs.begin(); it != custom_tabs.end(); ++it) {
        if (*it && (*it)->Name() == tabName) {
            engine::Object::Destroy(it->Get());
            custom_tabs.erase(it);
            break;
        }
    }
    for (auto it = custom_tabs_buttons.begin(); it != custom_tabs_buttons.end(); ++it) {
        if (*it && (*it)->buttonName == name) {
            engine::Object::Destroy(&(*it)->GetGameObject());
            custom_tabs_buttons.erase(it);
            break;
        }
    }
    UpdateSizes();
}

ConsoleButton* Console::GetButtonForTab(const std::string& name) {
    for (const auto& button : custom_tabs_buttons) {
        if (button && button->buttonName == name) return button.Get();
    }
    return nullptr;
}

// Gives nullptr both when the slot is empty and when it holds another kind of component, so
// callers test the result.
ContentText* Console::Logs() const { return dynamic_cast<ContentText*>(content_logs.Get()); }
ContentText* Console::Versions() const { return dynamic_cast<ContentText*>(content_versions.Get()); }

void Console::LogVersion(const std::string& text) {
    if (ContentText* versions = Versions()) versions->AddLog(text, 0, -1);
}

void Console::HandleLog(const DebugLog& log) {
    if (!logsActive) return;
    if (!logsConsoleButton) logsConsoleButton = GetButtonForTab("Logs");
    if (log.type == DebugLog::TYPE_ERROR || log.type == DebugLog::TYPE_EXCEPTION) {
        // Stays set until ClearIndicator, so a warning that follows an error cannot turn the
        // button back to the warning colour.
        has_errors = true;
        if (logsConsoleButton) {
            // HasError goes first because both setters below lead to UpdateWarningImage, which
            // reads it.
            logsConsoleButton->HasError = true;
            logsConsoleButton->SetWarningColor(ERROR_COLOR);
            logsConsoleButton->SetWarningEnabled(true);
        }
    } else if (log.type == DebugLog::TYPE_WARNING && !has_errors) {
        if (logsConsoleButton) {
            logsConsoleButton->HasError = false;
            logsConsoleButton->SetWarningColor(WARNING_COLOR);
            logsConsoleButton->SetWarningEnabled(true);
        }
    }
    if (ContentText* logs = Logs()) logs->AddLog(log);
}

void Console::ShowCustomTab(engine::GameObject* tab) {
    HideAllTabs();
    if (tab) tab->SetActive(true);
}

// Hiding the buttons also hides the open tab; showing them again opens none.
void Console::ShowHideButtons() {
    buttons_enabled = !buttons_enabled;
    for (const auto& button : custom_tabs_buttons) {
        if (button) button->GetGameObject().SetActive(buttons_enabled);
    }
    if (!buttons_enabled) HideAllTabs();
}

void Console::ClearIndicator() {
    has_errors = false;
    if (warningImage) warningImage->GetGameObject().SetActive(false);
}

void Console::UpdateWarningImage() {
    if (!warningImage) return;
    warningImage->GetGameObject().SetActive(false);
    // Each lit button overwrites the colour, so the last warning counts, but the first error ends
    // the loop. With a warning, an error and another warning in a row, the error's colour remains.
    for (const auto& button : custom_tabs_buttons) {
        if (!button || !button->WarningEnabled()) continue;
        warningImage->GetGameObject().SetActive(true);
        warningImage->SetColor(button->WarningColor());
        if (button->HasError) break;
    }
}

void Console::HideAllTabs() {
    for (const auto& tab : custom_tabs) {
        if (tab) tab->SetActive(false);
    }
}

void Console::UpdateSizes() {
    // Every tab fills the window below the header and the buttons, above the bottom bar.
    for (const auto& tab : custom_tabs) {
        if (!tab) continue;
        engine::ui::RectTransform& rect = engine::ui::RectOf(*tab);
        // The anchors stretch the tab over its parent, so the offsets act as margins: in a parent
        // 1000 units high it reaches from 50 to 904, which is 854 units. The right margin stays as
        // it was.
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetOffsetMax({rect.OffsetMax().x, -96.0f});
        rect.SetOffsetMin({0.0f, 50.0f});
    }
}

}  // namespace Wrenfield::Utils::Debug::Console
