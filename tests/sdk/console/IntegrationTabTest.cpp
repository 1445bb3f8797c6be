/*
 * Hands result lines and timer values straight to the integration tab, with no checks run for
 * them, and reads back its rows, its status text and the mark on its button. The first line of a
 * result names the row it belongs to, so later results for the same test rewrite that row. The tab
 * keeps its red mark and its pause state between calls, which makes the order of the steps part of
 * what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "sdk/console/core/Console.h"
#include "sdk/console/core/ConsoleButton.h"
#include "sdk/console/integration/ContentIntegrationTest.h"
#include "tests/sdk/console/ConsoleFixture.h"

namespace {

using testing_support::ConsoleTest;
using namespace Wrenfield::Utils::Debug::Console;
using R = IntegrationTestResult::Result;

class IntegrationTabTest : public ConsoleTest {};

TEST_F(IntegrationTabTest, ATestKeepsOneRowWhoseLinesTurnGreen) {
    OpenConsole();
    Unlock();
    auto* tab = engine::FindObjectOfType<ContentIntegrationTest>(true);
    ASSERT_NE(tab, nullptr);
    ConsoleButton* button = Console().console->GetButtonForTab("Integration tests");
    ASSERT_NE(button, nullptr);

    tab->UpdateTestResult({{"Dummy", R::Failed}, {"Test exception", R::Failed}});
    ASSERT_EQ(tab->integration_test_entries.size(), 1u);
    EXPECT_EQ(tab->integration_test_entries[0]->fullText,
              "<color=#FF0000FF>Dummy</color>\n<color=#FF0000FF>Test exception</color>\n");
    EXPECT_TRUE(button->HasError);
    tab->UpdateTestResult({{"Other", R::Warning}});  // a warning leaves the red mark
    EXPECT_EQ(button->warningImage->GetColor(), ContentIntegrationTest::COLOR_FAILED);

    // The row is found by the bare name, although the colour around it changes from red to green.
    // Its text is replaced whole, so the old "Test exception" line is gone.
    tab->UpdateTestResult({{"Dummy", R::Succeeded}});
    ASSERT_EQ(tab->integration_test_entries.size(), 2u);
    EXPECT_EQ(tab->integration_test_entries[0]->fullText, "<color=#00FF00FF>Dummy</color>\n");
    // One test turning green does not clear the mark; it goes when the timer reports that
    // everything passed.
    EXPECT_TRUE(button->HasError);

    // Two decimals, halves to even, no trailing zeros; a count just below zero keeps its sign.
    for (const auto& [seconds, text] : std::vector<std::pair<float, std::string>>{
             {4.125f, "4.12"}, {4.135f, "4.14"}, {10.0f, "10"}, {0.5f, "0.5"}, {0.05f, "0.05"}, {0.0f, "0"},
             {-0.004f, "-0"}, {-0.5f, "-0.5"}, {1234.567f, "1234.57"}, {1e14f, "100000000376832"}}) {
        // 4.125 is exact in binary, so it is a true tie and goes to the even 4.12. 4.135 is stored
        // slightly above its decimal value and rounds up. 1e14 prints the nearest value a float
        // can hold.
        tab->UpdateTimer(seconds);
        EXPECT_EQ(tab->status->GetText(), "Time till next attempt: " + text) << seconds;
    }
    tab->UpdateTimer(10.0f);
    // While paused the tab ignores both calls: the status stays at 10 and the "Paused" result adds
    // no row.
    tab->TogglePause();
    tab->UpdateTimer(3.5f);
    tab->UpdateTestResult({{"Paused", R::Failed}});
    EXPECT_EQ(tab->status->GetText(), "Time till next attempt: 10");
    EXPECT_EQ(tab->integration_test_entries.size(), 2u);
    tab->TogglePause();
    // Exactly -1 means finished, not any negative value: -0.5 above was still printed as a time.
    tab->UpdateTimer(-1.0f);
    EXPECT_EQ(tab->status->GetText(), "All integration tests passed");
    EXPECT_FALSE(button->HasError);
    EXPECT_FALSE(button->WarningEnabled());
    EXPECT_EQ(ContentIntegrationTest::ColorText(R::Warning), "FFEB04FF");
}

TEST_F(IntegrationTabTest, CollapsedRowShowsTheFirstLineCutToAHundred) {
    OpenConsole();
    auto* tab = engine::FindObjectOfType<ContentIntegrationTest>(true);
    ASSERT_NE(tab, nullptr);
    tab->UpdateTestResult({{std::string(150, 'x'), R::Succeeded}, {"detail", R::Succeeded}});
    IntegrationTestEntry& row = *tab->integration_test_entries.at(0);
    // The cut counts the markup. The opening colour tag takes 17 characters, which leaves 83 of
    // the 150 x's and no closing tag.
    EXPECT_EQ(row.TestName.size(), 100u);
    EXPECT_EQ(row.TestName.substr(0, 20), "<color=#00FF00FF>xxx");
    EXPECT_EQ(row.text->GetText(), row.TestName);
    ASSERT_TRUE(row.element);
    // Read before the click, which expands the row and changes its height.
    const float collapsed = row.element->PreferredHeight();
    row.button->onClick();
    EXPECT_EQ(row.text->GetText(), row.fullText);
    // The row is as tall as its text, plus 8.
    EXPECT_FLOAT_EQ(row.element->PreferredHeight(), row.text->PreferredHeight() + 8.0f);
    EXPECT_GT(row.element->PreferredHeight(), collapsed);
}

}  // namespace
