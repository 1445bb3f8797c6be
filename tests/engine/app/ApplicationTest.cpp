/*
 * Checks the process-wide application state: its defaults, the overrides taken from build
 * settings, the fallbacks to environment variables and the making of the data folder. The settings
 * tests fill BuildSettings first and then call ApplySettings to carry the values over, while the
 * setters act on Application directly. Language and data path can also come from the environment,
 * so tests change variables through a guard object that puts them back. Because this state
 * outlives a single test, the fixture resets Application and BuildSettings both before and after
 * each one.
 */
#include "engine/app/Application.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <memory>
#include <thread>

#include "engine/app/BuildSettings.h"
#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Restores one environment variable when the test ends.
class ScopedEnv {
public:
    // Saves the old value before changing it. A null value removes the variable, which differs
    // from setting it to an empty text. Only the pointer to the name is kept, so the name must
    // outlive the guard; the callers pass literals.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        // Copied into a string, because the setenv or unsetenv below may invalidate the text that
        // getenv returned.
        if (had_) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // Guards on the same variable may nest: C++ destroys them in reverse order, so the inner one
    // restores the outer one's value and the outer one restores the original.
    ~ScopedEnv() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    // Tells a variable that was unset from one that was set but empty, so that the destructor can
    // bring back either state.
    bool had_ = false;
    std::string old_;
};

class ApplicationTest : public testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        BuildSettings::Clear();
    }
    void TearDown() override { SetUp(); }
    testing_support::TempFolder dir_;
};

}  // namespace

TEST_F(ApplicationTest, DefaultsActAsThePhoneBuild) {
    EXPECT_EQ(Application::Identifier(), "com.wrenfield.bibbles");
    EXPECT_EQ(Application::Version(), "1.0.0");
    EXPECT_EQ(Application::Platform(), "Android");
    EXPECT_TRUE(Application::IsMobilePlatform());
    EXPECT_FALSE(Application::IsEditor());
    EXPECT_TRUE(Application::IsFocused());
    EXPECT_FALSE(Application::IsPaused());
    EXPECT_FALSE(Application::QuitRequested());
    // The figure depends on the machine running the test, so only its sign can be checked.
    EXPECT_GT(Application::DeviceMemoryMB(), 0);  // from /proc/meminfo
}

TEST_F(ApplicationTest, SettingsOverrideEveryFact) {
    const auto data = dir_.Path() / "data";
    BuildSettings::Set("bundle_id", "com.example.pets");
    BuildSettings::Set("version", "3.2.1");
    BuildSettings::Set("platform", "IPhonePlayer");
    BuildSettings::Set("language", "fr");
    BuildSettings::Set("locale", "fr-CA");
    BuildSettings::Set("device_memory_mb", "3072");
    BuildSettings::Set("target_frame_rate", "30");
    BuildSettings::Set("data_path", data.string());
    // Set only fills the settings table; this call has to come after the last Set for the values
    // to be taken over together.
    Application::ApplySettings();
    EXPECT_EQ(Application::Identifier(), "com.example.pets");
    EXPECT_EQ(Application::Version(), "3.2.1");
    EXPECT_EQ(Application::Platform(), "IPhonePlayer");
    EXPECT_EQ(Application::SystemLanguage(), "fr");
    EXPECT_EQ(Application::SystemLocale(), "fr-CA");
    EXPECT_EQ(Application::DeviceMemoryMB(), 3072);
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    EXPECT_EQ(Application::DataPath(), data);
    // Nothing in the test creates this folder, so its presence shows that the configured path was
    // also made.
    EXPECT_TRUE(fs::is_directory(data));
}

TEST_F(ApplicationTest, MalformedNumberIsLoggedByKeyAndIgnored) {
    // A known value is put in place first, so the check below proves that a bad setting leaves the
    // current value alone rather than resetting it.
    Application::SetDeviceMemoryMB(512);
    BuildSettings::Set("device_memory_mb", "lots-7f3a");
    LogCapture capture(LogCapture::Quiet);
    Application::ApplySettings();
    EXPECT_EQ(Application::DeviceMemoryMB(), 512);
    EXPECT_TRUE(capture.ContainsFragment(LogType::Warning, "device_memory_mb"));
    EXPECT_FALSE(capture.Mentions("lots-7f3a"));
}

TEST_F(ApplicationTest, LanguageAndLocaleComeFromLang) {
    struct Case {
        const char* lang;
        const char* language;
        const char* locale;
    };
    // The encoding after the dot and the modifier after the @ are dropped and the underscore
    // becomes a hyphen: de_DE.UTF-8 gives the locale de-DE and the language de. C, POSIX, an empty
    // text and an unset variable fall back to en and en-US.
    const Case cases[] = {{"de_DE.UTF-8", "de", "de-DE"}, {"pt_BR@latin", "pt", "pt-BR"}, {"fr", "fr", "fr"},
                          {"C", "en", "en-US"},           {"POSIX", "en", "en-US"},      {"", "en", "en-US"},
                          {nullptr, "en", "en-US"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang ? c.lang : "(unset)");
        ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(Application::SystemLanguage(), c.language);
        EXPECT_EQ(Application::SystemLocale(), c.locale);
    }
}

TEST_F(ApplicationTest, SettingsLanguageWinsOverLang) {
    ScopedEnv lang("LANG", "de_DE.UTF-8");
    // Only the locale is set here, yet the language follows from it: es-MX gives es, although LANG
    // still says German.
    Application::SetSystemLocale("es-MX");
    EXPECT_EQ(Application::SystemLanguage(), "es");
    Application::SetSystemLocale("");
    Application::SetSystemLanguage("it");
    EXPECT_EQ(Application::SystemLanguage(), "it");
    EXPECT_EQ(Application::SystemLocale(), "it");  // not "de-DE": that is another language
}

TEST_F(ApplicationTest, DefaultDataPathFollowsXdgAndIsCreated) {
    ScopedEnv xdg("XDG_DATA_HOME", dir_.Path().c_str());
    EXPECT_EQ(Application::DataPath(), dir_.Path() / "bibbles");
    EXPECT_TRUE(fs::is_directory(dir_.Path() / "bibbles"));

    // The second half reuses the same Application state, so it also shows that the first answer is
    // not held on to once the environment changes. This guard saves the temporary value set by the
    // one above.
    ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", dir_.Path().c_str());
    EXPECT_EQ(Application::DataPath(), dir_.Path() / ".local" / "share" / "bibbles");
}

TEST_F(ApplicationTest, WithoutHomeOrXdgTheDataFolderIsTheUsersOwnAndPrivate) {
    ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
    ScopedEnv noHome("HOME", nullptr);
    ScopedEnv temp("TMPDIR", dir_.Path().c_str());
    // The user id in the name keeps users who share one temporary folder apart.
    const fs::path expected = dir_.Path() / ("bibbles-" + std::to_string(::getuid()));
    EXPECT_EQ(Application::UserTempFolder(), expected);
    ASSERT_TRUE(Application::PrepareDataPath());
    EXPECT_EQ(Application::DataPath(), expected);
    // The mask leaves only the nine read, write and execute bits, which must be exactly 0700.
    EXPECT_EQ(fs::status(expected).permissions() & fs::perms::all, fs::perms::owner_all);

    // One left open to others is closed; a link or a file in its place is refused.
    fs::permissions(expected, fs::perms::all);
    // The folder now has mode 0777. Since it belongs to the caller, it is tightened back to 0700
    // instead of being refused.
    ASSERT_TRUE(Application::EnsurePrivateFolder(expected));
    EXPECT_EQ(fs::status(expected).permissions() & fs::perms::all, fs::perms::owner_all);
    // The name must be free before the link can take it; fs::remove manages this because the
    // folder is empty.
    fs::remove(expected);
    fs::create_directory(dir_.Path() / "elsewhere");
    // The link points at a real folder, so a check that followed links would accept it. The
    // refusal below requires looking at the link itself.
    fs::create_directory_symlink(dir_.Path() / "elsewhere", expected);
    std::string error;
    EXPECT_FALSE(Application::PrepareDataPath(&error));
    EXPECT_NE(error.find("is not a folder"), std::string::npos) << error;

    // Someone else's folder (only root can make one to try it with).
    if (::getuid() == 0) {
        // Removes the link and not the folder it points to.
        fs::remove(expected);
        fs::create_directory(expected);
        // The test runs as user 0 in this branch, so any other owner counts as somebody else.
        ASSERT_EQ(::chown(expected.c_str(), 65534, 65534), 0);
        EXPECT_FALSE(Application::EnsurePrivateFolder(expected, &error));
        EXPECT_NE(error.find("belongs to another user"), std::string::npos) << error;
    }
}

// Every test program gives itself a home of its own at its start (tests/support/TestMain.cpp),
// started by CTest or by hand, so that no test touches the saved game, settings or logs of
// whoever runs it, nor another test program's running at the same time.
TEST_F(ApplicationTest, TheDefaultFoldersLieInTheTestProgramsOwnHome) {
    const char* testHome = std::getenv("BIBBLES_TEST_HOME");
    // Stops the test here, because building a std::string from a null pointer below would be
    // undefined behaviour.
    ASSERT_NE(testHome, nullptr);
    ASSERT_NE(std::getenv("HOME"), nullptr);
    EXPECT_EQ(std::string(std::getenv("HOME")), testHome);
    // The process id in the folder's name is what sets two test programs running at once apart.
    EXPECT_NE(fs::path(testHome).filename().string().find(std::to_string(::getpid())), std::string::npos)
        << testHome << " is not this program's own";
    // The user may have no entry in the password database; getpwuid then returns null and there is
    // no real home to compare with.
    if (const passwd* user = ::getpwuid(::getuid())) {
        EXPECT_NE(std::string(user->pw_dir), testHome);
    }
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        ASSERT_NE(std::getenv(name), nullptr) << name;
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the path begins with the test home.
        EXPECT_EQ(std::string(std::getenv(name)).rfind(testHome, 0), 0u) << name;
    }
    const std::string data = Application::DataPath().string();
    EXPECT_EQ(data.rfind(testHome, 0), 0u) << data;
}

// A data folder that cannot be made is logged, and a log handler that asks for the data
// path again (as the forced log's does) gets it instead of waiting forever on a lock.
TEST_F(ApplicationTest, ADataFolderThatCannotBeMadeIsLoggedWithoutHoldingTheLock) {
    // A regular file stands where a parent folder would be needed, so creating file/data has to
    // fail, even for root.
    ASSERT_TRUE(std::ofstream(dir_.Path() / "file") << "in the way");
    Application::SetDataPath(dir_.Path() / "file" / "data");
    int asked = 0;
    const auto subscription = Log::Subscribe([&](const std::string& text, const std::string&, LogType type) {
        if (type == LogType::Error && text.find("cannot create the data folder") != std::string::npos) {
            ++asked;
            (void)Application::DataPath();
        }
    });
    // Shared with the thread, so the promise stays alive if the test gives up waiting and returns
    // first.
    auto done = std::make_shared<std::promise<fs::path>>();
    std::future<fs::path> answer = done->get_future();
    // Detached, because joining a thread that is stuck on a lock would hang the whole test program
    // instead of failing this one test.
    std::thread([done] { done->set_value(Application::DataPath()); }).detach();
    const bool answered = answer.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    // Done before the assertion, which returns from the test on failure and would leave behind a
    // handler that refers to the local counter.
    Log::Unsubscribe(subscription);
    ASSERT_TRUE(answered) << "DataPath() never returned: a handler of its own log line waits on its lock";
    // The failure is reported only through the log: the caller still gets the path that was set.
    EXPECT_EQ(answer.get(), dir_.Path() / "file" / "data");
    EXPECT_GE(asked, 1);
}

TEST_F(ApplicationTest, QuitAndRunFlags) {
    // Quit only records the request and the exit code; it returns, and the test goes on.
    Application::Quit(3);
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(Application::ExitCode(), 3);
    Application::SetPaused(true);
    Application::SetFocused(false);
    EXPECT_TRUE(Application::IsPaused());
    EXPECT_FALSE(Application::IsFocused());
    Application::Reset();
    EXPECT_FALSE(Application::QuitRequested());
}
