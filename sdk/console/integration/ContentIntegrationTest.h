// ContentIntegrationTest: the console's "Integration tests" tab. Each test keeps one
// row, rewritten at every attempt, whose lines are coloured by result; a status line
// counts down to the next attempt, and the tab's button shows a yellow mark for a
// warning and a red one for a failure (red stays until all tests pass).
//
//   tab->UpdateTestResult({{"Dummy", IntegrationTestResult::Result::Failed}, {"Test exception", ...}});
//   tab->UpdateTimer(4.5f);        // "Time till next attempt: 4.5"; -1: all passed
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "sdk/console/integration/IntegrationTestResult.h"

namespace Wrenfield::Utils::Debug::Console {

class ConsoleButton;
using Wrenfield::IntegrationTestResult;

class IntegrationTestEntry final : public engine::Behaviour {
public:
    static constexpr std::size_t MAX_NAME_LENGTH = 100;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::ui::LayoutElement> element;
    std::string fullText;
    std::string TestName;
    bool showFull = false;

    void Init(const std::string& rowText);
    void Toggle();
    // The text's width is known once laid out: the height follows it.
    void LateUpdate() override;

private:
    // Shows the collapsed or full text; the row is the text's height plus 8.
    void ShowText();
    float measuredWidth = -1.0f;
};

class ContentIntegrationTest final : public engine::Behaviour {
public:
    static constexpr const char* ROW_TEMPLATE = "DebugConsole_IntegrationTestEntry";
    static constexpr const char* TAB_NAME = "Integration tests";
    static inline const engine::Color COLOR_FAILED{1, 0, 0, 1};
    static inline const engine::Color COLOR_SUCCESS{0, 1, 0, 1};
    static inline const engine::Color COLOR_WARNING{1, 0.92f, 0.016f, 1};

    engine::Ref<engine::GameObject> transform_content_list;
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    engine::Ref<engine::ui::RectTransform> rt;
    engine::Ref<engine::ui::Text> status;
    std::string rowTemplate = ROW_TEMPLATE;
    bool UpdateTestResult_State = true;
    std::vector<IntegrationTestEntry*> integration_test_entries;

    void UpdateTestResult(const std::vector<IntegrationTestResult>& results);
    void UpdateTimer(float seconds);
    static std::string GetFullText(const std::vector<IntegrationTestResult>& results);
    // "FF0000FF" for a failure, "00FF00FF" for a success, "FFEB04FF" for a warning.
    static std::string ColorText(IntegrationTestResult::Result result);
    void TogglePause() { UpdateTestResult_State = !UpdateTestResult_State; }
    void ClearWarningIndicator();
    // Shown: the view goes to the bottom and its left edge.
    void OnEnable() override;

private:
    void ScrollToBottom();
    ConsoleButton* TabButton();
};

}  // namespace Wrenfield::Utils::Debug::Console
