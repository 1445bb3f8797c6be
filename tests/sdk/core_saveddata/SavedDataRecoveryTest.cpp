// Starting on a file set that is partly lost or damaged: the player comes back from
// whichever file still holds it, and no damaged file is ever written over.
#include "tests/sdk/core_saveddata/SavedDataFixture.h"

namespace saveddata_test {
namespace {

using engine::Files;
using engine::LogType;
using engine::Preferences;
using Wrenfield::SavedData;

class SavedDataRecoveryTest : public SavedDataTest {
protected:
    // Three sessions, the last one's main file and a backup holding the one before.
    void PlayThreeSessions() {
        Start();
        player_ = SavedData::player_id();
        Restart();
        Restart();
        SavedData::SetString("coins", "30");
        SavedData::Save();
        SavedData::WaitForPendingSaves();
        ASSERT_EQ(SavedData::session_num(), 3);
        ASSERT_EQ(PairsIn(File(SavedData::SAVED_DATA_FILE_BACKUP)).at("session_num"), "3");
    }

    // As on a new machine: the preferences (and with them the mirror) are gone.
    void RestartWithoutPreferences() {
        SavedData::WaitForPendingSaves();
        Preferences::Close();
        Files::DeleteFile(PrefsFile());
        Restart(false);
    }

    void Truncate(const char* name, std::size_t bytes) {
        const std::string text = Read(File(name));
        ASSERT_TRUE(Files::WriteText(File(name), text.substr(0, bytes)));
    }

    std::string player_;
};

TEST_F(SavedDataRecoveryTest, ThePlayerComesBackFromWhateverFileStillHoldsIt) {
    struct Case {
        const char* name;
        const char* mainText;  // nullptr: the main file is deleted
    };
    for (const Case& c : {Case{"main deleted", nullptr}, Case{"main without pairs", R"({"foo": 1})"},
                          Case{"main an empty object", "{}"}}) {
        SCOPED_TRACE(c.name);
        for (const char* name : {SavedData::SAVED_DATA_FILE, SavedData::SAVED_DATA_FILE_TEMP,
                                 SavedData::SAVED_DATA_FILE_BACKUP, "saved_data.json.corrupt"}) {
            Files::DeleteFile(File(name));
        }
        Preferences::DeleteAll();
        SavedData::ResetForTests();
        PlayThreeSessions();
        Files::DeleteFile(MainFile());
        if (c.mainText) ASSERT_TRUE(Files::WriteText(MainFile(), c.mainText));
        log_.Clear();

        RestartWithoutPreferences();
        EXPECT_FALSE(SavedData::first_run());
        EXPECT_EQ(SavedData::player_id(), player_);
        EXPECT_EQ(SavedData::session_num(), 4);
        EXPECT_FALSE(log_.ContainsFragment(LogType::Log, "creating new"));
        // The good backup is still there, and the new main file holds the player.
        EXPECT_EQ(PairsIn(File(SavedData::SAVED_DATA_FILE_BACKUP)).at("session_num"), "3");
        EXPECT_EQ(PairsIn(MainFile()).at("player_id"), player_);
        if (c.mainText) {
            EXPECT_EQ(Read(File("saved_data.json.corrupt")), c.mainText);
            EXPECT_TRUE(log_.ContainsFragment(LogType::Warning, "kept as '" + File("saved_data.json.corrupt").string()));
        }
    }
}

TEST_F(SavedDataRecoveryTest, WhenNothingReadsANewPlayerStartsAndTheDamagedFilesAreKept) {
    PlayThreeSessions();
    Truncate(SavedData::SAVED_DATA_FILE, 150);
    Truncate(SavedData::SAVED_DATA_FILE_BACKUP, 150);
    const std::string main = Read(MainFile());
    const std::string backup = Read(File(SavedData::SAVED_DATA_FILE_BACKUP));

    RestartWithoutPreferences();
    EXPECT_TRUE(SavedData::first_run());
    EXPECT_NE(SavedData::player_id(), player_);
    EXPECT_EQ(Read(File("saved_data.json.corrupt")), main);
    EXPECT_EQ(Read(File("saved_data_backup.json.corrupt")), backup);

    // Saves of the new player leave them alone; a second damaged start adds ".corrupt.1".
    SavedData::Save();
    SavedData::Save();
    SavedData::WaitForPendingSaves();
    ASSERT_TRUE(Files::WriteText(MainFile(), "garbage"));
    Files::DeleteFile(File(SavedData::SAVED_DATA_FILE_TEMP));
    Files::DeleteFile(File(SavedData::SAVED_DATA_FILE_BACKUP));
    RestartWithoutPreferences();
    EXPECT_EQ(Read(File("saved_data.json.corrupt")), main);
    EXPECT_EQ(Read(File("saved_data.json.corrupt.1")), "garbage");
}

TEST_F(SavedDataRecoveryTest, ADamagedMainRecoveredWithThePreferencesIsNotRotatedAway) {
    PlayThreeSessions();
    Truncate(SavedData::SAVED_DATA_FILE, 150);
    const std::string damaged = Read(MainFile());

    Restart();
    EXPECT_EQ(SavedData::player_id(), player_);
    EXPECT_EQ(SavedData::session_num(), 4);
    // Two more saves of this run: the damaged file is neither the backup nor lost.
    SavedData::SetString("coins", "31");
    SavedData::Save();
    SavedData::WaitForPendingSaves();
    EXPECT_EQ(Read(File("saved_data.json.corrupt")), damaged);
    EXPECT_EQ(PairsIn(File(SavedData::SAVED_DATA_FILE_BACKUP)).at("session_num"), "4");
}

// A copy whose list of pairs is empty is damage when another copy holds pairs: it is kept
// aside and the player loads from the copy that holds them.
TEST_F(SavedDataRecoveryTest, AnEmptyListOfPairsBesideAGoodCopyIsDamage) {
    for (const char* emptied : {SavedData::SAVED_DATA_FILE, SavedData::SAVED_DATA_FILE_TEMP}) {
        SCOPED_TRACE(emptied);
        for (const char* name : {SavedData::SAVED_DATA_FILE, SavedData::SAVED_DATA_FILE_TEMP,
                                 SavedData::SAVED_DATA_FILE_BACKUP, "saved_data.json.corrupt",
                                 "saved_data_temp.json.corrupt"}) {
            Files::DeleteFile(File(name));
        }
        Preferences::DeleteAll();
        SavedData::ResetForTests();
        PlayThreeSessions();
        ASSERT_TRUE(Files::WriteText(File(emptied), R"({"pairs":[]})"));
        const std::string good = Read(File(SavedData::SAVED_DATA_FILE_BACKUP));
        log_.Clear();

        RestartWithoutPreferences();
        EXPECT_FALSE(log_.ContainsFragment(LogType::Log, "creating new"));
        EXPECT_EQ(SavedData::player_id(), player_);
        EXPECT_FALSE(SavedData::first_run());
        EXPECT_EQ(Read(dir_.Path() / (std::string(emptied) + ".corrupt")), R"({"pairs":[]})");
        EXPECT_EQ(PairsIn(MainFile()).at("player_id"), player_);
        EXPECT_EQ(PairsIn(File(SavedData::SAVED_DATA_FILE_BACKUP)).at("player_id"), player_);
    }
}

// After a kill between writing the temporary file and putting it in place, the temporary
// file is the newest save; whichever copy is newest loads, the main first among equals.
TEST_F(SavedDataRecoveryTest, TheNewestCopyThatHoldsPairsLoads) {
    using Clock = std::filesystem::file_time_type::clock;
    const auto now = Clock::now();
    struct Case {
        const char* name;
        int tempAge, mainAge, backupAge;  // seconds before now
        const char* loaded;
    };
    for (const Case& c : {Case{"temporary newest", 1, 5, 9, "temp"}, Case{"all of one age", 5, 5, 5, "main"},
                          Case{"backup newest", 5, 5, 1, "backup"}, Case{"main newest", 5, 1, 9, "main"}}) {
        SCOPED_TRACE(c.name);
        SavedData::ResetForTests();
        Preferences::DeleteAll();
        const auto write = [&](const char* file, const char* coins, int age) {
            std::string text;
            SavedData::GenerateJSON({{"player_id", "001AAAAAAAAAAAAA"}, {"session_num", "3"}, {"coins", coins}}, text);
            ASSERT_TRUE(Files::WriteText(File(file), text));
            std::filesystem::last_write_time(File(file), now - std::chrono::seconds(age));
        };
        write(SavedData::SAVED_DATA_FILE, "main", c.mainAge);
        write(SavedData::SAVED_DATA_FILE_TEMP, "temp", c.tempAge);
        write(SavedData::SAVED_DATA_FILE_BACKUP, "backup", c.backupAge);
        Start();
        EXPECT_EQ(SavedData::GetString("coins"), c.loaded);
        EXPECT_EQ(PairsIn(MainFile()).at("coins"), c.loaded);
    }

    // A folder copied by hand gives the files the times of the copy: the saves' own
    // session and play time still tell the newer one.
    SavedData::ResetForTests();
    Preferences::DeleteAll();
    const auto save = [&](const char* file, const char* session, const char* playTime, int age) {
        std::string text;
        SavedData::GenerateJSON({{"player_id", "001AAAAAAAAAAAAA"}, {"session_num", session},
                                 {"total_play_time", playTime}, {"first_launch_timestamp", "1"},
                                 {"first_launch_version_code", "1"}, {"coins", file}},
                                text);
        ASSERT_TRUE(Files::WriteText(File(file), text));
        std::filesystem::last_write_time(File(file), now - std::chrono::seconds(age));
    };
    save(SavedData::SAVED_DATA_FILE, "4", "100", 9);
    save(SavedData::SAVED_DATA_FILE_BACKUP, "4", "90", 1);
    Start();
    EXPECT_EQ(SavedData::GetString("coins"), SavedData::SAVED_DATA_FILE);
}

TEST_F(SavedDataRecoveryTest, UnfinishedWritesOfAKilledSaveAreRemovedAtTheNextStart) {
    PlayThreeSessions();
    for (const char* stray : {".saved_data_backup.json.tmp-4242-0", ".saved_data_temp.json.tmp-4242-7"}) {
        ASSERT_TRUE(Files::WriteText(File(stray), "half a save"));
    }
    ASSERT_TRUE(Files::WriteText(File(".other.tmp-1-1"), "not ours"));
    Restart();
    EXPECT_EQ(SavedData::player_id(), player_);
    const auto left = Files::ListFiles(dir_.Path(), ".saved_data*");
    ASSERT_TRUE(left);
    EXPECT_TRUE(left->empty()) << left->front();
    EXPECT_TRUE(Files::FileExists(File(".other.tmp-1-1")));
}

TEST_F(SavedDataRecoveryTest, AFreshInstallStaysQuiet) {
    Start();
    EXPECT_TRUE(SavedData::first_run());
    EXPECT_TRUE(log_.ContainsFragment(LogType::Log, "SavedData doesn't exist, creating new."));
    EXPECT_FALSE(log_.ContainsFragment(LogType::Warning, "kept as"));
    EXPECT_FALSE(log_.ContainsFragment(LogType::Error, "SavedData"));
}

}  // namespace
}  // namespace saveddata_test
