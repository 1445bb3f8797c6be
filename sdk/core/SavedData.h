// SavedData: the one key/value store of the game's saved state, every value a text.
//
//   SavedData::Init();                          // once, at start-up (the SDK root does it)
//   SavedData::SetInt("coins", 120);            // mirrored at once into the preferences
//   int coins = SavedData::GetInt("coins", 0);
//   SavedData::SetJSON("ab_test_variant_parameters", R"({"a":1})");
//   SavedData::Update();                        // once a frame: play time and autosave
//   if (SavedData::first_run()) ...             // session values, read-only
//
// Every change is written into the engine's Preferences at once and marks the store
// modified; about one second (autosave_timeout) after the first change the whole store
// is written as "saved_data.json" in Application::DataPath(). The file text is built on
// the main thread and written by a worker task: one write at a time, in request order,
// through "saved_data_temp.json", which then replaces the main file and leaves the old
// one as "saved_data_backup.json". At start the newest of the main, temporary and
// backup files that holds pairs is loaded (the main first among equally old ones); a
// damaged one is set aside as "<name>.corrupt" first, and when none can be read the
// preferences mirror still answers. The store reads and writes only the data folder it
// is given: preferences kept for another folder are dropped, never that folder's files.
//
// Main thread only, except the save tasks (and what they log and report).
// Tests: SavedData::WaitForPendingSaves() blocks until every queued write has run.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Wrenfield {

// One entry of the saved-data file.
struct SavedDataParserPair {
    std::string k;
    std::string v;
};

// The saved-data file as read: its pairs in file order, absent in a fresh record.
struct SavedDataParserPairs {
    std::optional<std::vector<SavedDataParserPair>> pairs;

    std::map<std::string, std::string, std::less<>> ToDictionary() const;
};

class SavedData {
public:
    using Dictionary = std::map<std::string, std::string, std::less<>>;
    // Entries of a dictionary, listed in its order.
    using Entries = std::vector<const Dictionary::value_type*>;

    static constexpr const char* SAVED_DATA_FILE = "saved_data.json";
    static constexpr const char* SAVED_DATA_FILE_TEMP = "saved_data_temp.json";
    static constexpr const char* SAVED_DATA_FILE_BACKUP = "saved_data_backup.json";
    static constexpr int ERROR_LIMIT = 5;
    // Every file is filled with spaces to this many characters.
    static constexpr std::size_t FILE_LENGTH = 100000;

    // Preference keys the store keeps for itself (not in the file).
    static constexpr const char* HAS_BACKUP_PREF = "PlayerPref_has_backup";
    static constexpr const char* DATA_PATH_PREF = "android_persistentDataPath";

    // Build setting naming the server that receives the error reports, and its default.
    static constexpr const char* API_SERVER_SETTING = "api_server";
    static constexpr const char* API_SERVER_DEFAULT = "https://api.wrenfield.com";
    static constexpr const char* ERROR_REPORT_PATH = "/v3/insert/temp_event";

    // --- session values (read-only for everyone else) ---------------------------------
    static const std::string& player_id();
    static bool first_run();
    static int session_num();
    static double total_play_time();           // seconds over all sessions
    static double first_launch_timestamp();    // Unix seconds, UTC
    static int first_launch_version_code();
    static int last_launch_version_code();     // the previous launch's version code
    static bool initialized();
    static double autosave_timeout();
    static bool autosave_enabled();
    static int error_counter();                // error reports sent in this run
    static bool has_modifications();
    static double time_since_first_modification();

    // --- the store --------------------------------------------------------------------
    // Loads the store once per run; force reloads it from the file (snapshot restore).
    static void Init(bool force = false);
    // Initialises the store first when needed.
    static bool HasKey(std::string_view key);

    // Setters before Init: SetString and DeleteKey do nothing; SetInt and SetDouble store
    // nothing but mark the store modified.
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    // GetString without a default: nullopt when neither the store nor the mirror has it.
    static std::optional<std::string> TryGetString(std::string_view key);
    static void SetInt(std::string_view key, int value);
    // Text that is not a whole decimal integer is logged as an error and gives the default.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetDouble(std::string_view key, double value);
    // Reads "." or "," as the decimal mark; unparsable text gives the default.
    static double GetDouble(std::string_view key, double defaultValue = 0.0);
    // Stores JSON with every double quote escaped; GetJSON undoes it.
    static void SetJSON(std::string_view key, std::string_view json);
    static std::string GetJSON(std::string_view key, std::string_view defaultValue = {});
    static void DeleteKey(std::string_view key);

    // Queues a write of the store (or of `pairs`, whose session values are taken over
    // first) and flushes the preferences. False, logged, when `pairs` lacks a session
    // value or holds one that does not parse.
    static bool Save(const Dictionary* pairs = nullptr);
    // The per-frame step: play time, then the autosave. Called by whoever owns the frame.
    static void Update();
    static void SetAutosaveTimeout(double seconds);
    static void SetAutosaveState(bool enabled);

    // Deletes the three files, clears every preference and empties the store; the
    // session values stay.
    static void Clear();
    // Writes the current pairs into the sub-folder of the data folder, as a save does.
    static void Export(std::string_view subFolder);

    // The pairs in memory (empty before Init).
    static const Dictionary& Pairs();

    // --- the file ---------------------------------------------------------------------
    // The file text without the fill. Every value is written with JSON escapes, so no
    // stored text can make the file unreadable.
    static void GenerateJSON(const Dictionary& pairs, std::string& builder);
    static void GenerateEntriesJSON(const Entries& entries, std::string& builder);
    // Appends "\n" and spaces up to FILE_LENGTH; nothing when the text is that long already.
    static void AddPadding(std::string& builder);
    // Queues one save task writing `text` (fill added on the worker) into the data folder
    // or its sub-folder.
    static void SaveToFile(std::string text, std::string_view subFolder = {});
    static bool IsJsonFileValid(const std::filesystem::path& path);
    // nullopt when the file is missing or does not parse (reported and logged).
    static std::optional<SavedDataParserPairs> ReadSavedData(const std::filesystem::path& path);
    // The newest of the folder's main, temporary and backup files that holds pairs (by
    // modification time; main, then temporary, then backup among equally old ones), an
    // empty record when none does. A file of the set that exists but does not read, reads
    // without pairs, or holds an empty list while another holds pairs, is renamed to
    // "<name>.corrupt" (".corrupt.1", ...) on the way, so that no later save can
    // overwrite it. Unfinished writes a killed save left beside the files are removed.
    static SavedDataParserPairs GetSavedData(const std::filesystem::path& folder);
    // Parses a file's text; nullopt with the reader's message in `error`.
    static std::optional<SavedDataParserPairs> ParseFileText(std::string_view text, std::string* error = nullptr);
    // At most ERROR_LIMIT reports a run: one GET to the API server, not waited for.
    static void SendError(std::string_view message);

    // --- for tests and shutdown -------------------------------------------------------
    // Blocks until every queued save task has run. Never call from a save task.
    static void WaitForPendingSaves();
    static std::size_t PendingSaveCount();
    // Counts save tasks that ran to the end (the file was replaced or created).
    static std::size_t CompletedSaveCount();
    // Forgets everything, as at process start (tests simulate a restart with it).
    static void ResetForTests();

private:
    SavedData() = delete;
    static void ResetErrorCounter();
    static void ResetSaveCounters();
    // Runs after every save task queued before it, on the same worker.
    static void EnqueueTask(std::function<void()> task);
    static void FlushPreferences();
    // GenerateJSON into a reused buffer, then SaveToFile.
    static void QueueFileText(const Dictionary& pairs, std::string_view subFolder);
    static void QueueEntriesText(const Entries& entries, std::string_view subFolder);
};

}  // namespace Wrenfield
