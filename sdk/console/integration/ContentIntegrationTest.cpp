/*
 * Shows check results as rows of coloured text, with a countdown line and a coloured mark on the
 * tab's button. UpdateTestResult takes one check's lines, the headline first, finds or creates its
 * row and hands it the joined text. The row then shows its first line or the full text and adjusts
 * its height to fit. While UpdateTestResult_State is false, new results and timer values are
 * dropped, not queued.
 */
#include "sdk/console/integration/ContentIntegrationTest.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/Prefabs.h"
#include "engine/ui/Canvas.h"
#include "sdk/console/core/Console.h"
#include "sdk/console/core/ConsoleButton.h"
#include "sdk/console/core/DebugConsole.h"

namespace Wrenfield::Utils::Debug::Console {
namespace {

// "4.12", "10", "-0.5": two decimals, halves to even, without trailing zeros. It runs every
// frame while the timer counts, so whole hundredths are written out digit by digit.
std::string SecondsText(float seconds) {
    // nearbyint sends halves to the even side in the default rounding mode: 4.125 gives 412.5,
    // then 412, shown as "4.12".
    const double hundredths = std::nearbyint(static_cast<double>(seconds) * 100.0);
    // The negated test also catches NaN, for which the comparison is false, so the integer cast
    // below gets only finite values in its range.
    if (!(std::fabs(hundredths) < 1e15)) {
        // Past exact hundredths (or not a number): printf's own rounding of the quotient.
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.2f", hundredths / 100.0);
        std::string number = buffer;
        // Zeros go one by one until the point itself is removed; "inf" and "nan" hold no point and
        // stay as they are.
        while (number.find('.') != std::string::npos && (number.back() == '0' || number.back() == '.')) {
            const bool dot = number.back() == '.';
            number.pop_back();
            if (dot) break;
        }
        return number;
    }
    const auto whole = static_cast<std::int64_t>(std::fabs(hundredths));
    std::string number = std::signbit(hundredths) ? "-" : "";
    number += std::to_string(whole / 100);
    // The tens digit is written even when it is 0, the last one only when it is not: 405 gives
    // "4.05", 450 gives "4.5".
    const int cents = static_cast<int>(whole % 100);
    if (cents != 0) {
        number += '.';
        number += static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0) number += static_cast<char>('0' + cents % 10);
    }
    return number;
}

}  // namespace

void IntegrationTestEntry::Init(const std::string& rowText) {
    fullText = rowText;
    const auto lineBreak = rowText.find('\n');
    // Without a line break, or with one at the very start, the whole text serves as the collapsed
    // form, so the row does not show up blank.
    TestName = (lineBreak == std::string::npos || lineBreak == 0) ? rowText : rowText.substr(0, lineBreak);
    if (TestName.size() > MAX_NAME_LENGTH) TestName.resize(MAX_NAME_LENGTH);
    ShowText();
    if (button) {
        // Init runs again on the same row at later attempts. Without Clear the handlers would pile
        // up, and two toggles per click would cancel out.
        button->onClick.Clear();
        button->onClick += [this] { Toggle(); };
    }
}

void IntegrationTestEntry::Toggle() {
    showFull = !showFull;
    ShowText();
}

void IntegrationTestEntry::ShowText() {
    if (!text) return;
    text->SetText(showFull ? fullText : TestName);
    // Remembers the width this height was computed for; LateUpdate measures again only when the
    // two differ.
    measuredWidth = text->Rect().Size().x;
    if (element) element->SetPreferredHeight(text->PreferredHeight() + 8.0f);
}

void IntegrationTestEntry::LateUpdate() {
    if (text && text->Rect().Size().x != measuredWidth) ShowText();
}

std::string ContentIntegrationTest::ColorText(IntegrationTestResult::Result result) {
    auto hex = [](const engine::Color& c) {
        char buffer[9];
        // Rounds instead of cutting off: 0.92 * 255 = 234.6 becomes 235, "EB". Channels must lie
        // in 0 to 1 so that each fills two digits and the eight fit the buffer.
        auto channel = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
        std::snprintf(buffer, sizeof buffer, "%02X%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b), channel(c.a));
        return std::string(buffer);
    };
    switch (result) {
        case IntegrationTestResult::Result::Failed: return hex(COLOR_FAILED);
        case IntegrationTestResult::Result::Warning: return hex(COLOR_WARNING);
        default: return hex(COLOR_SUCCESS);
    }
}

std::string ContentIntegrationTest::GetFullText(const std::vector<IntegrationTestResult>& results) {
    std::string text;
    text.reserve(256);
    for (const IntegrationTestResult& r : results) {
        text += "<color=#" + ColorText(r.result) + ">" + r.text + "</color>\n";
    }
    return text;
}

ConsoleButton* ContentIntegrationTest::TabButton() {
    DebugConsole* console = DebugConsole::instance();
    return console && console->console ? console->console->GetButtonForTab(TAB_NAME) : nullptr;
}

void ContentIntegrationTest::UpdateTestResult(const std::vector<IntegrationTestResult>& results) {
    // The empty check must come before front(), which needs at least one line.
    if (!UpdateTestResult_State || results.empty()) return;
    const IntegrationTestResult& headline = results.front();
    if (ConsoleButton* tab = TabButton()) {
        // HasError keeps a later warning from painting over the red mark of an earlier failure.
        if (!tab->HasError && headline.result == IntegrationTestResult::Result::Warning) {
            tab->SetWarningColor(COLOR_WARNING);
            tab->SetWarningEnabled(true);
        }
        if (headline.result == IntegrationTestResult::Result::Failed) {
            tab->SetWarningColor(COLOR_FAILED);
            tab->SetWarningEnabled(true);
            tab->HasError = true;
        }
    }
    IntegrationTestEntry* row = nullptr;
    for (IntegrationTestEntry* entry : integration_test_entries) {
        // TestName still carries the colour tag, as in "<color=#00FF00FF>My Test</color>", so the
        // headline is searched for inside it. The first row containing it wins, so a headline that
        // is part of another's can match that row.
        if (entry->TestName.find(headline.text) != std::string::npos) {
            row = entry;
            break;
        }
    }
    if (row == nullptr && transform_content_list) {
        engine::GameObject* made = engine::Prefabs::Instantiate(rowTemplate, &transform_content_list->GetTransform());
        row = made ? made->GetComponent<IntegrationTestEntry>() : nullptr;
        if (row) integration_test_entries.push_back(row);
    }
    if (row) row->Init(GetFullText(results));
    // Within 40 units of the bottom the view follows the rows.
    const float height = rt ? rt->Size().y : 0.0f;
    // The height check also prevents a division by zero. With a height of 400 the limit is 40 /
    // 400 = 0.1.
    if (scrollRect && height > 0.0f && scrollRect->VerticalNormalizedPosition() <= 40.0f / height) ScrollToBottom();
}

void ContentIntegrationTest::OnEnable() {
    ScrollToBottom();
    if (scrollRect) scrollRect->SetHorizontalNormalizedPosition(0.0f);
}

void ContentIntegrationTest::ScrollToBottom() {
    // Brings the layout up to date first, so that the bottom is worked out with the rows just
    // added or resized.
    engine::ui::Canvas::ForceUpdateCanvases();
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(0.0f);
}

void ContentIntegrationTest::UpdateTimer(float seconds) {
    if (!UpdateTestResult_State) return;
    // Values of -1 or less mean that everything passed; a countdown slightly below zero, such as
    // -0.02, is still shown as time.
    if (seconds <= -1.0f) {
        if (status) status->SetText("All integration tests passed");
        if (ConsoleButton* tab = TabButton()) {
            tab->SetWarningEnabled(false);
            // Lets later warnings show their yellow mark again.
            tab->HasError = false;
        }
        return;
    }
    if (status) status->SetText("Time till next attempt: " + SecondsText(seconds));
}

void ContentIntegrationTest::ClearWarningIndicator() {
    // HasError is left alone: after a failure a warning stays unmarked, while a new failure
    // switches the mark back on.
    if (ConsoleButton* tab = TabButton()) tab->SetWarningEnabled(false);
}

}  // namespace Wrenfield::Utils::Debug::Console
