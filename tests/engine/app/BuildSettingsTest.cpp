/*
 * Checks how build settings come in from text, files and the command line, and what happens to
 * input that cannot be used. A text that does not parse to an object is refused whole and leaves
 * the earlier settings in place, whereas a single unusable value is dropped with a warning and the
 * rest is kept. Log lines may name a key but not its value, since settings can hold secrets. The
 * table is shared by the whole process, so the fixture clears it around each test. The last test
 * compares the documented keys, the known keys and the keys found in the sources.
 */
#include "engine/app/BuildSettings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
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

// Values are stored as text whatever their JSON type: 2048 becomes "2048" and true becomes "true".
// An object has no such form, so it is left out with a warning while the load as a whole still
// succeeds.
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
    // Four ways to fail: broken syntax after a good pair, an array instead of an object, a missing
    // closing brace, and a number too large for a double. Three of them hold a complete api_secret
    // pair, which must not replace the kept one.
    const char* bad[] = {R"({"api_secret": "hunter2-secret", oops})", R"(["hunter2-secret"])",
                         R"({"api_secret": "hunter2-secret")", R"({"api_secret": "hunter2-secret", "n": 4e999})"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(BuildSettings::LoadText(text));
        EXPECT_EQ(BuildSettings::Get("api_secret"), "kept");
    }
    // Exactly one error for each refused text.
    EXPECT_EQ(capture.Count(LogType::Error), std::size(bad));
    EXPECT_FALSE(capture.Mentions("hunter2"));
}

TEST_F(BuildSettingsTest, CommandLineNamesTheFile) {
    const auto file = dir_ / "settings.json";
    // The temporary stream is closed at the end of this statement, so the content is on disk
    // before anything loads it.
    std::ofstream(file) << R"({"version": "2.1.0"})";
    const std::string equals = "--settings=" + file;
    const char* spaced[] = {"bibbles", "--headless", "--settings", file.c_str()};
    const char* joined[] = {"bibbles", equals.c_str()};
    const char* none[] = {"bibbles", "--headless"};
    // The option is the last argument, so no path follows it. This must fail, without reading past
    // the end of the array.
    const char* dangling[] = {"bibbles", "--settings"};

    ASSERT_TRUE(BuildSettings::LoadFromCommandLine(4, spaced));
    EXPECT_EQ(BuildSettings::Get("version"), "2.1.0");
    // Cleared so that the next check cannot pass on the value left by the spaced form.
    BuildSettings::Clear();
    ASSERT_TRUE(BuildSettings::LoadFromCommandLine(2, joined));
    EXPECT_EQ(BuildSettings::Get("version"), "2.1.0");
    // Naming no settings file is a success, and it leaves what is already loaded untouched.
    EXPECT_TRUE(BuildSettings::LoadFromCommandLine(2, none));

    LogCapture capture(LogCapture::Quiet);
    EXPECT_FALSE(BuildSettings::LoadFromCommandLine(2, dangling));
    EXPECT_FALSE(BuildSettings::LoadFile(dir_ / "missing.json"));
    EXPECT_EQ(capture.Count(LogType::Error), 2u);
    // Still the value from the joined form: neither the call without the option nor the two failed
    // loads changed it.
    EXPECT_EQ(BuildSettings::Get("version"), "2.1.0");
}

TEST_F(BuildSettingsTest, AnUnknownKeyIsNamedInAWarningAndKept) {
    LogCapture capture(LogCapture::Quiet);
    // The two names differ in little more than an underscore. Only the first is unknown, which is
    // the kind of slip the warning is there to reveal.
    ASSERT_TRUE(BuildSettings::LoadText(R"({"config_url1": "https://x.invalid/", "config_url_2": "https://y.invalid/"})"));
    EXPECT_TRUE(capture.ContainsFragment(LogType::Warning, "unknown key 'config_url1'"));
    EXPECT_FALSE(capture.ContainsFragment(LogType::Warning, "config_url_2"));
    EXPECT_EQ(BuildSettings::Get("config_url1"), "https://x.invalid/");
}

// A value its reader cannot use gets one warning naming the key (never the value) and is
// dropped, so the reader keeps its default; a good value of the same keys stays.
TEST_F(BuildSettingsTest, AValueOfTheWrongFormIsNamedAndTheDefaultKept) {
    struct Case {
        const char* key;
        const char* bad;
        const char* good;
    };
    // Declared outside the loop, because the case holds only a pointer into it.
    const std::string digest(128, 'a');
    // The bad values cover a negative, a zero, a number beyond the range of a double, a word, a
    // fraction where a whole number is needed, and words outside a fixed set of choices.
    for (const Case& c : {Case{"screen_width", "-1", "1080"}, Case{"screen_height", "0", "1920"},
                          Case{"screen_dpi", "1e400", "420"}, Case{"device_memory_mb", "lots", "2048"},
                          Case{"target_frame_rate", "60.5", "30"}, Case{"snapshot_storage", "somewhere", "online"},
                          Case{"platform", "Windows98", "IPhonePlayer"}, Case{"debug_console_key", "zz", digest.c_str()}}) {
        SCOPED_TRACE(c.key);
        LogCapture capture(LogCapture::Quiet);
        // A good setting travels in the same text, to show that one dropped value does not cost
        // the others.
        ASSERT_TRUE(BuildSettings::LoadText(nlohmann::json{{c.key, c.bad}, {"version", "2.0"}}.dump()));
        EXPECT_FALSE(BuildSettings::Has(c.key));
        EXPECT_EQ(BuildSettings::Get("version"), "2.0");
        EXPECT_EQ(capture.Count(LogType::Warning), 1u);
        EXPECT_TRUE(capture.ContainsFragment(LogType::Warning, "'" + std::string(c.key) + "' is not"));
        EXPECT_FALSE(capture.Mentions(c.bad));
        ASSERT_TRUE(BuildSettings::LoadText(nlohmann::json{{c.key, c.good}}.dump()));
        EXPECT_EQ(BuildSettings::Get(c.key), c.good);
    }
}

TEST_F(BuildSettingsTest, AFileThatCannotBeReadIsAnErrorNotACrash) {
    std::filesystem::create_directory(dir_.Path() / "folder");
    // Opening a fifo for reading normally blocks until a writer appears, and here none ever does,
    // so a loader that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo((dir_.Path() / "fifo").c_str(), 0600), 0);
    // A folder and /proc/self/mem can be opened but fail on the first read, so checking only that
    // the file opened is not enough.
    for (const std::string& path : {dir_ / "folder", dir_ / "fifo", std::string("/proc/self/mem"), dir_ / "missing"}) {
        SCOPED_TRACE(path);
        std::string error;
        EXPECT_FALSE(BuildSettings::LoadFile(path, &error));
        EXPECT_NE(error.find("'" + path + "' cannot be read"), std::string::npos) << error;
    }
}

// docs/settings.md's table of settings and the keys the code reads must be the same list:
// the table is where a newcomer looks, and the warning for unknown keys trusts the list.
TEST(BuildSettingsKeys, TheDocumentedTableTheKnownKeysAndTheCodeAgree) {
    const std::filesystem::path root = Resources::SourceTree();
    std::ifstream page(root / "docs" / "settings.md");
    ASSERT_TRUE(page) << "docs/settings.md not found under " << root;
    std::set<std::string> documented;
    for (std::string line; std::getline(page, line);) {
        // Takes the name between backticks in the first column, so a line starting with "|
        // `version` |" yields version. Headings, rulers and prose do not match.
        static const std::regex row(R"(^\| `([a-z0-9_]+)` \|)");
        std::smatch match;
        if (std::regex_search(line, match, row)) documented.insert(match[1]);
    }
    const auto keys = BuildSettings::KnownKeys();
    // As sets the two lists compare without regard to order, and a key missing on either side
    // fails the test.
    const std::set<std::string> known(keys.begin(), keys.end());
    EXPECT_EQ(documented, known);

    // Every key the code names: BuildSettings::Get("x") / Has("x") and *_SETTING = "x".
    static const std::regex use(R"re(BuildSettings::(?:Get|Has)\("([a-z0-9_]+)")re");
    // Catches keys that are read through a named constant, where the call itself shows no literal.
    static const std::regex constant(R"re(_SETTING = "([a-z0-9_]+)")re");
    // Helpers that take the key as their first argument. A new helper of this sort has to be added
    // here, or its keys go unchecked.
    static const std::regex lookup(R"re((?:SettingAsInt|TakeString|IntSetting)\("([a-z0-9_]+)")re");
    std::set<std::string> used;
    // Only these folders are searched, so the made-up keys used in the tests do not count as read.
    for (const char* layer : {"engine", "platform", "sdk", "game", "app"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / layer)) {
            const auto extension = entry.path().extension();
            if (extension != ".cpp" && extension != ".h") continue;
            std::ifstream in(entry.path());
            const std::string text((std::istreambuf_iterator<char>(in)), {});
            for (const std::regex* pattern : {&use, &constant, &lookup}) {
                // The default-constructed iterator marks the end of the matches. The text must
                // stay alive during the loop, since the iterator points into it.
                for (std::sregex_iterator it(text.begin(), text.end(), *pattern), end; it != end; ++it) {
                    used.insert((*it)[1]);
                }
            }
        }
    }
    used.erase("api_host");  // the example in BuildSettings.h
    // Checked in one direction only: a listed key that these patterns do not find is no failure.
    for (const std::string& key : used) EXPECT_TRUE(known.contains(key)) << key << " is read but not listed";
}
