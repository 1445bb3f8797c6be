/*
 * Checks the world timer, its prefab, the speed-up popup and the cooldown timer against a clock
 * set by the test. The timers work from start and target moments, so tests state times relative to
 * the current clock and then step frames of 0.1 s or move the clock itself. Plain calculations run
 * on a bare Timer, while text, bar and trigger need the prefab and a first frame. The last test
 * sends touches through the input router to a prefab timer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/time/TimeZone.h"
#include "engine/ui/Text.h"
#include "game/framework/timers/CoolDownTimer.h"
#include "game/framework/timers/SpeedUpTimer.h"
#include "game/framework/timers/Timer.h"
#include "game/framework/timers/TimerPrefab.h"
#include "tests/game/framework_input/InputStandIns.h"
#include "tests/support/EngineFixture.h"

using engine::Clock;
using engine::DateTime;
using engine::TimeSpan;

namespace {

// Gives each test the same local starting time and restores the system clock afterwards. The time
// zone is not part of this, so a test that changes the offset must reset it itself.
class TimersTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Clock::SetNow(DateTime(2026, 12, 20, 9, 0, 0, engine::DateTimeKind::Local));
    }
    void TearDown() override {
        Clock::UseSystemClock();
        EngineTest::TearDown();
    }

    // A moment that many seconds from now on the set clock; a negative number gives one in the
    // past.
    static DateTime In(double seconds) { return Clock::Now().AddSeconds(seconds); }

    // Spends one frame before returning, so callers should read Clock::Now() afterwards when they
    // choose start and target times.
    Timer* MakeTimer() {
        auto* holder = engine::GameObject::Create("Egg");
        Timer* timer = TimerPrefab::Create(&holder->GetTransform());
        Frame();  // wakes and starts
        return timer;
    }
};

TEST_F(TimersTest, SkipRoundsTheMinutesLeftHalfToEvenAndAddsOne) {
    // 10.5 minutes rounds to the even 10 and gives 11, while 11.5 rounds to 12 and gives 13. The
    // added minute matters in the first case: skipping just 10 would leave half a minute to run. A
    // target already two minutes past counts as zero left and gives 1.
    const std::vector<std::pair<double, int>> cases = {{10.5 * 60, 11}, {11.5 * 60, 13}, {-120, 1}, {0, 1}};
    Timer timer;
    for (const auto& [secondsLeft, skip] : cases) {
        timer.TargetTime = In(secondsLeft);
        // Cleared for each case, so a result left from the previous one cannot pass the check.
        timer.SkipMinutes = 0;
        timer.Skip();
        EXPECT_EQ(timer.SkipMinutes, skip) << secondsLeft;
        EXPECT_TRUE(timer.OverTargetTime());
    }
}

TEST_F(TimersTest, TimesGivenInUtcCountTheSameInstantsInAnyTimeZone) {
    for (const double hours : {-8.0, 0.0, 9.0}) {
        engine::TimeZone::SetLocalOffset(TimeSpan::FromHours(hours));
        Timer timer;
        const DateTime start = Clock::UtcNow();
        // Both moments go in as UTC, but TargetTime is compared with the local clock below. If it
        // were stored unconverted, the difference would be off by the offset, such as nine hours,
        // instead of 60 s.
        timer.SetTime(start.AddSeconds(60), start);
        EXPECT_FALSE(timer.OverTargetTime()) << hours;
        EXPECT_NEAR((timer.TargetTime - Clock::Now()).TotalSeconds(), 60.0, 1e-6) << hours;
        Clock::SetNow(Clock::Now().AddSeconds(61));
        EXPECT_TRUE(timer.OverTargetTime()) << hours;
        // The clock was moved on by 61 s, so it goes back to the start before the next offset is
        // tried.
        Clock::SetNow(DateTime(2026, 12, 20, 9, 0, 0, engine::DateTimeKind::Local));
    }
    engine::TimeZone::UseSystemLocalOffset();
}

// Seconds are cut, not rounded, so 59.99 s stays at 00:59 and does not jump to a minute. Hours do
// not wrap into days: 26 hours and 5 minutes shows as 26:05:00.
TEST_F(TimersTest, TextShowsHoursOnlyWhenThereAreSome) {
    EXPECT_EQ(Timer::FormatTimeLeft(TimeSpan::FromSeconds(3 * 60 + 7.9)), "<mspace=0.6em>03:07");
    EXPECT_EQ(Timer::FormatTimeLeft(TimeSpan::FromMinutes(26 * 60 + 5)), "<mspace=0.6em>26:05:00");
    EXPECT_EQ(Timer::FormatTimeLeft(TimeSpan::FromSeconds(59.99)), "<mspace=0.6em>00:59");
}

TEST_F(TimersTest, APrefabTimerCountsDownOncePerSecondAndReportsDoneOnce) {
    Timer* timer = MakeTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->GetTransform().Parent(), nullptr);  // lifted off its owner
    ASSERT_NE(timer->Trigger(), nullptr);
    EXPECT_EQ(timer->Trigger()->Size(), engine::Vector2(1.25f, 0.8f));

    // The bar starts at START_X and slides to 0 as the time runs out. After 0.5 s of 10 s, 95%
    // remains, so it stands at -2.234 * 0.95, about -2.122. It moves between text refreshes, while
    // the text waits for a full second.
    timer->SetTime(In(10), Clock::Now());
    EXPECT_EQ(timer->timerText->GetText(), "<mspace=0.6em>00:10");
    EXPECT_FLOAT_EQ(timer->progressBar->LocalPosition().x, Timer::START_X);
    Frames(5);
    EXPECT_EQ(timer->timerText->GetText(), "<mspace=0.6em>00:10");    // not yet a second
    EXPECT_NEAR(timer->progressBar->LocalPosition().x, -2.234f * 0.95f, 1e-3);  // but the bar moves
    Frames(6);
    EXPECT_EQ(timer->timerText->GetText(), "<mspace=0.6em>00:09");
    EXPECT_TRUE(timer->Trigger()->Enabled());

    EXPECT_FALSE(timer->IsDone());
    Frames(100);
    // IsDone reports the end to the first caller and is false again right after, so two callers
    // would compete for the one report. HasTimerEnded stays true and can be asked repeatedly.
    EXPECT_TRUE(timer->IsDone());
    EXPECT_FALSE(timer->IsDone());
    EXPECT_TRUE(timer->HasTimerEnded());
    EXPECT_EQ(timer->progressBar->LocalPosition().x, 0.0f);

    // Hide is followed by a frame before the checks; both the trigger and the visible box must
    // then be off.
    timer->Hide();
    Frame();
    EXPECT_FALSE(timer->Trigger()->Enabled());
    EXPECT_FALSE(timer->box->ActiveSelf());
}

TEST_F(TimersTest, AZeroLengthTimerNeverMovesItsBar) {
    Timer* timer = MakeTimer();
    // -1 is neither the bar's start nor its end position, so any movement would show. With start
    // equal to target there is no length to divide by, and the bar must be left alone.
    timer->progressBar->SetLocalPosition({-1.0f, 0.0f, 0.0f});
    timer->SetTime(Clock::Now(), Clock::Now());
    Frames(3);
    EXPECT_EQ(timer->progressBar->LocalPosition().x, -1.0f);
}

TEST_F(TimersTest, SpeedUpDisplaysTheTimeLeftNowAndAfterTwentyMinutes) {
    auto* object = engine::GameObject::Create("Popup");
    auto* speedUp = object->AddComponent<SpeedUpTimer>();
    // Builds one display: a text, and a child whose x position shows the progress.
    auto canvas = [&](const char* name) {
        auto* child = engine::GameObject::Create(name, &object->GetTransform());
        auto* display = child->AddComponent<TimerCanvas>();
        display->timeLeft = child->AddComponent<engine::ui::Text>();
        display->maskedProgress = &engine::GameObject::Create("Fill", &child->GetTransform())->GetTransform();
        return display;
    };
    speedUp->timer = canvas("Now");
    speedUp->timerSpeedUp = canvas("After");

    Timer source;
    // Started 15 minutes ago with 15 to go, the timer is half done, which puts the fill at -79.
    // Twenty minutes later it would be over, so the second display stops at 00:00 with its fill at
    // 0 instead of going negative.
    source.StartTime = Clock::Now().AddMinutes(-15);
    source.TargetTime = In(15 * 60);
    speedUp->Init(source, 20 * 60.0);
    EXPECT_EQ(speedUp->timer->timeLeft->GetText(), "15:00");
    EXPECT_FLOAT_EQ(speedUp->timer->maskedProgress->LocalPosition().x, -79.0f);
    EXPECT_EQ(speedUp->timerSpeedUp->timeLeft->GetText(), "00:00");
    EXPECT_EQ(speedUp->timerSpeedUp->maskedProgress->LocalPosition(), engine::Vector3(0, 0, 0));

    // Seconds round up here, unlike in Timer: 39:59.5 shows as 40:00, and twenty minutes less,
    // 19:59.5, as 20:00. Init is called again to show the changed target.
    source.TargetTime = In(20 * 60 + 19 * 60 + 59.5);
    speedUp->Init(source, 20 * 60.0);
    EXPECT_EQ(speedUp->timer->timeLeft->GetText(), "40:00");
    EXPECT_EQ(speedUp->timerSpeedUp->timeLeft->GetText(), "20:00");

    EXPECT_EQ(SpeedUpTimer::FormatTimeLeft(TimeSpan::FromSeconds(4 * 60 + 8.2)), "04:09");
    EXPECT_EQ(SpeedUpTimer::FormatTimeLeft(TimeSpan::FromSeconds(3600 + 5)), "01:00:05");
}

TEST_F(TimersTest, CooldownsHoldEveryObjectForTheGlobalTimeAndEachForItsOwn) {
    auto* object = engine::GameObject::Create("Toys");
    auto* cooldown = object->AddComponent<CoolDownTimer>();
    auto* a = engine::GameObject::Create("A");
    auto* b = engine::GameObject::Create("B");
    EXPECT_TRUE(cooldown->IsCoolDownCompleteForObject(*a));  // idle

    // Without a time of its own, the object is held for the global time alone, which ends between
    // 2.4 s and 2.6 s. Until then B is held as well, although it was not the one started.
    cooldown->StartTimer(*a);
    Frames(24);  // 2.4 s
    EXPECT_FALSE(cooldown->IsCoolDownCompleteForObject(*a));
    EXPECT_FALSE(cooldown->IsCoolDownCompleteForObject(*b));
    Frames(2);
    EXPECT_TRUE(cooldown->IsCoolDownCompleteForObject(*a));
    EXPECT_TRUE(cooldown->IsCoolDownCompleteForObject(*b));
    EXPECT_EQ(cooldown->state, 0);

    // With its own 5 s, A outlasts the global time: at 2.6 s B is free and A is not, and at 5.1 s
    // both are done. The state goes back to 0 once the last hold has run out.
    cooldown->StartTimer(*a, 5.0f);
    Frames(26);
    EXPECT_TRUE(cooldown->IsCoolDownCompleteForObject(*b));
    EXPECT_FALSE(cooldown->IsCoolDownCompleteForObject(*a));
    Frames(25);
    EXPECT_TRUE(cooldown->IsCoolDownCompleteForObject(*a));
    EXPECT_EQ(cooldown->state, 0);
}

// Takes its touches from the router fixture, not from TimersTest, so the fixed starting time above
// does not apply here.
class TimerTapTest : public input_test::RouterTest {};

TEST_F(TimerTapTest, ATapOnAShownTimerReachesIt) {
    Timer* timer = TimerPrefab::Create(nullptr);
    int touched = 0;
    timer->OnTouched = [&touched] { ++touched; };
    // Lets the prefab wake and start before it is given its times.
    Frame();
    // Five minutes is far longer than the test runs, so the timer is still counting when it is
    // tapped.
    timer->SetTime(Clock::Now().AddMinutes(5), Clock::Now());
    Frame();
    Down(1, 0.1f, 0.1f);
    Frames(2);
    Up(1, 0.1f, 0.1f);
    Frames(2);
    EXPECT_EQ(touched, 1);

    timer->Hide();
    Frame();
    Down(2, 0.1f, 0.1f);
    Frames(2);
    EXPECT_EQ(touched, 1);  // its trigger is off
}

}  // namespace
