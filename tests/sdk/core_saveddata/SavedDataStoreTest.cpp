/*
 * Runs the saved-data store through whole sessions on a folder on disk, and checks both what its
 * getters return and what lands in the main file. Start() begins a session, Restart() begins the
 * next one on the same files, and Step() advances frames, which is what lets the autosave delay
 * run out. A write may finish after the call that asked for it, so after Save(), Export() or an
 * autosave the tests call WaitForPendingSaves() before they look at files or save counts. Values
 * are also mirrored in the preferences, which answer reads until the store is initialised.
 */
#include <regex>

#include "tests/sdk/core_saveddata/SavedDataFixture.h"

namespace saveddata_test {
namespace {

using engine::Files;
using engine::LogType;
using engine::Preferences;
using Wrenfield::SavedData;

TEST_F(SavedDataTest, FirstStartCreatesThePlayerAndTheSecondCountsTheSession) {
    engine::Application::SetVersion("1.0.0");
    Start();

    const std::string text = Read(MainFile());
    // The few pairs of a first session fill only a fraction of this: the text is padded to a fixed
    // length.
    EXPECT_EQ(text.size(), 100000u);
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // the prefix.
    EXPECT_EQ(text.rfind("{\n\t\"pairs\":[", 0), 0u);
    EXPECT_TRUE(SavedData::first_run());
    EXPECT_EQ(SavedData::session_num(), 1);
    // regex_match must cover the whole id: three digits, then thirteen digits or capitals, 16
    // characters in all.
    EXPECT_TRUE(std::regex_match(SavedData::player_id(), std::regex("[0-9]{3}[0-9A-Z]{13}")))
        << SavedData::player_id();
    // The code is major * 1000000 + minor * 1000 + patch: "1.0.0" gives 1000000, and "1.2.3" below
    // gives 1002003.
    EXPECT_EQ(SavedData::first_launch_version_code(), 1000000);
    EXPECT_EQ(SavedData::last_launch_version_code(), 1000000);
    EXPECT_TRUE(log_.Contains(LogType::Log, "SavedData doesn't exist, creating new."));
    EXPECT_EQ(Preferences::GetString("PlayerPref_has_backup"), "1");
    // The start itself writes once, which is why other tests take their save count after Start()
    // and compare with that.
    EXPECT_EQ(SavedData::CompletedSaveCount(), 1u);
    const std::string firstPlayer = SavedData::player_id();

    engine::Application::SetVersion("1.2.3");
    Restart();
    EXPECT_FALSE(SavedData::first_run());
    EXPECT_EQ(SavedData::session_num(), 2);
    EXPECT_EQ(SavedData::player_id(), firstPlayer);
    EXPECT_EQ(SavedData::last_launch_version_code(), 1000000);  // the previous launch's
    EXPECT_EQ(SavedData::first_launch_version_code(), 1000000);
    // The file already carries this launch's version while the getter above still answers with the
    // previous one; code that compares the two launches must ask the getter, not the pair.
    const auto filePairs = PairsIn(MainFile());
    EXPECT_EQ(filePairs.at("session_num"), "2");
    EXPECT_EQ(filePairs.at("last_launch_version_code"), "1002003");
    EXPECT_EQ(filePairs.at("player_id"), firstPlayer);
}

// A frame is 0.1 s here. The delay runs from the first change and later ones don't extend it: "c"
// is set at 0.6 s, so a delay restarted by each change would write at 1.6 s, not at 1.0 s.
TEST_F(SavedDataTest, ChangesWithinTheDelayGiveOneWriteOneSecondAfterTheFirst) {
    Start();
    const std::size_t before = SavedData::CompletedSaveCount();

    SavedData::SetString("a", "1");
    Step(3);
    SavedData::SetString("b", "2");
    Step(3);
    SavedData::SetString("c", "3");
    Step(3);  // 0.9 s after the first change
    // Without the wait, a write that had started too early but not finished would go unnoticed and
    // the count would still match.
    SavedData::WaitForPendingSaves();
    EXPECT_EQ(SavedData::CompletedSaveCount(), before);

    Step(1);  // 1.0 s
    SavedData::WaitForPendingSaves();
    EXPECT_EQ(SavedData::CompletedSaveCount(), before + 1);
    EXPECT_EQ(PairsIn(MainFile()).at("c"), "3");
    EXPECT_FALSE(SavedData::has_modifications());

    // Three more seconds with nothing changed: the autosave needs a modification, not just elapsed
    // time.
    Step(30);
    SavedData::WaitForPendingSaves();
    EXPECT_EQ(SavedData::CompletedSaveCount(), before + 1);
}

TEST_F(SavedDataTest, WithAutosaveOffOnlyAnExplicitSaveWrites) {
    Start();
    const std::size_t before = SavedData::CompletedSaveCount();
    SavedData::SetAutosaveState(false);
    SavedData::SetString("a", "1");
    // 3 s, well past the one-second delay that would have written with autosave on.
    Step(30);
    SavedData::WaitForPendingSaves();
    EXPECT_EQ(SavedData::CompletedSaveCount(), before);

    EXPECT_TRUE(SavedData::Save());
    SavedData::WaitForPendingSaves();
    EXPECT_EQ(SavedData::CompletedSaveCount(), before + 1);
    EXPECT_EQ(PairsIn(MainFile()).at("a"), "1");
}

TEST_F(SavedDataTest, PlayTimeIsSavedInWholeSecondsHalvesToEven) {
    struct Case {
        int frames;
        const char* saved;
    };
    // 42 frames make 10.5 s and 46 make 11.5 s. Both cases are needed: rounding halves up would
    // give 11 and 12, cutting off the fraction 10 and 11, and only halves to even gives 10 and 12.
    for (const Case& c : {Case{42, "10"}, Case{46, "12"}}) {
        SavedData::ResetForTests();
        Reset(0.25);  // quarter seconds add up exactly
        Start();
        Step(c.frames);
        SavedData::Save();
        SavedData::WaitForPendingSaves();
        EXPECT_EQ(PairsIn(MainFile()).at("total_play_time"), c.saved) << c.frames * 0.25 << " s";
        Files::DeleteFile(MainFile());
        Preferences::DeleteAll();
    }
}

TEST_F(SavedDataTest, TypedGettersFallBackToTheDefaultOnTextOfAnotherKind) {
    Start();
    struct Case {
        const char* stored;
        int expected;
    };
    // Spaces around a number are accepted, but "1.5" isn't cut to 1, and 99999999999, which is
    // beyond a 32-bit int, gives the default instead of a wrapped value. The default 99 equals
    // none of the valid numbers, so a fallback can't pass for a parse.
    for (const Case& c : {Case{"12", 12}, Case{" -7 ", -7}, Case{"abc", 99}, Case{"1.5", 99}, Case{"", 99},
                          Case{"99999999999", 99}}) {
        SavedData::SetString("n", c.stored);
        EXPECT_EQ(SavedData::GetInt("n", 99), c.expected) << "'" << c.stored << "'";
    }
    EXPECT_TRUE(log_.ContainsFragment(LogType::Error, "'n' is not an integer"));
    EXPECT_EQ(SavedData::GetInt("missing", 4), 4);

    // A decimal comma reads as a point.
    SavedData::SetString("d", "1,5");
    EXPECT_DOUBLE_EQ(SavedData::GetDouble("d", 0.0), 1.5);
    SavedData::SetString("d", "nope");
    EXPECT_DOUBLE_EQ(SavedData::GetDouble("d", 2.5), 2.5);
    // 0.1 has no exact binary form; the stored text is the short one that reads back as the same
    // double, not a long run of digits.
    SavedData::SetDouble("d", 0.1);
    EXPECT_EQ(SavedData::GetString("d"), "0.1");
}

TEST_F(SavedDataTest, StoredTextsReadBackAfterARestart) {
    Start();
    const std::string json = R"({"id":"t1","variants":[1,2]})";
    // The same JSON goes in through both setters, since text that begins with "{" must come back
    // unchanged from SetString too.
    SavedData::SetJSON("set_json", json);
    SavedData::SetString("set_string_json", json);
    struct Case {
        const char* key;
        std::string value;
    };
    // Each value needs something different from the writer: quotes and backslashes, quotes that
    // are already escaped once, control characters, multi-byte UTF-8, and no text at all. The
    // unicode literal is split before "e" because a hex escape takes every hex digit that follows,
    // so \x9F would swallow it.
    const std::vector<Case> plain = {
        {"quotes", R"(say "hi" and \ leave)"},
        {"escaped_json", R"({"s":"a \"quoted\" word"})"},
        {"controls", "line1\nline2\ttab\r\x01"},
        {"unicode", "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x90\xA3"},
        {"empty", ""},
    };
    for (const auto& c : plain) SavedData::SetString(c.key, c.value);
    EXPECT_EQ(SavedData::GetJSON("set_json"), json);

    Restart();
    EXPECT_EQ(SavedData::GetJSON("set_json"), json);
    EXPECT_EQ(SavedData::GetString("set_string_json"), json);
    for (const auto& c : plain) EXPECT_EQ(SavedData::GetString(c.key), c.value) << c.key;
    EXPECT_FALSE(log_.ContainsFragment(LogType::Error, "IsJsonFileValid"));
}

TEST_F(SavedDataTest, AFileWithOnlyJsonQuotesEscapedStillLoads) {
    // The older writer escaped nothing but the quotes of values that begin with "{".
    const std::string text =
        "{\n\t\"pairs\":[\n\t\t{\n\t\t\t\"k\":\"player_id\",\n\t\t\t\"v\":\"123ABCDEFGHIJKLM\"\n\t\t},"
        "\n\t\t{\n\t\t\t\"k\":\"session_num\",\n\t\t\t\"v\":\"4\"\n\t\t},"
        "\n\t\t{\n\t\t\t\"k\":\"config\",\n\t\t\t\"v\":\"{\\\"a\\\":1}\"\n\t\t}\n\t]\n}";
    std::string filled = text;
    // AddPadding changes the string in place, so the file gets the filled length of one the store
    // wrote.
    SavedData::AddPadding(filled);
    ASSERT_TRUE(Files::WriteText(MainFile(), filled));
    Start();
    EXPECT_FALSE(SavedData::first_run());
    // The file says 4 and this start counts as one more.
    EXPECT_EQ(SavedData::session_num(), 5);
    EXPECT_EQ(SavedData::player_id(), "123ABCDEFGHIJKLM");
    EXPECT_EQ(SavedData::GetJSON("config"), R"({"a":1})");
}

TEST_F(SavedDataTest, TextThatIsNotUtf8IsRefused) {
    Start();
    SavedData::SetString("k", "good");
    // The byte 0xFF occurs in no valid UTF-8 text. The refused call leaves the earlier value
    // standing rather than clearing the key.
    SavedData::SetString("k", "bad \xFF byte");
    EXPECT_EQ(SavedData::GetString("k"), "good");
    EXPECT_TRUE(log_.ContainsFragment(LogType::Error, "not valid UTF-8"));
}

TEST_F(SavedDataTest, BeforeInitSettersStoreNothingAndReadsUseThePreferences) {
    Preferences::SetString("coins", "3");
    SavedData::SetString("coins", "9");
    SavedData::DeleteKey("coins");
    EXPECT_EQ(SavedData::GetString("coins"), "3");
    EXPECT_EQ(SavedData::GetInt("coins", 0), 3);
    EXPECT_FALSE(SavedData::has_modifications());

    // Unlike SetString and DeleteKey above, SetInt raises the modified flag before initialisation,
    // yet the value that reads return stays 3.
    SavedData::SetInt("coins", 12);
    EXPECT_TRUE(SavedData::has_modifications());
    EXPECT_EQ(SavedData::GetString("coins"), "3");

    // This has to come last: HasKey initialises the store, and after that the reads no longer show
    // the behaviour before Init.
    EXPECT_FALSE(SavedData::initialized());
    EXPECT_TRUE(SavedData::HasKey("coins"));  // initialises on demand
    EXPECT_TRUE(SavedData::initialized());
}

TEST_F(SavedDataTest, DeleteKeyRemovesTheValueFromStoreAndMirror) {
    Start();
    SavedData::SetString("k", "v");
    SavedData::DeleteKey("k");
    EXPECT_FALSE(SavedData::HasKey("k"));
    // A value left in the mirror would come back through reads made before the next
    // initialisation.
    EXPECT_FALSE(Preferences::HasKey("k"));
    EXPECT_TRUE(SavedData::has_modifications());
}

TEST_F(SavedDataTest, SavingADictionaryWithoutSessionValuesFails) {
    Start();
    const std::size_t pending = SavedData::PendingSaveCount();
    // Fails twice over: "two" is no number, and the play time and first-launch values are absent.
    // The refused dictionary must not queue a write, hence the pending count.
    SavedData::Dictionary incomplete{{"player_id", "x"}, {"session_num", "two"}};
    EXPECT_FALSE(SavedData::Save(&incomplete));
    EXPECT_TRUE(log_.Contains(LogType::Error, "Failed parsing save parameters"));
    EXPECT_TRUE(log_.Contains(LogType::Error, "Failed saving data."));
    EXPECT_EQ(SavedData::PendingSaveCount(), pending);

    SavedData::Dictionary complete{{"player_id", "777ZZZZZZZZZZZZZ"}, {"session_num", "8"},
                                   {"total_play_time", "60"}, {"first_launch_timestamp", "1700000000"},
                                   {"first_launch_version_code", "1000000"}, {"extra", "yes"}};
    EXPECT_TRUE(SavedData::Save(&complete));
    SavedData::WaitForPendingSaves();
    // A saved dictionary takes over the running session: the getters answer from it at once, not
    // only after a restart.
    EXPECT_EQ(SavedData::player_id(), "777ZZZZZZZZZZZZZ");
    EXPECT_EQ(SavedData::session_num(), 8);
    EXPECT_EQ(SavedData::GetString("session_num"), "8");
    EXPECT_EQ(PairsIn(MainFile()).at("extra"), "yes");
}

TEST_F(SavedDataTest, ClearDeletesTheFilesAndPreferencesButKeepsTheSession) {
    Start();
    // Start() wrote the first main file; this second save moves that one to the backup, so Clear()
    // finds two files to delete.
    SavedData::Save();  // main and backup
    SavedData::SetString("coins", "5");
    SavedData::WaitForPendingSaves();
    const int session = SavedData::session_num();

    SavedData::Clear();
    EXPECT_FALSE(Files::FileExists(MainFile()));
    EXPECT_FALSE(Files::FileExists(File(SavedData::SAVED_DATA_FILE_BACKUP)));
    EXPECT_TRUE(log_.Contains(LogType::Log, "Data cleared from saved_data.json"));
    EXPECT_TRUE(log_.Contains(LogType::Log, "Data cleared from saved_data_backup.json"));
    // A file is reported only if it was there to delete, and no temporary file is left after a
    // finished save.
    EXPECT_FALSE(log_.Contains(LogType::Log, "Data cleared from saved_data_temp.json"));
    EXPECT_TRUE(SavedData::Pairs().empty());
    EXPECT_FALSE(Preferences::HasKey("coins"));
    EXPECT_FALSE(Preferences::HasKey("PlayerPref_has_backup"));
    // The pairs are gone, but the session number is held apart from them and the store stays
    // initialised, so the game can go on without a new start.
    EXPECT_EQ(SavedData::session_num(), session);
    EXPECT_TRUE(SavedData::initialized());
}

TEST_F(SavedDataTest, ExportWritesTheCurrentPairsIntoASubFolder) {
    Start();
    SavedData::SetString("coins", "5");
    SavedData::Export("snapshots/one");
    SavedData::WaitForPendingSaves();
    const auto exported = PairsIn(dir_.Path() / "snapshots/one" / SavedData::SAVED_DATA_FILE);
    EXPECT_EQ(exported.at("coins"), "5");
    // No frame has passed since "coins" was set, so the autosave hasn't run: the export takes the
    // pairs from memory and leaves the main file as it was.
    EXPECT_EQ(PairsIn(MainFile()).count("coins"), 0u);
}

}  // namespace
}  // namespace saveddata_test
