#include "engine/app/BuildSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

class BuildSettingsTest : public testing::Test {
protected:
    void SetUp() override { BuildSettings::Clear(); }
    void TearDown() override { BuildSettings::Clear(); }
    testing_support::TempFolder dir_;
};

}  // namespace

TEST_F(BuildSettingsTest, LoadTextKeepsStringsAndTurnsScalarsIntoText) {
    LogCapture capture(LogCapture::Quiet);
    ASSERT_TRUE(BuildSettings::LoadText(
        R"({"bundle_id": "com.example.pets", "device_memory_mb": 2048, "debug": true, "nested": {"a": 1}})"));
    EXPECT_EQ(BuildSettings::Get("bundle_id"), "com.example.pets");
    EXPECT_EQ(BuildSettings::Get("device_memory_mb"), "2048");
    EXPECT_EQ(BuildSettings::Get("debug"), "true");
    EXPECT_FALSE(BuildSettings::Has("nested"));
    EXPECT_TRUE(capture.ContainsFragment(LogType::Warning, "'nested'"));
    EXPECT_EQ(BuildSettings::Get("absent", "fallback"), "fallback");
    BuildSettings::Set("absent", "now set");
    EXPECT_EQ(BuildSettings::Get("absent"), "now set");
}

TEST_F(BuildSettingsTest, FailedLoadKeepsPreviousSettingsAndNeverLogsValues) {
    BuildSettings::Set("api_secret", "kept");
    LogCapture capture(LogCapture::Quiet);
    const char* bad[] = {R"({"api_secret": "hunter2-secret", oops})", R"(["hunter2-secret"])",
                         R"({"api_secret": "hunter2-secret")", R"({"api_secret": "hunter2-secret", "n": 4e999})"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(BuildSettings::LoadText(text));
        EXPECT_EQ(BuildSettings::Get("api_secret"), "kept");
    }
    EXPECT_EQ(capture.Count(LogType::Error), std::size(bad));
    EXPECT_FALSE(capture.Mentions("hunter2"));
}

TEST_F(BuildSettingsTest, CommandLineNamesTheFile) {
    const auto file = dir_ / "settings.json";
    std::ofstream(file) << R"({"version": "2.1.0"})";
    const std::string equals = "--settings=" + file;
    const char* spaced[] = {"bibbles", "--headless", "--settings", file.c_str()};
    const char* joined[] = {"bibbles", equals.c_str()};
    const char* none[] = {"bibbles", "--headless"};
    const char* dangling[] = {"bibbles", "--settings"};

    ASSERT_TRUE(BuildSettings::LoadFromCommandLine(4, spaced));
    EXPECT_EQ(BuildSettings::Get("version"), "2.1.0");
    BuildSettings::Clear();
    ASSERT_TRUE(BuildSettings::LoadFromCommandLine(2, joined));
    EXPECT_EQ(BuildSettings::Get("version"), "2.1.0");
    EXPECT_TRUE(BuildSettings::LoadFromCommandLine(2, none));

    LogCapture capture(LogCapture::Quiet);
    EXPECT_FALSE(BuildSettings::LoadFromCommandLine(2, dangling));
    EXPECT_FALSE(BuildSettings::LoadFile(dir_ / "missing.json"));
    EXPECT_EQ(capture.Count(LogType::Error), 2u);
    EXPECT_EQ(BuildSettings::Get("version"), "2.1.0");
}
