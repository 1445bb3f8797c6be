/*
 * Checks a count-up timer that can save its progress, and the variant that writes the time left
 * into a text. Tests make a timer with Make, set its flags, then call Initialize, Begin and a
 * number of frames of 0.1 s. The flags have to come before Initialize, which is where a saved
 * state is read. The fixture sets the clock, so saved dates and time spent away have exact
 * expected values, and the saved entries are read back from an in-memory store.
 */
#include <gtest/gtest.h>

#include <locale>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/framework/timers/TextTimer.h"
#include "sdk/core/SavedData.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogLines.h"
#include "tests/support/MinigameFakes.h"

namespace {

using engine::Clock;
using engine::DateTime;

// Sets the clock to nine in the morning local time for each test and gives the system clock back
// afterwards, so a test cannot leave its time behind for the next one.
class GenericTimerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Clock::SetNow(DateTime(2026, 12, 20, 9, 0, 0, engine::DateTimeKind::Local));
    }
    void TearDown() override {
        Clock::UseSystemClock();
        EngineTest::TearDown();
    }
    template <typename T = GenericTimer>
    T* Make(const char* prefix = "Oven") {
        auto* timer = engine::GameObject::Create("Timer")->AddComponent<T>();
        // The prefix goes straight in front of the fixed part of the key: "Oven" gives
        // "OvenGeneric_Timer_Seconds". Tests that prepare or read entries by hand must spell the
        // key the same way.
        timer->saveKeyPrefix = prefix;
        return timer;
    }
    // A fresh fixture is built for each test, so entries saved by one test are gone in the next.
    testing_support::MemoryStore store;
};

// A decimal comma, as some devices' number format has it.
struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

// Fractions of a second are cut off, and whole days drop out: 90000 s is 25 hours and shows as one
// hour. The flag removes the leading zero of the minutes, so 540 s gives "9:00" instead of
// "09:00".
TEST_F(GenericTimerTest, TheTextShowsMinutesUnderAnHourAndHoursFromOne) {
    const struct {
        double seconds;
        bool singleMinute;
        const char* text;
    } cases[] = {{5400, false, "01:30:00"}, {3599, false, "59:59"}, {540, true, "9:00"},
                 {540, false, "09:00"},     {90000, false, "01:00:00"}, {0.4, false, "00:00"}};
    for (const auto& c : cases) EXPECT_EQ(TextTimer::FormatTime(c.seconds, c.singleMinute), c.text) << c.seconds;
    // A number of seconds too large to format gives no value instead of a wrong text.
    EXPECT_EQ(TextTimer::FormatTime(1e13, false), std::nullopt);
}

TEST_F(GenericTimerTest, TheDigitWidthIsWrittenWithAPointInEveryLocale) {
    // The locale takes ownership of the facet, so the new needs no delete. Both the global C++
    // locale and the engine's own are switched to a decimal comma, since number formatting could
    // follow either.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    engine::Application::SetSystemLocale("de-DE");
    auto* timer = Make<TextTimer>();
    timer->textCanvasSpace = engine::ui::CreateUiObject("Label")->AddComponent<engine::ui::Text>();
    timer->Initialize(nullptr, 3599, 0.0f);
    timer->Begin();
    EXPECT_EQ(timer->TimeString(), "<mspace=mspace=2.5em>59:59</mspace>");
    EXPECT_EQ(timer->textCanvasSpace->GetText(), "<mspace=mspace=2.5em>59:59</mspace>");
    // The global locale outlives the test, so it must be put back. The checks above are EXPECTs,
    // which carry on after a failure and so still reach this line.
    std::locale::global(before);
    engine::Application::SetSystemLocale("");
}

TEST_F(GenericTimerTest, TheTextRefreshesEveryPointNineSecondsAndClearsAtTheEnd) {
    auto* timer = Make<TextTimer>();
    timer->textCanvasSpace = engine::ui::CreateUiObject("Label")->AddComponent<engine::ui::Text>();
    timer->Initialize(nullptr, 3, 0.0f);
    timer->Begin();
    EXPECT_EQ(timer->TimeString(), "<mspace=mspace=2.5em>00:03</mspace>");
    // After 0.8 s there are 2.2 s left, which would read 00:02 if formatted now; the old text
    // shows that it is kept between refreshes. The next two frames pass the 0.9 s mark, and 25
    // more run beyond the 3 s target.
    Frames(8);
    EXPECT_EQ(timer->TimeString(), "<mspace=mspace=2.5em>00:03</mspace>");
    Frames(2);
    EXPECT_EQ(timer->TimeString(), "<mspace=mspace=2.5em>00:02</mspace>");
    Frames(25);
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_EQ(timer->textCanvasSpace->GetText(), "");
}

TEST_F(GenericTimerTest, ASavedTimerCountsTheTimeAwayAndEndsOnItsFirstFrame) {
    Wrenfield::SavedData::SetInt("OvenGeneric_Timer_Seconds", 40);
    Wrenfield::SavedData::SetString("OvenGeneric_Timer_Date", "12/20/2026 08:30:00");
    auto* timer = Make();
    timer->loadSaveOnInit = true;
    timer->countOffline = true;
    int ended = 0;
    // The saved number is time already run, not time left: 40 s plus the 30 minutes from 08:30 to
    // 09:00 makes 40 + 1800 = 1840. That is far beyond the target of 100, and the time left stops
    // at 0 instead of going negative.
    timer->Initialize([&ended] { ++ended; }, 100, 0.0f);
    EXPECT_FLOAT_EQ(timer->CurrentTime(), 1840.0f);
    EXPECT_EQ(timer->TimeLeftSeconds(), 0);
    timer->Begin();
    Frame();
    EXPECT_EQ(ended, 1);
    // Reaching the end removes the saved entries, so a finished timer is not loaded again.
    EXPECT_EQ(store.Text("OvenGeneric_Timer_Seconds"), "<absent>");
    EXPECT_EQ(store.Text("OvenGeneric_Timer_Date"), "<absent>");
}

TEST_F(GenericTimerTest, PausingSavesTheWholeSecondsAndTheLocalDate) {
    auto* timer = Make("Wash");
    timer->loadSaveOnInit = true;
    // Nothing is saved under this prefix yet, so loading leaves the timer at zero.
    timer->Initialize(nullptr, 100, 0.0f);
    timer->Begin();
    Frames(25);  // 2.5 s
    timer->OnApplicationPause(true);
    EXPECT_EQ(store.Text("WashGeneric_Timer_Seconds"), "2");
    EXPECT_EQ(store.Text("WashGeneric_Timer_Date"), "12/20/2026 09:00:02");  // the set clock runs with the frames
    EXPECT_EQ(GenericTimer::ParseDate("12/20/2026 09:00:00"), DateTime(2026, 12, 20, 9, 0, 0, engine::DateTimeKind::Local));
    // The accepted form is month, day, year with slashes; another layout gives no value rather
    // than a guess.
    EXPECT_EQ(GenericTimer::ParseDate("2026-12-20 09:00:00"), std::nullopt);
}

TEST_F(GenericTimerTest, EndingWithoutATargetIsLoggedAndStillCallsBack) {
    // An entry is put in place first, so that finding it absent later proves that End removed it.
    Wrenfield::SavedData::SetInt("OvenGeneric_Timer_Seconds", 5);
    auto* timer = Make();
    timer->hideOnComplete = true;
    int ended = 0;
    timer->OnTimerEnd += [&ended] { ++ended; };
    testing_support::LogLines log;
    timer->End();
    EXPECT_TRUE(log.Has("Timer target value is set to 0. Initialize the timer first"));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(store.Text("OvenGeneric_Timer_Seconds"), "<absent>");
    // Hiding works by scaling to zero, and Reset must undo it, or the restarted timer would run
    // unseen.
    EXPECT_FLOAT_EQ(timer->GetTransform().LocalScale().x, 0.0f);
    timer->Reset(true);
    EXPECT_TRUE(timer->IsRunning());
    EXPECT_FLOAT_EQ(timer->GetTransform().LocalScale().x, 1.0f);
}

}  // namespace
