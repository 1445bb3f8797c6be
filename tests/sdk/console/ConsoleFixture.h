// The developer console on a headless engine with a fresh saved-data store: the prefab
// builders registered, the log captured, and the console built as the intro scene does.
//
//   class X : public ConsoleTest {};
//   TEST_F(X, Y) { OpenConsole(); Unlock(); ... }
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Time.h"
#include "engine/ui/InputField.h"
#include "sdk/console/core/ActionButton.h"
#include "sdk/console/core/Console.h"
#include "sdk/console/core/DebugConsole.h"
#include "sdk/console/tabs/ContentText.h"
#include "sdk/console/tabs/LogEntry.h"
#include "sdk/console/ui/ConsolePrefabs.h"
#include "sdk/core/SDKDebug.h"
#include "tests/sdk/core_config/SdkCoreFixture.h"

namespace testing_support {

class ConsoleTest : public SdkCoreTest {
protected:
    using DebugConsole = Wrenfield::Utils::Debug::Console::DebugConsole;
    using ContentText = Wrenfield::Utils::Debug::Console::ContentText;
    using LogEntry = Wrenfield::Utils::Debug::Console::LogEntry;

    void SetUp() override {
        SdkCoreTest::SetUp();
        DebugConsole::ResetForTests();
        Wrenfield::SDKDebug::ResetForTests();
        Wrenfield::Utils::Debug::Console::ConsolePrefabs::Register();
        DebugConsole::RegisterLogCapture();
        StartStore();
    }

    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        DebugConsole::ResetForTests();
        SdkCoreTest::TearDown();
    }

    // The console as a start makes it; `withWindow` also builds the window's tabs, as its
    // first opening does, for the tests that look into them.
    DebugConsole* OpenConsole(bool withWindow = true) {
        engine::GameObject* root = engine::Prefabs::Instantiate(Wrenfield::Utils::Debug::Console::ConsolePrefabs::CONSOLE);
        DebugConsole* console = root ? root->GetComponent<DebugConsole>() : nullptr;
        if (console && withWindow) console->BuildWindow();
        Frame();  // the console's first frame: commands, field, reopening
        return console;
    }
    static DebugConsole& Console() { return *DebugConsole::instance(); }

    // Seven presses on the hot spot, then the text entered in the field.
    void Enter(const std::string& text) { Console().input_field->onEndEdit(text); }
    void Unlock() {
        Press(DebugConsole::CLICK_THRESHOLD, true);
        Frame();
        Enter("bibbles-console");
    }
    void Press(int times, bool inside) {
        auto* spot = engine::FindObjectOfType<Wrenfield::Utils::Debug::Console::ActionButton>();
        const engine::Vector2 point = inside ? spot->rect_transform->WorldRect().Center() : engine::Vector2{5, 5};
        for (int i = 0; i < times; ++i) spot->Press(point);
    }
    // Shows the tab of that name ("Saved Data") as its button would, then runs a frame.
    void ShowTab(const std::string& name) {
        for (const auto& tab : Console().console->custom_tabs) {
            if (tab && tab->Name() == "Tab-" + name) Console().console->ShowCustomTab(tab.Get());
        }
        Frame();
    }
    static bool FieldShown() { return Console().input && Console().input->GetGameObject().ActiveSelf(); }

    static ContentText& Logs() { return *Console().console->Logs(); }
    static int Rows(ContentText& tab) { return tab.RowCount(); }
    // The full texts of a tab's rows, oldest first.
    static std::vector<std::string> Texts(ContentText& tab) {
        std::vector<std::string> texts;
        for (engine::Transform* child : tab.transform_content_list->GetTransform().Children()) {
            auto* row = child->GetGameObject().GetComponent<LogEntry>();
            if (row && !child->GetGameObject().IsDestroyScheduled()) texts.push_back(row->full_text);
        }
        return texts;
    }
};

}  // namespace testing_support
