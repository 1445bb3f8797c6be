/*
 * Covers the two overlays that sit on top of the console: the red error text, drawn in immediate
 * mode, and the confirmation dialog. The error text is checked through the draw items one pass
 * puts in the screen queue, the dialog through its labels, its visibility and the actions it runs.
 * Both need a console opened by the fixture, and the error text must be shown while that console
 * is unlocked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"
#include "sdk/console/ui/ConfirmationDialogPopup.h"
#include "sdk/console/ui/ConsoleUi.h"
#include "sdk/console/ui/DebugErrorText.h"
#include "tests/sdk/console/ConsoleFixture.h"

namespace {

using testing_support::ConsoleTest;
using Wrenfield::Utils::Debug::DebugErrorText;

// The error text lives in static state, so it is reset on both sides of each test; a leftover
// instance would break the check that a closed console creates none.
class OverlaysTest : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        DebugErrorText::ResetForTests();
    }
    void TearDown() override {
        DebugErrorText::ResetForTests();
        ConsoleTest::TearDown();
    }

    // The text items one immediate-mode pass draws.
    static std::vector<engine::DrawItem> GuiTexts() {
        // Emptied first, so items queued earlier are not counted as part of this pass.
        engine::RenderSystem::ScreenQueue().Clear();
        engine::Gui::RunPass();
        std::vector<engine::DrawItem> texts;
        for (const engine::DrawItem& item : engine::RenderSystem::ScreenQueue().Items()) {
            // Items without text, such as plain shapes, are left out, so the counts are about text
            // alone.
            if (!item.text.empty()) texts.push_back(item);
        }
        return texts;
    }

    static ConfirmationDialogPopup& Dialog() {
        // Dereferenced unchecked, so the console has to be opened first. The dialog is found while
        // it is still hidden.
        return *engine::FindObjectOfType<ConfirmationDialogPopup>(true);
    }
};

TEST_F(OverlaysTest, ErrorTextShowsOnlyWithTheConsoleOpenAndThenStays) {
    OpenConsole();
    // A call with the console closed leaves no trace: there is no instance, and the text is still
    // the default.
    DebugErrorText::Show("while closed");
    EXPECT_EQ(DebugErrorText::instance(), nullptr);
    EXPECT_EQ(DebugErrorText::labelError(), DebugErrorText::DEFAULT_TEXT);

    Unlock();
    DebugErrorText::Show("Ad Services Error. Check Console!");
    ASSERT_NE(DebugErrorText::instance(), nullptr);
    EXPECT_EQ(DebugErrorText::labelError(), "Ad Services Error. Check Console!");

    // Closing the console does not take down a text that is already up.
    Enter("close");
    ASSERT_FALSE(Wrenfield::Utils::Debug::Console::DebugConsole::console_open());
    const auto texts = GuiTexts();
    ASSERT_EQ(texts.size(), 5u);  // four outline copies, then the red text on top
    const engine::DrawItem& top = texts.back();
    // The copies lie one pixel left, right, down and up of it.
    std::vector<std::pair<float, float>> shifts;
    // Written as i + 1 < size to leave out the last item, the red text the shifts are measured
    // from.
    for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
        const engine::Vector3 at = texts[i].matrix.GetPosition() - top.matrix.GetPosition();
        shifts.emplace_back(at.x, at.y);
        EXPECT_EQ(texts[i].color, (engine::Color{0, 0, 0, 1}));
    }
    EXPECT_EQ(shifts, (std::vector<std::pair<float, float>>{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}));
    EXPECT_EQ(top.text, "Ad Services Error. Check Console!");
    EXPECT_EQ(top.color, (engine::Color{1, 0, 0, 1}));
    EXPECT_TRUE(top.bold);
    // On the bottom edge of the safe area (the screen queue has y up from the bottom).
    const engine::Rect safe = engine::Screen::SafeArea();
    EXPECT_NEAR(top.matrix.GetPosition().y, safe.YMin(), 0.5f);

    // Showing needs an open console again, so without this the call below would be ignored and
    // prove nothing.
    Unlock();
    DebugErrorText::Show();  // no text: the last one stays
    EXPECT_EQ(GuiTexts().back().text, "Ad Services Error. Check Console!");
}

TEST_F(OverlaysTest, DialogRunsTheChosenActionOnceAndHides) {
    OpenConsole();
    Unlock();
    ConfirmationDialogPopup& dialog = Dialog();
    EXPECT_FALSE(dialog.IsShown());

    std::vector<std::string> ran;
    // The labels and the actions both come in the order cancel, confirm. The actions capture ran
    // by reference and record which of them was run.
    dialog.Present("Delete 's1' snapshot?", "Cancel", "Delete", [&] { ran.push_back("cancel"); },
                   [&] { ran.push_back("delete"); });
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_EQ(dialog.label->GetText(), "Delete 's1' snapshot?");
    EXPECT_EQ(dialog.cancel_label->GetText(), "Cancel");
    EXPECT_EQ(dialog.confirm_label->GetText(), "Delete");
    // The dialog's own button, as a tap reaches it.
    engine::ui::Button* confirm = Wrenfield::Utils::Debug::Console::ConsoleUi::Part<engine::ui::Button>(
        dialog.GetGameObject(), "Confirm");
    ASSERT_NE(confirm, nullptr);
    confirm->onClick();
    EXPECT_EQ(ran, std::vector<std::string>{"delete"});
    EXPECT_FALSE(dialog.IsShown());

    // A new question replaces both actions; cancel without an action only hides.
    dialog.Present("Sure?", "No", "Yes", nullptr, [&] { ran.push_back("yes"); });
    dialog.Cancel();
    EXPECT_FALSE(dialog.IsShown());
    // Cancelling hid the dialog but did not forget the confirm action, so confirming now still
    // runs it once. "delete" does not run again, because the second question replaced it.
    dialog.Confirm();
    EXPECT_EQ(ran, (std::vector<std::string>{"delete", "yes"}));
    dialog.Confirm();  // forgotten after running
    EXPECT_EQ(ran.size(), 2u);
}

}  // namespace
