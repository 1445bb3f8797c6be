/*
 * Checks the saved data file from its text up to whole runs of the game. The first tests build and
 * parse text in memory; the fixture tests then save to a real folder, where the temporary file,
 * the main file and the backup take turns, and a mirror in the preferences stands behind them.
 * Saves run through a queue, so a test waits for pending saves before it looks at the disk. Damage
 * is done to the files between runs, and Restart then shows which source the store falls back on
 * and what it reports.
 */
#include <functional>
#include <nlohmann/json.hpp>

#include "tests/sdk/core_saveddata/SavedDataFixture.h"
#include "tests/support/FileSizeLimit.h"

namespace saveddata_test {
namespace {

using engine::Files;
using engine::LogType;
using engine::Preferences;
using Wrenfield::MobileAnalyticsSink;
using Wrenfield::SavedData;

TEST(SavedDataFileText, EmptyStoreIsHeadTailAndFill) {
    std::string text;
    SavedData::GenerateJSON({}, text);
    EXPECT_EQ(text, "{\n\t\"pairs\":[\n\t]\n}");
    SavedData::AddPadding(text);
    ASSERT_EQ(text.size(), 100000u);
    // The bare text is 17 characters, so the line break sits at index 17 and the spaces run from
    // 18 up to the full 100000.
    EXPECT_EQ(text.substr(0, 20), "{\n\t\"pairs\":[\n\t]\n}\n  ");
    EXPECT_EQ(text.find_first_not_of(' ', 18), std::string::npos);
    // The fill stands after the closing brace, so the reader has to accept trailing blanks.
    EXPECT_TRUE(SavedData::ParseFileText(text).has_value());
}

TEST(SavedDataFileText, EntriesAreWrittenInTheFileLayout) {
    std::string text;
    SavedData::GenerateJSON({{"a", "1"}, {"b", "x\"y"}}, text);
    EXPECT_EQ(text,
              "{\n\t\"pairs\":["
              "\n\t\t{\n\t\t\t\"k\":\"a\",\n\t\t\t\"v\":\"1\"\n\t\t},"
              "\n\t\t{\n\t\t\t\"k\":\"b\",\n\t\t\t\"v\":\"x\\\"y\"\n\t\t}"
              "\n\t]\n}");
}

TEST(SavedDataFileText, LongTextGetsNoFillAndNonAsciiCountsAsCharacters) {
    std::string longText;
    // The value alone is 100000 characters, so with the layout around it the text is past the fill
    // length and must come back unchanged, without even the extra line break.
    SavedData::GenerateJSON({{"big", std::string(100000, 'x')}}, longText);
    std::string filled = longText;
    SavedData::AddPadding(filled);
    EXPECT_EQ(filled, longText);

    // "ü" is two bytes but one character; the bird is four bytes and two characters.
    std::string text;
    SavedData::GenerateJSON({{"k", "\xC3\xBC\xF0\x9F\x90\xA3"}}, text);
    SavedData::AddPadding(text);
    // The fill counts characters while size() counts bytes: one extra byte for the first letter
    // and two for the bird give 100003.
    EXPECT_EQ(text.size(), 100000u + 1 + 2);
}

// The reader takes the writer's own layout directly and any other JSON the general way;
// both must give the same pairs, and both must refuse the same broken texts.
TEST(SavedDataFileReader, TheWritersLayoutAndOtherJsonReadTheSame) {
    // The values are picked for their escapes. The raw strings keep their backslashes, so the path
    // ends in one, which would swallow the closing quote if it were written unescaped.
    const SavedData::Dictionary pairs = {
        {"plain", "value"},       {"quotes", "say \"hi\""},          {"backslash", R"(C:\dir\)"},
        {"json", R"({\"a\":[1,2]})"}, {"controls", "a\nb\tc\rd\x01\x1f"}, {"slash", "a/b"},
        {"unicode", "\xC3\xA9\xF0\x9F\x90\xA3"}, {"empty", ""},
    };
    std::string layout;
    SavedData::GenerateJSON(pairs, layout);
    SavedData::AddPadding(layout);
    nlohmann::json compact;
    compact["pairs"] = nlohmann::json::array();
    for (const auto& [k, v] : pairs) compact["pairs"].push_back({{"k", k}, {"v", v}});
    const std::string other = compact.dump(2);  // escapes control characters as \u00XX
    for (const std::string& text : {layout, other}) {
        const auto record = SavedData::ParseFileText(text);
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->ToDictionary(), pairs);
    }

    // This text goes beyond the plain pairs: unknown members are skipped, 3 and true become their
    // text, a missing key becomes the empty key, and null becomes an empty value.
    const auto odd = SavedData::ParseFileText(
        R"({"other":[1,{"x":2}],"pairs":[{"k":"a","v":3,"extra":{"y":[1]}},{"v":true},{"k":"n","v":null}]})");
    ASSERT_TRUE(odd.has_value());
    EXPECT_EQ(odd->ToDictionary(), (SavedData::Dictionary{{"a", "3"}, {"", "true"}, {"n", ""}}));
    // A list that is left out or null is no error: the record comes back without pairs, while a
    // list of the wrong type, such as 5 in the next test, is refused.
    for (const char* absent : {"{}", R"({"pairs":null})"}) {
        const auto record = SavedData::ParseFileText(absent);
        ASSERT_TRUE(record.has_value()) << absent;
        EXPECT_FALSE(record->pairs.has_value()) << absent;
    }
}

TEST(SavedDataFileReader, BrokenTextsAreRefusedWithAMessage) {
    std::string layout;
    SavedData::GenerateJSON({{"k", "v"}}, layout);
    // The first five are empty or have the wrong shape. The others start from the writer's layout:
    // cut before its closing bracket, followed by a stray character, holding a raw control
    // character, and holding a byte that is not valid UTF-8. Blanks may follow the closing brace,
    // but an x may not.
    const std::vector<std::string> broken = {
        "",
        "[]",
        R"({"pairs":5})",
        R"({"pairs":[1]})",
        R"({"pairs":[{"k":{"a":1}}]})",
        layout.substr(0, layout.size() - 3),
        layout + "x",
        "{\n\t\"pairs\":[\n\t\t{\n\t\t\t\"k\":\"a\x01\",\n\t\t\t\"v\":\"\"\n\t\t}\n\t]\n}",
        "{\n\t\"pairs\":[\n\t\t{\n\t\t\t\"k\":\"a\xFF\",\n\t\t\t\"v\":\"\"\n\t\t}\n\t]\n}",
    };
    for (const std::string& text : broken) {
        std::string error;
        EXPECT_FALSE(SavedData::ParseFileText(text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST_F(SavedDataTest, FirstSaveKeepsTheTemporaryFileTheNextKeepsABackup) {
    Start();
    // Start has already made the first save. With no older main file there is nothing to turn into
    // a backup, and the temporary file stays beside the main one.
    EXPECT_TRUE(Files::FileExists(MainFile()));
    EXPECT_TRUE(Files::FileExists(File(SavedData::SAVED_DATA_FILE_TEMP)));
    EXPECT_FALSE(Files::FileExists(File(SavedData::SAVED_DATA_FILE_BACKUP)));

    SavedData::SetString("coins", "5");
    SavedData::Save();
    SavedData::WaitForPendingSaves();
    EXPECT_TRUE(Files::FileExists(MainFile()));
    EXPECT_FALSE(Files::FileExists(File(SavedData::SAVED_DATA_FILE_TEMP)));
    EXPECT_TRUE(Files::FileExists(File(SavedData::SAVED_DATA_FILE_BACKUP)));
    // The backup is the main file as it was before this save, so it does not know the new key yet.
    EXPECT_EQ(PairsIn(File(SavedData::SAVED_DATA_FILE_BACKUP)).count("coins"), 0u);
    EXPECT_EQ(PairsIn(MainFile()).at("coins"), "5");
}

TEST_F(SavedDataTest, TwoSavesInOneFrameRunInOrderWithTheirOwnPairs) {
    Start();
    SavedData::SetString("coins", "1");
    SavedData::Save();
    SavedData::SetString("coins", "2");
    SavedData::Save();
    SavedData::WaitForPendingSaves();
    // Three saves: the one made by Start and the two queued here. Each wrote the pairs as they
    // were when it was queued, so the backup holds 1 rather than a second copy of 2.
    EXPECT_EQ(SavedData::CompletedSaveCount(), 3u);
    EXPECT_EQ(PairsIn(MainFile()).at("coins"), "2");
    EXPECT_EQ(PairsIn(File(SavedData::SAVED_DATA_FILE_BACKUP)).at("coins"), "1");
}

// The store outlives an engine run (tests, an engine reset): quitting a later run must
// still wait for the saves queued in it, or the last one is lost with the process.
TEST_F(SavedDataTest, QuittingALaterEngineRunWaitsForItsSaves) {
    Start();
    // Starts another engine run without resetting the store, which keeps what Start loaded.
    Reset(FRAME);
    SavedData::SetString("coins", "9");
    ASSERT_TRUE(SavedData::Save());
    // Nothing waits for the queue before this call, so the count of zero below has to come from
    // Quit itself.
    engine::Engine::Instance().Quit();
    EXPECT_EQ(SavedData::PendingSaveCount(), 0u);
    EXPECT_EQ(PairsIn(MainFile()).at("coins"), "9");
}

TEST_F(SavedDataTest, AFailedWriteLeavesTheMainFileAndTheQueueMovesOn) {
    Start();
    SavedData::SetString("coins", "1");
    SavedData::Save();
    SavedData::WaitForPendingSaves();
    // A file size limit stands in for a full disk: the temporary file cannot be written.
    {
        // Even the smallest saved file is filled to 100000 characters, so a limit of 1000 stops
        // the write partway. The block ends the limit before the next save.
        testing_support::FileSizeLimit limit(1000);
        SavedData::SetString("coins", "2");
        SavedData::Save();
        SavedData::WaitForPendingSaves();
    }
    EXPECT_EQ(PairsIn(MainFile()).at("coins"), "1");
    EXPECT_TRUE(log_.ContainsFragment(LogType::Error, "SavedData: save failed"));

    // The value is not set again: the failed save left 2 in memory, and this save brings it to the
    // disk.
    SavedData::Save();
    SavedData::WaitForPendingSaves();
    EXPECT_EQ(PairsIn(MainFile()).at("coins"), "2");
}

// Something that is no file at one of the three names (left by a crash, a tool, a hand)
// is moved aside once, and this save and every later one go on.
TEST_F(SavedDataTest, ABlockerAtAFileOfTheSetIsMovedAsideAndSavingGoesOn) {
    // The link case points here. The text is compared after each case, because a save that
    // followed the link would overwrite it.
    const std::filesystem::path outside = dir_.Path() / "outside.txt";
    struct Case {
        const char* name;
        const char* file;
        std::function<void(const std::filesystem::path&)> plant;
    };
    const std::vector<Case> cases = {
        {"a folder at the temporary file", SavedData::SAVED_DATA_FILE_TEMP,
         [](const auto& p) { std::filesystem::create_directories(p / "inside"); }},
        {"a folder at the backup", SavedData::SAVED_DATA_FILE_BACKUP,
         [](const auto& p) { std::filesystem::create_directories(p); }},
        {"a dangling link at the temporary file", SavedData::SAVED_DATA_FILE_TEMP,
         [&](const auto& p) { std::filesystem::create_symlink(dir_.Path() / "gone" / "x", p); }},
        {"a link to another file at the backup", SavedData::SAVED_DATA_FILE_BACKUP,
         [&](const auto& p) { std::filesystem::create_symlink(outside, p); }},
    };
    // Takes away what the case before left at a name: a folder inside the test's own, or a
    // file or link itself.
    const auto clear = [&](const std::filesystem::path& p) {
        std::error_code ec;
        // symlink_status looks at the link itself, so a link to a folder is removed as a link and
        // its target is left alone.
        if (std::filesystem::is_directory(std::filesystem::symlink_status(p, ec))) {
            // A failed ASSERT returns from this lambda only; the test itself goes on.
            ASSERT_TRUE(Files::DeleteFolder(p, dir_.Path()));
        } else {
            std::filesystem::remove(p, ec);
        }
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Files::WriteText(outside, "not saved data"));
        clear(File(c.file));
        // The moved blocker has to go too, or the check for it below would pass on what an earlier
        // case left.
        clear(File(c.file).string() + ".corrupt");
        c.plant(File(c.file));
        log_.Clear();
        // Two saves for each case: the first meets the blocker and the second must find the way
        // free, which is why one warning is expected and not two.
        for (const char* coins : {"1", "2"}) {
            SavedData::SetString("coins", coins);
            SavedData::Save();
            SavedData::WaitForPendingSaves();
            EXPECT_EQ(PairsIn(MainFile()).at("coins"), coins);
        }
        EXPECT_FALSE(log_.ContainsFragment(LogType::Error, "save failed"));
        EXPECT_EQ(log_.Count(LogType::Warning), 1u);
        EXPECT_TRUE(log_.ContainsFragment(LogType::Warning, "in the way of saving"));
        // The moved link may be dangling, and a plain exists() would follow it and answer false.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(File(c.file).string() + ".corrupt")));
        EXPECT_EQ(Read(outside), "not saved data");
        // The dangling link names a path inside this folder, so its absence shows that nothing was
        // written through the link.
        EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "gone"));
    }
}

TEST_F(SavedDataTest, ACorruptMainFileIsReadFromTheBackupAndReportedOnce) {
    Start();
    SavedData::SetString("coins", "5");
    SavedData::Save();
    SavedData::SetString("coins", "7");
    SavedData::Save();
    SavedData::WaitForPendingSaves();
    // At this point the main file holds 7 and the backup 5. Only the main file is damaged, so 5
    // after the restart can only come from the copy one save older.
    ASSERT_TRUE(Files::WriteText(MainFile(), "{\n\t\"pairs\":[ garbage"));

    Restart();
    EXPECT_EQ(SavedData::GetString("coins"), "5");
    EXPECT_EQ(SavedData::Pairs().at("coins"), "5");
    EXPECT_FALSE(SavedData::first_run());
    EXPECT_EQ(SavedData::error_counter(), 1);
    EXPECT_TRUE(log_.ContainsFragment(LogType::Error, "SavedData::GetSavedData: Failed To read "));

    const auto requests = server_.WaitForRequests(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/v3/insert/temp_event");
    // The target is the query as sent, while params holds the decoded values. The rfind from
    // position 0 below is a test for how the text begins.
    EXPECT_NE(requests[0].target.find("param1=saved_data_error_v2"), std::string::npos);
    EXPECT_EQ(requests[0].params.find("title")->second, "test");
    EXPECT_EQ(requests[0].params.find("bundle_id")->second, engine::Application::Identifier());
    EXPECT_EQ(requests[0].params.find("param2")->second, "error_message");
    EXPECT_EQ(requests[0].params.find("event_data")->second.rfind("SavedData::GetSavedData: Failed To read ", 0), 0u);
}

TEST_F(SavedDataTest, ErrorReportsAreEncodedAndLimitedToFiveARun) {
    // The store is not started here: a report needs only the reset from SetUp, which also puts the
    // counter at zero.
    for (int i = 0; i < 7; ++i) SavedData::SendError("bad & \"odd\" = 100%");
    EXPECT_EQ(SavedData::error_counter(), 5);
    const auto requests = server_.WaitForRequests(5);
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0].params.find("event_data")->second, "bad & \"odd\" = 100%");
    // The percent sign itself must be sent as %25, or the server would decode the text to
    // something else.
    EXPECT_NE(requests[0].target.find("event_data=bad%20%26%20%22odd%22%20%3D%20100%25"), std::string::npos);
}

TEST_F(SavedDataTest, LostFileWithAMirrorIsARecoveredPlayer) {
    struct Case {
        const char* name;
        bool leaveCorruptMain;
        const char* cause;
    };
    for (const Case& c : {Case{"deleted", false, "file_does_not_exist"}, Case{"corrupt", true, "file_parse_failed"}}) {
        SCOPED_TRACE(c.name);
        // SetUp cleans only once for the whole test, so each case clears the store, the
        // preferences, the events and all three files to begin as a fresh install.
        SavedData::ResetForTests();
        Preferences::DeleteAll();
        MobileAnalyticsSink::StandIn().Clear();
        for (const char* name : {SavedData::SAVED_DATA_FILE, SavedData::SAVED_DATA_FILE_TEMP,
                                 SavedData::SAVED_DATA_FILE_BACKUP}) {
            Files::DeleteFile(File(name));
        }
        Start();
        const std::string player = SavedData::player_id();
        SavedData::SetString("coins", "5");
        SavedData::Save();
        SavedData::WaitForPendingSaves();
        // All three files go while the store still runs, which leaves the mirror in the
        // preferences as the only source. Restart flushes it to disk before the memory is dropped.
        for (const char* name : {SavedData::SAVED_DATA_FILE, SavedData::SAVED_DATA_FILE_TEMP,
                                 SavedData::SAVED_DATA_FILE_BACKUP}) {
            Files::DeleteFile(File(name));
        }
        // An unreadable main file has to lead to the same recovery as a missing one; only the
        // reported cause differs.
        if (c.leaveCorruptMain) Files::WriteText(MainFile(), "not json");

        Restart();
        EXPECT_FALSE(SavedData::first_run());
        // The first run was session 1, so the recovered player goes on with 2 and does not start
        // again at 1.
        EXPECT_EQ(SavedData::session_num(), 2);
        EXPECT_EQ(SavedData::player_id(), player);
        EXPECT_EQ(SavedData::GetString("coins"), "5");
        const auto events = MobileAnalyticsSink::StandIn().EventsNamed("saved_data_recovered");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].parameters.at("error_cause"), c.cause);
    }
}

TEST_F(SavedDataTest, AStoreThatExistedBeforeTheMirrorIsMirroredOnce) {
    std::string text;
    SavedData::GenerateJSON({{"player_id", "001AAAAAAAAAAAAA"}, {"session_num", "3"}, {"coins", "40"}}, text);
    // The file is there before the first Init and the preferences are still empty, so the pairs
    // must travel from the file to the mirror. That is no recovery, hence no events.
    ASSERT_TRUE(Files::WriteText(MainFile(), text));
    Start();
    EXPECT_EQ(Preferences::GetString("coins"), "40");
    EXPECT_EQ(SavedData::session_num(), 4);
    EXPECT_TRUE(MobileAnalyticsSink::StandIn().Events().empty());
}

// Preferences kept for another data folder (the same preferences file given with another
// --data-dir) bring nothing of that folder's player into this one, and take nothing
// from either folder: this run reads and writes only the folder it was given.
TEST_F(SavedDataTest, PreferencesOfAnotherDataFolderNeverBringItsPlayerIn) {
    testing_support::TempFolder otherFolder;
    std::string other;
    SavedData::GenerateJSON({{"player_id", "001AAAAAAAAAAAAA"}, {"session_num", "3"}, {"total_play_time", "9"},
                             {"first_launch_timestamp", "1"}, {"first_launch_version_code", "1"}, {"coins", "40"},
                             {"only_there", "x"}},
                            other);
    std::string own;
    SavedData::GenerateJSON({{"player_id", "002BBBBBBBBBBBBB"}, {"session_num", "5"}, {"total_play_time", "9"},
                             {"first_launch_timestamp", "1"}, {"first_launch_version_code", "1"}, {"coins", "7"}},
                            own);
    for (const bool folderHasAPlayer : {true, false}) {
        SCOPED_TRACE(folderHasAPlayer ? "the given folder holds its own player" : "the given folder is new");
        SavedData::ResetForTests();
        MobileAnalyticsSink::StandIn().Clear();
        log_.Clear();
        for (const char* name : {SavedData::SAVED_DATA_FILE, SavedData::SAVED_DATA_FILE_TEMP,
                                 SavedData::SAVED_DATA_FILE_BACKUP}) {
            Files::DeleteFile(File(name));
        }
        ASSERT_TRUE(Files::WriteText(otherFolder.Path() / SavedData::SAVED_DATA_FILE, other));
        if (folderHasAPlayer) ASSERT_TRUE(Files::WriteText(MainFile(), own));
        // The preferences as the other folder's runs left them: its path and its mirror.
        Preferences::DeleteAll();
        // Apart from this path, the preferences look like a complete mirror of a player.
        Preferences::SetString(SavedData::DATA_PATH_PREF, otherFolder.Path().string());
        Preferences::SetString(SavedData::HAS_BACKUP_PREF, "1");
        for (const auto& [key, value] : PairsIn(otherFolder.Path() / SavedData::SAVED_DATA_FILE)) {
            Preferences::SetString(key, value);
        }

        Start();
        EXPECT_EQ(SavedData::first_run(), !folderHasAPlayer);
        EXPECT_EQ(SavedData::GetString("coins"), folderHasAPlayer ? "7" : "");
        // This key is in neither the given folder's file nor a new player's pairs, so it would
        // show even a partial merge that the folder's own values hide for coins.
        EXPECT_EQ(SavedData::GetString("only_there"), "");
        EXPECT_NE(SavedData::player_id(), "001AAAAAAAAAAAAA");
        EXPECT_NE(PairsIn(MainFile()).at("player_id"), "001AAAAAAAAAAAAA");
        EXPECT_EQ(Read(otherFolder.Path() / SavedData::SAVED_DATA_FILE), other);
        // Just the planted file: the run has put no temporary file and no backup into the other
        // folder.
        EXPECT_EQ(Files::ListFiles(otherFolder.Path())->size(), 1u);
        // The preferences now belong to the given folder.
        EXPECT_EQ(Preferences::GetString(SavedData::DATA_PATH_PREF), dir_.Path().string());
        EXPECT_TRUE(log_.ContainsFragment(LogType::Warning, "kept for the data folder '" + otherFolder.Path().string()));
        const auto events = MobileAnalyticsSink::StandIn().EventsNamed("saved_data_recovered");
        // The event is expected in both cases, even when the folder is new and the run counts as a
        // first one.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].parameters.at("error_cause"), "data_path_changed");
    }
}

}  // namespace
}  // namespace saveddata_test
