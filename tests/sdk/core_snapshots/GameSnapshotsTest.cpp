/*
 * Checks that snapshots of the player's data can be made, listed, loaded and removed, and that a
 * reset or a failed load touches nothing it shouldn't. Each test starts from the same data folder,
 * with 12 coins saved beside a picture, a config file, a cached image and a backup. It then calls
 * GameSnapshotController, which works on the folder and the running store, and looks at both
 * afterwards. Messages and deletions arrive through events and are collected for the checks. Saves
 * must be finished before files are planted or compared, or a late write could change them in
 * between.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/app/Application.h"
#include "engine/io/Files.h"
#include "sdk/core/SavedData.h"
#include "sdk/core/snapshots/GameSnapshotController.h"
#include "tests/sdk/core_config/SdkCoreFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Files;
using Wrenfield::SavedData;
using Wrenfield::SavedDataManager::GameSnapshot;
using Wrenfield::SavedDataManager::GameSnapshotController;
using Message = GameSnapshotController::Message;

class GameSnapshotsTest : public testing_support::SdkCoreTest {
protected:
    // In order of arrival, so back() is the outcome of the latest load or reset.
    std::vector<Message> messages;
    std::vector<std::string> deleted;

    void SetUp() override {
        SdkCoreTest::SetUp();
        // The events are static and outlive the test object; "this" is the key by which TearDown
        // takes the handlers off again.
        GameSnapshotController::MessageEvent.Subscribe(this, [this](const Message& m) { messages.push_back(m); });
        GameSnapshotController::OnSnapshotDeletedEvent.Subscribe(
            this, [this](const GameSnapshot& s) { deleted.push_back(s.name); });
        StartStore();
        SavedData::SetString("coins", "12");
        SavedData::Save();
        SavedData::WaitForPendingSaves();
        ASSERT_TRUE(Files::WriteText(DataPath() / "p.png", "png"));
        ASSERT_TRUE(Files::WriteText(DataPath() / "app_config.json", "{}"));
        ASSERT_TRUE(Files::WriteText(DataPath() / "image_cache" / "x.png", "cached"));
        // Written after the wait, so that no save still under way replaces it. Its text is no
        // saved data; the tests look for this file by name.
        ASSERT_TRUE(Files::WriteText(DataPath() / SavedData::SAVED_DATA_FILE_BACKUP, "backup"));
    }
    void TearDown() override {
        // The handlers capture this fixture: one left subscribed would write into a destroyed
        // object when a later test raises the event.
        GameSnapshotController::MessageEvent.UnsubscribeAll(this);
        GameSnapshotController::OnSnapshotDeletedEvent.UnsubscribeAll(this);
        GameSnapshotController::ResetForTests();
        SdkCoreTest::TearDown();
    }

    fs::path Snap(const std::string& name) const { return DataPath() / "game_snapshots" / name; }
    // The player's own pairs in the saved-data file; every start of the store adds to the
    // session counters, so those are left out.
    std::map<std::string, std::string, std::less<>> PlayerPairs() const {
        // A missing or unreadable file gives an empty map instead of a failure, so a test that
        // compares two results must first make sure that one of them holds something.
        const auto text = Files::ReadText(DataPath() / SavedData::SAVED_DATA_FILE).value_or("");
        auto pairs = SavedData::ParseFileText(text).value_or(Wrenfield::SavedDataParserPairs{}).ToDictionary();
        for (const char* key : {"session_num", "total_play_time", "last_launch_version_code"}) pairs.erase(key);
        return pairs;
    }
    // Paths are relative to the snapshot and use forward slashes. The order is the one WalkFiles
    // gives, and the expected lists rely on it; a failed walk gives an empty list.
    std::vector<std::string> SnapFiles(const std::string& name) const {
        std::vector<std::string> names;
        for (const fs::path& file : Files::WalkFiles(Snap(name)).value_or(std::vector<fs::path>{})) {
            names.push_back(file.lexically_relative(Snap(name)).generic_string());
        }
        return names;
    }
};

TEST_F(GameSnapshotsTest, SnapshotHoldsTheSavedDataAndPicturesButNoCachesOrConfig) {
    GameSnapshotController::CreateSnapshotLocal("s1");
    EXPECT_EQ(SnapFiles("s1"), (std::vector<std::string>{"p.png", "saved_data.json", "saved_data_backup.json"}));
    // SnapFiles lists files only, so a folder left behind empty has to be looked for separately.
    EXPECT_FALSE(Files::FolderExists(Snap("s1") / "image_cache"));  // emptied folders go

    // With the picture gone, a second snapshot of the same name shows whether the old folder is
    // replaced or merely written over: in that case p.png would still be listed.
    ASSERT_TRUE(Files::DeleteFile(DataPath() / "p.png"));
    // Its date is the game clock's, not the machine's: a replay lists the same.
    const engine::DateTime made(2026, 12, 20, 9, 0, 1, engine::DateTimeKind::Utc);
    engine::Clock::SetNow(made);
    GameSnapshotController::CreateSnapshotLocal("s1");  // replaces the old one
    EXPECT_EQ(SnapFiles("s1"), (std::vector<std::string>{"saved_data.json", "saved_data_backup.json"}));

    const auto list = GameSnapshotController::GetLocalSnapshots();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "s1");
    EXPECT_EQ(list[0].path, Snap("s1").string());
    EXPECT_EQ(list[0].creation_date.ToUniversalTime(), made);
    EXPECT_TRUE(messages.empty());  // local creation raises nothing
}

TEST_F(GameSnapshotsTest, LoadBringsBackThePairsAndResetKeepsCaches) {
    GameSnapshotController::CreateSnapshotLocal("s1");
    // One pair is changed and one is new since the snapshot: the load must undo the first and drop
    // the second, so it replaces the pairs and doesn't merge them.
    SavedData::SetString("coins", "99");
    SavedData::SetString("later", "x");
    SavedData::Save();
    SavedData::WaitForPendingSaves();

    GameSnapshotController::LoadLocal(*GameSnapshotController::GetLocalSnapshot("s1"));
    EXPECT_EQ(SavedData::GetString("coins"), "12");
    EXPECT_FALSE(SavedData::TryGetString("later"));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, "Loaded 's1'");
    EXPECT_EQ(messages.back().type, Message::Type::Success);
    // Neither file is part of a snapshot, so a load has nothing to put in their place and must
    // leave them alone.
    EXPECT_EQ(Files::ReadText(DataPath() / "image_cache" / "x.png"), "cached");
    EXPECT_EQ(Files::ReadText(DataPath() / "app_config.json"), "{}");
    EXPECT_EQ(GameSnapshotController::GetLocalSnapshots().size(), 1u);  // no staging folder left

    // The reset deletes what the game writes there, and nothing another program put beside it.
    GameSnapshotController::AddGameFiles({"p.png"});
    // p.png was just registered through AddGameFiles and goes with the reset. These two were not,
    // and stay, even the one in a folder of its own.
    ASSERT_TRUE(Files::WriteText(DataPath() / "notes.txt", "someone's"));
    ASSERT_TRUE(Files::WriteText(DataPath() / "theirs" / "keep.bin", "someone's"));
    GameSnapshotController::ResetSavedData();
    EXPECT_FALSE(SavedData::TryGetString("coins"));
    EXPECT_FALSE(Files::FileExists(DataPath() / "p.png"));
    EXPECT_EQ(Files::ReadText(DataPath() / "image_cache" / "x.png"), "cached");
    EXPECT_EQ(Files::ReadText(DataPath() / "notes.txt"), "someone's");
    EXPECT_EQ(Files::ReadText(DataPath() / "theirs" / "keep.bin"), "someone's");
    EXPECT_EQ(messages.back().text, "Saved data resetted");
}

// The running game holds an flock on its lock file; snapshots, a load and a reset must
// leave that very file in place, or a second game could start on the same folder.
TEST_F(GameSnapshotsTest, TheRunningGamesLockFileStaysThroughSnapshotsLoadsAndResets) {
    const fs::path lockFile = DataPath() / engine::Application::LOCK_FILE_NAME;
    // A flock belongs to the open file, not to the process, so a second open() in this same test
    // meets the lock as another game would. Closing this descriptor would release it, hence the
    // close at the very end.
    const int held = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    // Opens the file by its path. If it had been deleted, the open fails, as O_CREAT is left out;
    // if it had been replaced, the path leads to a new file that nobody has locked and flock
    // succeeds. Either way the answer is false.
    const auto stillLocked = [&] {
        const int other = ::open(lockFile.c_str(), O_RDWR | O_CLOEXEC);
        if (other < 0) return false;
        // EWOULDBLOCK tells a held lock from other errors. The result is stored before the close,
        // which may change errno and also releases the lock if this call did get it.
        const bool locked = ::flock(other, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        ::close(other);
        return locked;
    };

    GameSnapshotController::CreateSnapshotLocal("s1");
    EXPECT_FALSE(fs::exists(Snap("s1") / engine::Application::LOCK_FILE_NAME));
    // A snapshot made before the lock file was left out still holds one.
    ASSERT_TRUE(Files::WriteText(Snap("s1") / engine::Application::LOCK_FILE_NAME, "1\n"));
    // The snapshot's own lock file must be skipped here: put in place of the running game's, it
    // would carry no lock.
    GameSnapshotController::LoadLocal(*GameSnapshotController::GetLocalSnapshot("s1"));
    EXPECT_EQ(messages.back().text, "Loaded 's1'");
    EXPECT_TRUE(stillLocked());
    GameSnapshotController::ResetSavedData();
    EXPECT_TRUE(stillLocked());
    ::close(held);
}

TEST_F(GameSnapshotsTest, BadSnapshotsLeaveThePlayersDataWhole) {
    SavedData::WaitForPendingSaves();
    const auto before = PlayerPairs();
    // Guards the comparisons below: if the file couldn't be read, both maps would be empty and
    // equal.
    ASSERT_EQ(before.at("coins"), "12");
    GameSnapshotController::CreateSnapshotLocal("s1");
    // A copy, because it is used again once the folder it describes is gone.
    const GameSnapshot s1 = *GameSnapshotController::GetLocalSnapshot("s1");

    // Truncated saved data in the snapshot.
    ASSERT_TRUE(Files::WriteText(Snap("s1") / SavedData::SAVED_DATA_FILE, "{\"pairs\": {\"co"));
    // The saved data breaks off in the middle of a key. The load has to find that out before it
    // gives up the current pairs, in memory and on disk.
    GameSnapshotController::LoadLocal(s1);
    EXPECT_EQ(messages.back().type, Message::Type::Error);
    EXPECT_EQ(SavedData::GetString("coins"), "12");
    SavedData::WaitForPendingSaves();
    EXPECT_EQ(PlayerPairs(), before);

    // A snapshot whose folder was removed.
    ASSERT_TRUE(Files::DeleteFolder(Snap("s1"), DataPath()));
    GameSnapshotController::LoadLocal(s1);
    EXPECT_EQ(messages.back().text, "Failed loading 's1' snapshot. Path doesn't exist.");
    // A folder that is gone counts as a warning, damaged contents as an error.
    EXPECT_EQ(messages.back().type, Message::Type::Warning);
    EXPECT_TRUE(log.ContainsFragment(engine::LogType::Warning, "Failed loading 's1' snapshot. Path doesn't exist."));
    SavedData::WaitForPendingSaves();
    EXPECT_EQ(PlayerPairs(), before);
}

TEST_F(GameSnapshotsTest, NamesThatLeaveTheSnapshotsFolderAreRefused) {
    GameSnapshotController::CreateSnapshotLocal("keep");
    // Joined to the snapshots folder, "" and "." mean that folder itself, ".." the data folder and
    // "../.." the one above; "/tmp" is absolute and replaces the whole path. The other two would
    // reach into a subfolder, with either kind of slash.
    for (const char* name : {"", ".", "..", "../..", "a/b", "a\\b", "/tmp"}) {
        SCOPED_TRACE(name);
        GameSnapshotController::CreateSnapshotLocal(name);
        // Built by hand with a path that fits the name, so the removal must be refused because of
        // where it leads, not because the two disagree.
        GameSnapshotController::RemoveSnapshotLocal({Wrenfield::SavedDataManager::SnapshotStorageType::Local, {}, name,
                                                     (DataPath() / "game_snapshots" / name).string()});
        GameSnapshotController::LoadLocal({Wrenfield::SavedDataManager::SnapshotStorageType::Local, {}, name, ""});
        EXPECT_FALSE(GameSnapshotController::GetLocalSnapshot(name));
    }
    EXPECT_TRUE(deleted.empty());
    // "keep" would be gone if "" or "." had been removed, the saved data and the picture if ".."
    // had.
    EXPECT_TRUE(Files::FolderExists(Snap("keep")));
    EXPECT_EQ(SavedData::GetString("coins"), "12");
    EXPECT_TRUE(Files::FileExists(DataPath() / SavedData::SAVED_DATA_FILE));
    EXPECT_TRUE(Files::FileExists(DataPath() / "p.png"));

    // The counter-check: an ordinary name is still removed, and raises the deletion event once.
    GameSnapshotController::RemoveSnapshotLocal(*GameSnapshotController::GetLocalSnapshot("keep"));
    EXPECT_EQ(deleted, std::vector<std::string>{"keep"});
    EXPECT_FALSE(Files::FolderExists(Snap("keep")));
}

}  // namespace
