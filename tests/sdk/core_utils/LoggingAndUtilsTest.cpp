/*
 * Checks the SDK's logger, number and date parsing, version codes, language codes and frame-time
 * cap against the engine they run on. The helpers keep state between calls, such as the loaded log
 * configuration, the culture that last worked and the frame-time cap, so the fixtures put it back
 * around each test. Captured log entries are part of the result: their number shows how many
 * attempts a parse needed. Where a result depends on today's date, the test sets the engine clock
 * first.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/resources/Resources.h"
#include "sdk/core/MathUtils.h"
#include "sdk/core/PlatformUtils.h"
#include "sdk/core/SystemUtils.h"
#include "sdk/core/TimeUtils.h"
#include "sdk/core/WrenLogger.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::DateTime;
using engine::LogCapture;
using engine::LogType;
using Wrenfield::CultureInfo;
using Wrenfield::MathUtils;
using Wrenfield::SystemUtils;
using Wrenfield::Logging::WrenLogger;
namespace Logging = Wrenfield::Logging;

// LogConfig() reads its settings from the resource root, so the teardown clears both the root and
// the loaded configuration. Otherwise the next test could see settings from a temporary folder
// that belonged to this one.
class LoggerTest : public testing::Test {
protected:
    void TearDown() override {
        engine::Resources::SetRoot({});
        WrenLogger::ResetLogConfig();
    }
    LogCapture log_{LogCapture::Quiet};
};

TEST_F(LoggerTest, EachLevelReachesTheEngineLogWithItsTag) {
    WrenLogger::Log("plain");
    WrenLogger::LogWarning("slow", "AppConfig");
    WrenLogger::LogError("broken");
    WrenLogger::LogException(std::runtime_error("thrown"));
    // Placeholders may repeat, doubled braces become single ones, and an index without an argument
    // stays as written: with two arguments, {5} comes out as {5}.
    WrenLogger::LogFormat(LogType::Warning, "{0} of {1} ({0}) {{x}} {5}", 3, "five");
    EXPECT_TRUE(log_.Contains(LogType::Log, "plain"));
    EXPECT_TRUE(log_.Contains(LogType::Warning, "AppConfig: slow"));
    EXPECT_TRUE(log_.Contains(LogType::Error, "broken"));
    EXPECT_TRUE(log_.Contains(LogType::Exception, "thrown"));
    EXPECT_TRUE(log_.Contains(LogType::Warning, "3 of five (3) {x} {5}"));
}

TEST_F(LoggerTest, AConfigSelectingOnlyErrorsDoesNotSilenceInformation) {
    testing_support::TempFolder assets;
    // The value 4 selects errors and leaves information out. A combined type such as Error |
    // Warning is not enabled when only one of its parts is selected.
    ASSERT_TRUE(engine::Files::WriteText(assets.Path() / "LogConfig.json", R"({"selectedlogType": 4})"));
    engine::Resources::SetRoot(assets.Path());
    const auto& config = WrenLogger::LogConfig();
    EXPECT_TRUE(config.IsLogTypeEnabled(Logging::LogType::Error));
    EXPECT_FALSE(config.IsLogTypeEnabled(Logging::LogType::Info));
    EXPECT_FALSE(config.IsLogTypeEnabled(Logging::LogType::Error | Logging::LogType::Warning));
    // The selection is only something callers can ask about. Log itself writes the message
    // although Info is not selected.
    WrenLogger::Log("still written");
    EXPECT_TRUE(log_.Contains(LogType::Log, "still written"));
}

TEST_F(LoggerTest, WithoutAConfigResourceEveryLevelIsSelected) {
    // An empty folder as the root means that LogConfig.json cannot be found. The defaults then
    // select each type, and the absence is not logged as an error.
    testing_support::TempFolder emptyAssets;
    engine::Resources::SetRoot(emptyAssets.Path());
    const auto& config = WrenLogger::LogConfig();
    for (auto type : {Logging::LogType::Info, Logging::LogType::Warning, Logging::LogType::Error,
                      Logging::LogType::Format, Logging::LogType::Exception}) {
        EXPECT_TRUE(config.IsLogTypeEnabled(type));
    }
    EXPECT_EQ(log_.Count(LogType::Error), 0u);
}

// The number and date parsers each remember a culture, so both are reset before a test; a culture
// left by an earlier one would change the order of attempts and the log counts. The current
// culture and the clock are put back afterwards.
class ParseTest : public testing::Test {
protected:
    void SetUp() override {
        MathUtils::ResetCulture();
        SystemUtils::ResetCulture();
    }
    void TearDown() override {
        CultureInfo::SetCurrent(nullptr);
        engine::Clock::UseSystemClock();
    }
    LogCapture log_{LogCapture::Quiet};
};

TEST_F(ParseTest, NumbersWithOneKindOfMarkReadItAsTheDecimalPoint) {
    struct Case {
        const char* text;
        double expected;
    };
    // A lone comma and a lone point give the same number, surrounding spaces are ignored and
    // exponents are accepted. None of these logs anything, as the count after the loop shows.
    for (const Case& c : {Case{"1,5", 1.5}, Case{"1.5", 1.5}, Case{" -2,25 ", -2.25}, Case{"3e2", 300.0},
                          Case{"7", 7.0}}) {
        EXPECT_DOUBLE_EQ(MathUtils::ParseDouble(c.text), c.expected) << c.text;
        EXPECT_FLOAT_EQ(MathUtils::ParseFloat(c.text), static_cast<float>(c.expected)) << c.text;
    }
    EXPECT_EQ(log_.Count(), 0u);

    // Unreadable text returns the caller's default and leaves one error entry. "NaN" is treated
    // the same way and does not become a NaN value.
    EXPECT_DOUBLE_EQ(MathUtils::ParseDouble("abc", 4.0), 4.0);
    EXPECT_EQ(log_.Count(), 1u);
    EXPECT_TRUE(log_.ContainsFragment(LogType::Error, "ParseDouble parse failed with error: "));
    EXPECT_FLOAT_EQ(MathUtils::ParseFloat("NaN", 2.0f), 2.0f);
}

TEST_F(ParseTest, BothMarksTryCulturesAndRememberTheOneThatWorked) {
    EXPECT_DOUBLE_EQ(MathUtils::ParseDouble("1,234.5"), 1234.5);  // the current culture reads it
    EXPECT_EQ(MathUtils::culture_info(), nullptr);

    // The point comes before the comma here, so the current culture fails and the search ends at
    // de-DE, which is then remembered. The earlier "1,234.5" left nothing to remember because no
    // search was needed.
    EXPECT_DOUBLE_EQ(MathUtils::ParseDouble("1.234,5"), 1234.5);
    ASSERT_NE(MathUtils::culture_info(), nullptr);
    EXPECT_EQ(MathUtils::culture_info()->name, "de-DE");

    log_.Clear();
    EXPECT_DOUBLE_EQ(MathUtils::ParseDouble("2.000,25"), 2000.25);
    EXPECT_EQ(log_.Count(), 1u);  // the current culture, then the remembered one at once

    log_.Clear();
    // No culture reads two points and a comma in this order, so the default comes back. The log
    // then holds two entries more than there are cultures.
    EXPECT_DOUBLE_EQ(MathUtils::ParseDouble("1.2,3.4", 9.0), 9.0);
    EXPECT_EQ(log_.Count(), 2u + CultureInfo::All().size());
}

TEST(VersionCodes, ConvertBothWays) {
    engine::LogCapture log(engine::LogCapture::Quiet);
    struct Case {
        const char* text;
        int code;
    };
    // Each part takes three decimal digits: 2.10.0 is 2 * 1000000 + 10 * 1000 + 0 = 2010000. Text
    // that is already a whole number passes through unchanged, while two parts, a letter or an
    // empty string give 0.
    for (const Case& c : {Case{"1.2.3", 1002003}, Case{"2.10.0", 2010000}, Case{"1.2", 0}, Case{"2000001", 2000001},
                          Case{"1.x.3", 0}, Case{"", 0}}) {
        EXPECT_EQ(SystemUtils::ConvertVersionStringToCode(c.text), c.code) << c.text;
    }
    // The way back joins the parts with underscores and drops leading zeros: 12034005 splits into
    // 12, 034 and 005.
    EXPECT_EQ(SystemUtils::ConvertVersionCodeToString(1002003), "1_2_3");
    EXPECT_EQ(SystemUtils::ConvertVersionCodeToString(12034005), "12_34_5");
}

TEST_F(ParseTest, ADateTooFarAheadIsTakenAsDayAndMonthMixedUp) {
    // The expected results depend on the distance from this moment. A date more than a week ahead
    // has its day and month exchanged, and the fallback is used when that date does not exist or
    // is still too far ahead. An exchanged date is expected in whole seconds, without the 500 ms
    // of the input.
    engine::Clock::SetNow(DateTime(2026, 3, 10, 12, 0, 0, engine::DateTimeKind::Local));
    const DateTime fallback(2000, 1, 1);
    // 2026-03-18 is eight days ahead; as 2026-18-03 it does not exist.
    EXPECT_EQ(SystemUtils::GetValidatedDate(DateTime(2026, 3, 18, 9, 0, 0), fallback), fallback);
    EXPECT_TRUE(log_.ContainsFragment(LogType::Error, "GetValidatedDate failed to retrieve alternative date"));
    // 2026-12-03 exchanged is 2026-03-12, two days ahead.
    EXPECT_EQ(SystemUtils::GetValidatedDate(DateTime(2026, 12, 3, 9, 30, 15, 500), fallback),
              DateTime(2026, 3, 12, 9, 30, 15));
    // 2026-11-12 exchanged is 2026-12-11: both too far ahead.
    EXPECT_EQ(SystemUtils::GetValidatedDate(DateTime(2026, 11, 12), fallback), fallback);
    // Past dates and dates within the week stay.
    EXPECT_EQ(SystemUtils::GetValidatedDate(DateTime(2020, 5, 1), fallback), DateTime(2020, 5, 1));
    // Midnight on the 16th is five and a half days after the fixed noon of the 10th, so the date
    // is kept.
    EXPECT_EQ(SystemUtils::GetValidatedDate(DateTime(2026, 3, 16), fallback), DateTime(2026, 3, 16));
}

TEST_F(ParseTest, DatesParseInTheFirstCultureThatAcceptsThem) {
    // The clock stands after both December dates, so the rule about dates too far ahead could not
    // change them.
    engine::Clock::SetNow(DateTime(2026, 12, 31, 12, 0, 0, engine::DateTimeKind::Local));
    const DateTime fallback(2000, 1, 1);
    // There is no month 20, so each text has only one valid reading: month first here, day first
    // in the German form below. Only the second needs a search and sets the remembered culture.
    // Seconds left out of the text become 0.
    EXPECT_EQ(SystemUtils::DateTimeParse("12/20/2026 13:35:24", fallback), DateTime(2026, 12, 20, 13, 35, 24));
    EXPECT_EQ(SystemUtils::current_culture(), nullptr);
    EXPECT_EQ(SystemUtils::DateTimeParse("20.12.2026 13:35", fallback), DateTime(2026, 12, 20, 13, 35, 0));
    ASSERT_NE(SystemUtils::current_culture(), nullptr);
    EXPECT_EQ(SystemUtils::current_culture()->name, "de-DE");
    EXPECT_EQ(SystemUtils::DateTimeParse("not a date", fallback), fallback);
    EXPECT_TRUE(log_.ContainsFragment(LogType::Error, "DateTime parse failed with error: "));
}

TEST(SystemUtilsTest, BundleIdLanguageAndNullables) {
    engine::Application::Reset();
    EXPECT_EQ(SystemUtils::GetBundleID(), engine::Application::Identifier());
    // A leading "air." is removed from an identifier passed in; without an argument the
    // application's own identifier is returned.
    EXPECT_EQ(SystemUtils::GetBundleID("air.com.example.game"), "com.example.game");
    EXPECT_TRUE(SystemUtils::IsBundleIdValid());
    engine::Application::SetIdentifier("com.other.app");
    EXPECT_FALSE(SystemUtils::IsBundleIdValid());
    engine::Application::Reset();

    // Older or narrower codes are mapped, nb to no and iw to he. Languages outside the supported
    // set, here hi and und, fall back to en.
    for (const auto& [engineLanguage, code] : std::vector<std::pair<std::string, std::string>>{
             {"de", "de"}, {"nb", "no"}, {"iw", "he"}, {"hi", "en"}, {"und", "en"}}) {
        engine::Application::SetSystemLanguage(engineLanguage);
        EXPECT_EQ(SystemUtils::GetSystemLanguageISOCode(), code) << engineLanguage;
    }
    // Without a device source the BCP code is the engine's language as it stands, here the last
    // one set by the loop. An installed source takes precedence until an empty function removes
    // it.
    EXPECT_EQ(SystemUtils::GetSystemLanguageBCPCode(), "und");
    SystemUtils::SetDeviceLanguageSource([] { return std::string("pt-BR"); });
    EXPECT_EQ(SystemUtils::GetSystemLanguageBCPCode(), "pt-BR");
    SystemUtils::SetDeviceLanguageSource({});
    engine::Application::Reset();

    EXPECT_EQ(SystemUtils::ConvertDoubleNullableToString(0.1), "0.1");
    EXPECT_EQ(SystemUtils::ConvertDoubleNullableToString(std::nullopt), "");
    EXPECT_EQ(SystemUtils::ConvertDoubleNullableToDouble(std::nullopt), 0.0);
    EXPECT_EQ(SystemUtils::ConvertIntegerNullableToString(-4), "-4");
    EXPECT_EQ(SystemUtils::ConvertIntegerNullableToInteger(std::nullopt), 0);
    EXPECT_STREQ(Wrenfield::PlatformUtils::GetCurrentPlatformName("ios"), "android");
}

// The cap outlives a test, so it is cleared before the engine fixture is torn down.
class TimeUtilsTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        Wrenfield::TimeUtils::SetUnscaledDeltaTimeCap(std::nullopt);
        EngineTest::TearDown();
    }
};

TEST_F(TimeUtilsTest, FrameTimesAreCapped) {
    using Wrenfield::TimeUtils;
    Reset(10.0);  // a frame after a long pause
    Frame();
    EXPECT_FLOAT_EQ(TimeUtils::capped_unscaled_delta_time(), engine::Time::MaximumDeltaTime());
    Reset(0.1);
    Frame();
    EXPECT_FLOAT_EQ(TimeUtils::capped_unscaled_delta_time(), 0.1f);
    EXPECT_FLOAT_EQ(TimeUtils::unscaled_delta_time(), 0.1f);
    // A cap set by the caller applies below the engine's maximum: the 0.1 s frame, let through
    // uncut above, is now reported as 0.05 s.
    TimeUtils::SetUnscaledDeltaTimeCap(0.05f);
    EXPECT_FLOAT_EQ(TimeUtils::GetUnscaledDeltaTime(), 0.05f);
}

}  // namespace
