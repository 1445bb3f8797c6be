/*
 * Exercises a key-value store that keeps its values as text in one JSON file, mostly by saving
 * through one store and reading back through a newly built one or from the raw bytes. Values live
 * in memory until Save, and the file is read when a store is built, so each reopening shows what
 * really reached the disk. Much of the suite covers bad surroundings: damaged content, links,
 * locked folders and paths that are not regular files. The rest covers the static front end and a
 * second store fed by change sets.
 */
#include "engine/io/Preferences.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact for the comparisons below. A file that cannot be opened comes
// back as an empty string, not as a failure.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream is flushed and closed at the end of the statement, so the text is on disk
// before the caller's next line. An existing file is replaced.
void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Gives each test its own folder. dir_ has to stay declared before file_, whose initialiser uses
// it; members are built in declaration order.
class PreferencesTest : public testing::Test {
protected:
    testing_support::TempFolder dir_;
    fs::path file_ = dir_.Path() / "prefs.json";
};

}  // namespace

TEST_F(PreferencesTest, ValuesSurviveSaveAndReopenAsText) {
    {
        // The inner scope ends this store before the file is examined, so nothing checked below
        // can come from its memory.
        PreferenceStore store(file_);
        store.SetString("name", "Pip \"the\" Bibble ü");
        store.SetInt("coins", -120);
        store.SetFloat("volume", 0.1f);
        EXPECT_FALSE(fs::exists(file_));  // nothing is written before Save
        ASSERT_TRUE(store.Save());
    }
    const auto onDisk = nlohmann::json::parse(ReadFile(file_));
    EXPECT_EQ(onDisk["coins"], "-120");
    // The float is written in short form: 0.1f widened to double would print as
    // 0.10000000149011612.
    EXPECT_EQ(onDisk["volume"], "0.1");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.Path()), fs::directory_iterator()), 1);  // no temporary left

    PreferenceStore reopened(file_);
    EXPECT_EQ(reopened.GetString("name"), "Pip \"the\" Bibble ü");
    EXPECT_EQ(reopened.GetInt("coins"), -120);
    EXPECT_EQ(reopened.GetFloat("volume"), 0.1f);
    // The kind used in the setter is not kept: a number set as an int can be read as a string.
    EXPECT_EQ(reopened.GetString("coins"), "-120");
}

TEST_F(PreferencesTest, GettersFallBackToDefaultOnMissingOrOtherKindOfText) {
    PreferenceStore store(file_);
    store.SetString("word", "twelve");
    store.SetString("half", "0.5");
    store.SetString("trailing", "12abc");
    // Well formed, but beyond the 2147483647 a 32-bit int can hold, so GetInt must give the
    // default and not a wrapped number.
    store.SetString("huge", "99999999999999");
    EXPECT_EQ(store.GetString("absent", "none"), "none");
    EXPECT_EQ(store.GetInt("absent", 7), 7);
    EXPECT_EQ(store.GetInt("word", 7), 7);
    EXPECT_EQ(store.GetInt("half", 7), 7);
    // The whole text has to be a number; the leading 12 of "12abc" is not accepted on its own.
    EXPECT_EQ(store.GetInt("trailing", 7), 7);
    EXPECT_EQ(store.GetInt("huge", 7), 7);
    EXPECT_EQ(store.GetFloat("half", 2.0f), 0.5f);
    EXPECT_EQ(store.GetFloat("word", 2.0f), 2.0f);
    store.SetInt("whole", 3);
    EXPECT_EQ(store.GetFloat("whole"), 3.0f);
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAllReachTheFile) {
    PreferenceStore store(file_);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.DeleteKey("a");
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    ASSERT_TRUE(store.Save());
    // A new store reads the file, so this shows the deletion was saved and not just made in
    // memory.
    EXPECT_FALSE(PreferenceStore(file_).HasKey("a"));
    store.DeleteAll();
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(nlohmann::json::parse(ReadFile(file_)), nlohmann::json::object());
}

TEST_F(PreferencesTest, DamagedFileIsLoggedSetAsideAndNeverOverwritten) {
    // In order: cut off mid-string, an array, an empty file, a bare string, a number too large for
    // a double, and nesting 100000 deep. Two of them are valid JSON but not an object, which
    // counts as damage too.
    const std::string damaged[] = {"{\"coins\": \"1", "[1, 2]", "", "\"text\"", "{\"coins\": 6e7777}",
                                   "{\"deep\": " + std::string(100000, '[') + std::string(100000, ']') + "}"};
    for (const auto& content : damaged) {
        SCOPED_TRACE(content);
        // A folder for each case keeps the plain ".corrupt" name free; in a shared one the second
        // case would get a numbered name.
        testing_support::TempFolder dir;
        const fs::path file = dir.Path() / "prefs.json";
        WriteFile(file, content);
        LogCapture capture(LogCapture::Quiet);
        PreferenceStore store(file);
        EXPECT_EQ(store.Count(), 0u);
        EXPECT_TRUE(capture.ContainsFragment(LogType::Error, file.string()));
        EXPECT_EQ(store.SetAsidePath(), file.string() + ".corrupt");
        store.SetInt("coins", 5);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(ReadFile(file.string() + ".corrupt"), content);
        EXPECT_EQ(PreferenceStore(file).GetInt("coins"), 5);
    }
}

TEST_F(PreferencesTest, SecondDamagedFileDoesNotReplaceTheFirst) {
    LogCapture capture(LogCapture::Quiet);
    WriteFile(file_, "first{");
    PreferenceStore first(file_);
    // Building the first store already moved the damaged file aside, so this writes a new file
    // under the original name. No Save is involved.
    WriteFile(file_, "second{");
    PreferenceStore second(file_);
    EXPECT_EQ(ReadFile(file_.string() + ".corrupt"), "first{");
    EXPECT_EQ(ReadFile(file_.string() + ".corrupt.1"), "second{");
}

TEST_F(PreferencesTest, NonStringValuesInFileAreReadAsText) {
    WriteFile(file_, R"({"coins": 12, "sound": true, "name": "Pip"})");
    PreferenceStore store(file_);
    EXPECT_EQ(store.GetInt("coins"), 12);
    EXPECT_EQ(store.GetString("sound"), "true");
    EXPECT_EQ(store.GetString("name"), "Pip");
}

TEST_F(PreferencesTest, SaveCreatesFoldersAndReportsFailureKeepingValues) {
    PreferenceStore nested(dir_.Path() / "a" / "b" / "prefs.json");
    nested.SetInt("x", 1);
    EXPECT_TRUE(nested.Save());

    WriteFile(dir_.Path() / "plain-file", "");
    LogCapture capture(LogCapture::Quiet);
    // No folder can be made below a regular file, so this Save fails even for a user with full
    // permissions.
    PreferenceStore blocked(dir_.Path() / "plain-file" / "prefs.json");  // parent is a file
    blocked.SetInt("x", 2);
    EXPECT_FALSE(blocked.Save());
    EXPECT_TRUE(capture.ContainsFragment(LogType::Error, "not saved"));
    EXPECT_EQ(blocked.GetInt("x"), 2);
}

// Links planted at the file's name or at the old temporary name never steer the save.
TEST_F(PreferencesTest, SavingNeverWritesThroughALink) {
    const fs::path target = dir_.Path() / "system-file";
    WriteFile(target, "keep me");
    fs::create_symlink(target, file_.string() + ".tmp");
    PreferenceStore store(file_);
    store.SetInt("coins", 3);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadFile(target), "keep me");

    // The first save left a regular file here; it has to go before a link can take its name.
    fs::remove(file_);
    fs::create_symlink(target, file_);
    PreferenceStore again(file_);  // reads through the link, but writes its own file
    again.SetInt("coins", 4);
    ASSERT_TRUE(again.Save());
    EXPECT_EQ(ReadFile(target), "keep me");
    // Saving replaced the link itself with a regular file, which is why the target kept its text.
    EXPECT_FALSE(fs::is_symlink(file_));
    EXPECT_EQ(PreferenceStore(file_).GetInt("coins"), 4);
}

TEST_F(PreferencesTest, InvalidUtf8IsRefusedNotStored) {
    LogCapture capture(LogCapture::Quiet);
    PreferenceStore store(file_);
    // The byte 0xFF cannot occur in UTF-8. The refusal happens in the setter, so the later Save
    // has nothing bad to write and succeeds.
    store.SetString("bad", std::string("\xff\xfe", 2));
    EXPECT_FALSE(store.HasKey("bad"));
    EXPECT_EQ(capture.Count(LogType::Error), 1u);
    EXPECT_TRUE(store.Save());
}

TEST_F(PreferencesTest, DamagedFileThatCannotBeMovedIsNotOverwritten) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    const fs::path locked = dir_.Path() / "locked";
    fs::create_directory(locked);
    const fs::path file = locked / "prefs.json";
    WriteFile(file, "{broken");
    // Without write permission on the folder the file can still be read, but no entry in it can be
    // renamed or created, so setting the damaged file aside fails.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    LogCapture capture(LogCapture::Quiet);
    PreferenceStore store(file);
    store.SetInt("x", 1);
    EXPECT_FALSE(store.Save());
    // Access is given back so the temporary folder can be emptied afterwards.
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_EQ(ReadFile(file), "{broken");
}

TEST_F(PreferencesTest, StaticStoreWorksOnTheOpenedFile) {
    Preferences::Open(file_);
    Preferences::SetInt("level", 4);
    Preferences::SetString("pet", "Pip");
    EXPECT_EQ(Preferences::Path(), file_);
    ASSERT_TRUE(Preferences::Save());
    // Opening the same path again reloads from disk, so the two values below come from the saved
    // file.
    Preferences::Open(file_);
    EXPECT_EQ(Preferences::GetInt("level"), 4);
    EXPECT_EQ(Preferences::GetString("pet"), "Pip");
    // The static store outlives the test, so it is closed before the folder holding its file goes
    // away.
    Preferences::Close();
}

// A copy kept up to date from the changes alone writes the same file as the store.
TEST_F(PreferencesTest, CopyFedWithChangesWritesTheSameFileAsTheStore) {
    WriteFile(file_, R"({"kept": "1", "gone": "2", "changed": "3"})");
    PreferenceStore live(file_);
    PreferenceChanges first = live.TakeChanges();
    // The first hand-over carries the full contents; the copy is built from them, so their absence
    // must stop the test here.
    ASSERT_TRUE(first.whole);
    PreferenceStore copy(std::move(*first.whole));

    // The steps build on one another: "new" made in the first is deleted and set again in the
    // second, and must end as "back".
    const std::function<void()> steps[] = {
        [&] {
            live.SetString("changed", "30");
            live.SetInt("new", 4);
            live.DeleteKey("gone");
            live.DeleteKey("never there");
        },
        [&] {
            live.SetString("flip", "a");
            live.DeleteKey("flip");  // set and deleted between two hand-overs
            live.DeleteKey("new");
            live.SetString("new", "back");
        },
        [&] {
            live.SetString("before clear", "x");
            // Order matters within one hand-over: the clear must drop "before clear" and all older
            // keys, yet leave "after clear", which is set later.
            live.DeleteAll();
            live.SetString("after clear", "y");
        },
        [] {},  // nothing changed
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i]();
        PreferenceChanges changes = live.TakeChanges();
        EXPECT_FALSE(changes.whole);
        copy.Apply(std::move(changes));
        ASSERT_TRUE(live.Save());
        // Read before the copy saves, because that save overwrites this very file.
        const std::string expected = ReadFile(file_);
        ASSERT_TRUE(copy.Save());  // the copy writes to the same path
        EXPECT_EQ(ReadFile(file_), expected) << "after step " << i;
    }
    EXPECT_EQ(copy.GetString("after clear"), "y");
    EXPECT_FALSE(copy.HasKey("kept"));
}

// A folder or a FIFO where the file should be: logged, never thrown or waited on, and
// never written over.
TEST_F(PreferencesTest, APathThatCannotBeReadIsLoggedAndTheStoreStartsEmpty) {
    LogCapture capture(LogCapture::Quiet);
    fs::create_directory(file_);
    const fs::path fifo = dir_.Path() / "fifo.json";
    // A FIFO with no writer blocks a plain open for reading, so a store that opened it that way
    // would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const fs::path& path : {file_, fifo}) {
        SCOPED_TRACE(path);
        PreferenceStore store(path);
        EXPECT_FALSE(store.HasKey("anything"));
        // One capture serves both paths, so the path in the expected text keeps the first error
        // from satisfying the second check.
        EXPECT_TRUE(capture.ContainsFragment(LogType::Error, "'" + path.string() + "' cannot be read"));
        store.SetString("coins", "3");
        EXPECT_FALSE(store.Save());
    }
    EXPECT_TRUE(fs::is_directory(file_));
    EXPECT_TRUE(fs::is_fifo(fifo));
}
