/*
 * Keeps the game's saved values in one in-memory map that is mirrored into the engine preferences,
 * and decides when that map is written out. Init has to fill the map before the setters store
 * anything; reads ask the map first and then the preferences, so a lost file still leaves an
 * answer. Setters mark the single shared store as modified, Update counts the time since the first
 * such mark, and Save refreshes the session values, queues the file text and flushes the
 * preferences. Both writes run later on the save worker, which is why code that reloads or deletes
 * the files first waits for the queue to drain.
 */
#include "sdk/core/SavedData.h"

#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/text/Invariant.h"
#include "engine/time/DateTime.h"
#include "sdk/core/CultureInfo.h"
#include "sdk/core/MathUtils.h"
#include "sdk/core/MobileAnalyticsSink.h"
#include "sdk/core/SystemUtils.h"
#include "sdk/core/TimeUtils.h"
#include "sdk/core/Utf8Text.h"
#include "sdk/core/WrenLogger.h"

namespace Wrenfield {
namespace {

namespace fs = std::filesystem;
using engine::Preferences;
using Logging::WrenLogger;

constexpr double DEFAULT_AUTOSAVE_TIMEOUT = 1.0;
constexpr int PLAYER_ID_RANDOM_CHARACTERS = 13;
constexpr std::size_t LOGGED_VALUE_LIMIT = 64;

// All state of the store in one object, so that ResetForTests can restore the defaults by
// assigning a new Store. It has no lock: save tasks are handed their own text and never read it.
struct Store {
    std::string playerId;
    bool firstRun = false;
    int sessionNum = 0;
    double totalPlayTime = 0.0;
    double firstLaunchTimestamp = 0.0;
    int firstLaunchVersionCode = 0;
    int lastLaunchVersionCode = 0;
    bool initialized = false;
    double autosaveTimeout = DEFAULT_AUTOSAVE_TIMEOUT;
    bool autosaveEnabled = true;
    bool hasModifications = false;
    // Counts only while hasModifications is set; SetModified restarts it from zero.
    double timeSinceFirstModification = 0.0;
    std::optional<SavedData::Dictionary> pairs;  // none until Init
    // The pairs' entries in key order, so that a save walks an array instead of the tree.
    // Every insert into or erase from `pairs` calls Reshaped(), which drops it.
    SavedData::Entries order;
    // False once the entry pointers in `order` may dangle or miss an entry.
    bool orderValid = false;
    // The engine epoch in which the quit hook was last subscribed.
    std::uint64_t quitHookEpoch = 0;
};

Store store;

void Reshaped() { store.orderValid = false; }

// Rebuilds the pointer list only after the set of keys changed. Changing a value in place keeps
// its map node, so the pointers stay good and a save after such changes reuses the list. The size
// comparison is a second guard beside the flag. Needs `pairs` to be present.
const SavedData::Entries& StoreOrder() {
    if (!store.orderValid || store.order.size() != store.pairs->size()) {
        store.order.clear();
        store.order.reserve(store.pairs->size());
        for (const auto& entry : *store.pairs) store.order.push_back(&entry);
        store.orderValid = true;
    }
    return store.order;
}

// Callers return or pass on a reference, so the empty map has to outlive the call.
const SavedData::Dictionary& NoPairs() {
    static const SavedData::Dictionary empty;
    return empty;
}

void SetModified() {
    // Later changes do not restart the clock, so a game that changes a value every frame is still
    // saved once the timeout has passed since the first change.
    if (store.hasModifications) return;
    store.hasModifications = true;
    store.timeSinceFirstModification = 0.0;
}

// The text of the value under the key, from the store, else from the preferences.
std::optional<std::string> Lookup(std::string_view key) {
    // Before Init there are no pairs and the preferences alone answer.
    if (store.pairs) {
        if (const auto it = store.pairs->find(key); it != store.pairs->end()) return it->second;
    }
    if (Preferences::HasKey(key)) return Preferences::GetString(key);
    return std::nullopt;
}

// An optional keeps a stored 0 apart from text that does not parse.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    if (!engine::text::TryParseInt(text, value)) return std::nullopt;
    return value;
}

// The limit counts bytes: a 70-byte value is logged as its first 64 bytes followed by "...".
std::string Shortened(std::string_view text) {
    if (text.size() <= LOGGED_VALUE_LIMIT) return std::string(text);
    return std::string(text.substr(0, LOGGED_VALUE_LIMIT)) + "...";
}

constexpr std::int64_t PLAYER_ID_SEED_SALT = 0x5eed1d;

std::string NewPlayerId() {
    static constexpr char ALPHABET[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const int millisecond = engine::DateTime::UtcNow().Millisecond();
    std::string id(3, '0');
    // The milliseconds are padded to three digits: 47 gives 47 / 100 = 0, 47 / 10 % 10 = 4 and 47
    // % 10 = 7, so the id starts with "047". With the 13 random characters it is 16 long.
    id[0] = static_cast<char>('0' + millisecond / 100);
    id[1] = static_cast<char>('0' + millisecond / 10 % 10);
    id[2] = static_cast<char>('0' + millisecond % 10);
    // Its own stream: drawing from the game's shared one would shift every later draw.
    // A seeded run (a replay) makes the same id every time.
    engine::Rng rng = engine::Random::OwnStream(PLAYER_ID_SEED_SALT);
    for (int i = 0; i < PLAYER_ID_RANDOM_CHARACTERS; ++i) id.push_back(ALPHABET[rng.Range(0, 36)]);
    return id;
}

// Takes the session values out of a dictionary that is about to be written.
bool TakeSessionValues(const SavedData::Dictionary& pairs) {
    // Gives a null pointer for an absent key, so that a missing value and an empty one stay
    // distinct.
    auto text = [&](const char* key) -> const std::string* {
        const auto it = pairs.find(key);
        return it == pairs.end() ? nullptr : &it->second;
    };
    const std::string* playerId = text("player_id");
    const std::string* sessionNum = text("session_num");
    const std::string* totalPlayTime = text("total_play_time");
    const std::string* timestamp = text("first_launch_timestamp");
    const std::string* versionCode = text("first_launch_version_code");
    std::optional<int> session = sessionNum ? ParseInt(*sessionNum) : std::nullopt;
    // Play time is saved as whole seconds, so "90" is accepted here and "90.5" fails the whole
    // call.
    std::optional<int> playTime = totalPlayTime ? ParseInt(*totalPlayTime) : std::nullopt;
    std::optional<int> version = versionCode ? ParseInt(*versionCode) : std::nullopt;
    double launch = 0.0;
    // Parsed with the current culture because SetDouble writes that culture's decimal mark.
    const bool launchOk = timestamp && CultureInfo::Current().TryParseDouble(*timestamp, launch);
    // Everything is parsed before the first assignment below, so a rejected dictionary leaves the
    // session values as they were.
    if (!playerId || !session || !playTime || !launchOk || !version) {
        WrenLogger::LogError("Failed parsing save parameters");
        return false;
    }
    store.playerId = *playerId;
    store.sessionNum = *session;
    store.totalPlayTime = *playTime;
    store.firstLaunchTimestamp = launch;
    store.firstLaunchVersionCode = *version;
    return true;
}

// Puts the session values into the pairs just before a write, since play time grows in memory
// without touching them. A given dictionary first replaces those values; it is not changed itself.
// Before Init the setters store nothing, yet the result is still true, and Save can write the
// given dictionary.
bool SetSaveParameters(const SavedData::Dictionary* pairs) {
    if (pairs && !TakeSessionValues(*pairs)) return false;
    SavedData::SetString("player_id", store.playerId);
    SavedData::SetInt("session_num", store.sessionNum);
    // Whole seconds, halves to even (the default rounding mode).
    SavedData::SetInt("total_play_time", static_cast<int>(std::nearbyint(store.totalPlayTime)));
    SavedData::SetDouble("first_launch_timestamp", store.firstLaunchTimestamp);
    SavedData::SetInt("first_launch_version_code", store.firstLaunchVersionCode);
    return true;
}

void InstallQuitHook() {
    engine::Engine& engine = engine::Engine::Instance();
    // One subscription per engine epoch, however often Init, Save or Export come through here.
    if (store.quitHookEpoch == engine.Epoch()) return;
    store.quitHookEpoch = engine.Epoch();
    // Holds up quitting until the queued writes have run.
    engine.Quitting().Subscribe([] { SavedData::WaitForPendingSaves(); });
}

}  // namespace

const std::string& SavedData::player_id() { return store.playerId; }
bool SavedData::first_run() { return store.firstRun; }
int SavedData::session_num() { return store.sessionNum; }
double SavedData::total_play_time() { return store.totalPlayTime; }
double SavedData::first_launch_timestamp() { return store.firstLaunchTimestamp; }
int SavedData::first_launch_version_code() { return store.firstLaunchVersionCode; }
int SavedData::last_launch_version_code() { return store.lastLaunchVersionCode; }
bool SavedData::initialized() { return store.initialized; }
double SavedData::autosave_timeout() { return store.autosaveTimeout; }
bool SavedData::autosave_enabled() { return store.autosaveEnabled; }
bool SavedData::has_modifications() { return store.hasModifications; }
double SavedData::time_since_first_modification() { return store.timeSinceFirstModification; }

void SavedData::Init(bool force) {
    if (store.initialized && !force) return;
    WaitForPendingSaves();  // a forced reload must not race a write of the old store
    store.pairs.emplace();
    // Replacing the map destroyed the entries that the order list points to.
    Reshaped();
    store.playerId.clear();
    store.hasModifications = false;
    store.sessionNum = 1;
    store.totalPlayTime = 0.0;
    store.firstLaunchTimestamp = 0.0;
    store.firstLaunchVersionCode = 0;
    store.lastLaunchVersionCode = 0;
    // Comes before the load, because files that fail to read there are reported against the same
    // limit.
    ResetErrorCounter();
    InstallQuitHook();

    // The folder this run was given is the one it reads and writes. Preferences kept for
    // another folder are that folder's: its player stays there, untouched, and the
    // preferences' copy of that player is dropped so that none of it answers for this one.
    const fs::path folder = engine::Application::DataPath();
    // The current folder is the default, so preferences without a recorded path count as belonging
    // here.
    const std::string stored = Preferences::GetString(DATA_PATH_PREF, folder.string());
    if (stored != folder.string()) {
        MobileAnalyticsSink::LogEvent("saved_data_recovered", {{"error_cause", "data_path_changed"}});
        WrenLogger::LogWarning("SavedData: the preferences were kept for the data folder '" +
                               engine::LogExcerpt(stored) + "'; this run reads and writes '" + folder.string() +
                               "' and leaves the player of that folder where it is");
        // This also removes HAS_BACKUP_PREF, so mirrorExists below is false and only the files of
        // the new folder can supply a player.
        Preferences::DeleteAll();
        Preferences::SetString(DATA_PATH_PREF, folder.string());
    }

    // The whole file set is tried even when the main file is missing: a backup alone
    // still holds the player.
    std::error_code ec;
    // Asked before GetSavedData, which may rename a damaged main file; afterwards the event below
    // could no longer tell a broken file from a missing one.
    const bool fileExists = fs::exists(fs::symlink_status(folder / SAVED_DATA_FILE, ec));
    for (auto& [key, value] : GetSavedData(folder).ToDictionary()) store.pairs->insert_or_assign(key, value);

    const bool mirrorExists = Preferences::GetString(HAS_BACKUP_PREF, "0") != "0";
    // Either source is enough for a returning player. With no pairs but a mirror, the getters
    // below fall through to the preferences, so the session goes on from there: a stored "7"
    // becomes session 8.
    if (!store.pairs->empty() || mirrorExists) {
        store.firstRun = false;
        store.playerId = GetString("player_id");
        store.sessionNum = GetInt("session_num", 0) + 1;
        store.totalPlayTime = GetInt("total_play_time", 0);
        store.firstLaunchTimestamp = GetDouble("first_launch_timestamp", 0.0);
        store.firstLaunchVersionCode = GetInt("first_launch_version_code", 0);
        // Read before the SetInt further down overwrites the key with the running version.
        store.lastLaunchVersionCode = GetInt("last_launch_version_code", 0);
        if (!store.pairs->empty()) {
            if (!mirrorExists) {
                // Fills an empty mirror from the file, so that it can stand in for the file at a
                // later start.
                for (const auto& [key, value] : *store.pairs) Preferences::SetString(key, value);
            }
        } else {
            MobileAnalyticsSink::LogEvent("saved_data_recovered",
                                          {{"error_cause", fileExists ? "file_parse_failed" : "file_does_not_exist"}});
        }
    } else {
        store.firstRun = true;
        store.firstLaunchTimestamp =
            static_cast<double>(engine::DateTime::UtcNow().ToUnixTimeSeconds());
        store.firstLaunchVersionCode = SystemUtils::ApplicationVersionCode();
        store.lastLaunchVersionCode = store.firstLaunchVersionCode;
        WrenLogger::Log("SavedData doesn't exist, creating new.");
        store.playerId = NewPlayerId();
        Preferences::SetString(DATA_PATH_PREF, folder.string());
    }

    // Only the stored pair moves on to the running version; store.lastLaunchVersionCode keeps the
    // previous launch's value for this session.
    SetInt("last_launch_version_code", SystemUtils::ApplicationVersionCode());
    Reshaped();  // the load filled the pairs
    Save();
    // Tells the next Init that the preferences hold a player even if no file can be read.
    Preferences::SetString(HAS_BACKUP_PREF, "1");
    store.initialized = true;
}

bool SavedData::HasKey(std::string_view key) {
    if (!store.initialized) Init(false);
    return (store.pairs && store.pairs->contains(key)) || Preferences::HasKey(key);
}

void SavedData::SetString(std::string_view key, std::string_view value) {
    if (!store.pairs) return;
    // Both readers of the file reject bytes that are not valid UTF-8, so one bad value could cost
    // every other value in it.
    if (!utf8::IsValid(key) || !utf8::IsValid(value)) {
        WrenLogger::LogError("SavedData: the key or value of '" + Shortened(key) +
                             "' is not valid UTF-8 text; not stored");
        return;
    }
    // Overwriting in place leaves the entry order valid; only a new key forces a rebuild. Storing
    // an equal value still marks the store modified.
    if (const auto it = store.pairs->find(key); it != store.pairs->end()) {
        it->second = value;
    } else {
        store.pairs->emplace(std::string(key), std::string(value));
        Reshaped();
    }
    Preferences::SetString(key, value);
    SetModified();
}

std::string SavedData::GetString(std::string_view key, std::string_view defaultValue) {
    auto text = Lookup(key);
    return text ? std::move(*text) : std::string(defaultValue);
}

std::optional<std::string> SavedData::TryGetString(std::string_view key) { return Lookup(key); }

void SavedData::SetInt(std::string_view key, int value) {
    if (!store.pairs) {
        SetModified();
        return;
    }
    SetString(key, engine::text::ToString(value));
}

int SavedData::GetInt(std::string_view key, int defaultValue) {
    const auto text = Lookup(key);
    if (!text) return defaultValue;
    if (const auto value = ParseInt(*text)) return *value;
    WrenLogger::LogError("SavedData.GetInt: the value of '" + std::string(key) + "' is not an integer: '" +
                         Shortened(*text) + "'; using the default");
    return defaultValue;
}

void SavedData::SetDouble(std::string_view key, double value) {
    if (!store.pairs) {
        SetModified();
        return;
    }
    std::string text = engine::text::ToString(value);
    const char mark = CultureInfo::Current().decimalMark;
    // With ',' as the mark, 1.5 is stored as "1,5", the form TakeSessionValues parses back under
    // the same culture.
    if (mark != '.') {
        for (char& c : text) {
            if (c == '.') c = mark;
        }
    }
    SetString(key, text);
}

double SavedData::GetDouble(std::string_view key, double defaultValue) {
    const auto text = Lookup(key);
    return text ? MathUtils::ParseDouble(*text, defaultValue) : defaultValue;
}

// Only quotes gain a backslash, and existing backslashes stay single: {"a":1} is stored as
// {\"a\":1}. This is separate from the escaping done when the file text is built.
void SavedData::SetJSON(std::string_view key, std::string_view json) {
    std::string escaped;
    escaped.reserve(json.size() + json.size() / 8);
    for (const char c : json) {
        if (c == '"') escaped.push_back('\\');
        escaped.push_back(c);
    }
    SetString(key, escaped);
}

std::string SavedData::GetJSON(std::string_view key, std::string_view defaultValue) {
    std::string text = GetString(key, defaultValue);
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops just the one backslash directly before a quote. A JSON \" was stored as \\" and
        // comes back as \": the first backslash is followed by another and kept, the second is
        // dropped. A default value passes through the same step.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '"') continue;
        plain.push_back(text[i]);
    }
    return plain;
}

void SavedData::DeleteKey(std::string_view key) {
    if (!store.pairs) return;
    if (const auto it = store.pairs->find(key); it != store.pairs->end()) {
        store.pairs->erase(it);
        Reshaped();
    }
    // Both copies have to go, or Lookup would go on answering from the preferences. The store is
    // marked modified even when the key was in neither.
    Preferences::DeleteKey(key);
    SetModified();
}

// True means the writes are queued, not that they reached the disk; a failure on the worker is
// only logged there. A given dictionary is written as it is, without being merged into the store's
// pairs.
bool SavedData::Save(const Dictionary* pairs) {
    if (!store.pairs && !pairs) {
        WrenLogger::LogError("SavedData.Save: the store is not initialised");
        WrenLogger::LogError("Failed saving data.");
        return false;
    }
    if (!SetSaveParameters(pairs)) {
        WrenLogger::LogError("Failed saving data.");
        return false;
    }
    if (pairs) {
        QueueFileText(*pairs, {});
    } else {
        // The order is taken after SetSaveParameters, which may have inserted the session keys.
        QueueEntriesText(StoreOrder(), {});
    }
    FlushPreferences();
    // Cleared last, because the setters in SetSaveParameters have just set it; earlier, each save
    // would trigger another autosave.
    store.hasModifications = false;
    return true;
}

// Play time grows every frame but does not mark the store modified, so an idle game writes nothing
// and the new total waits for the next save. With the default timeout of 1.0, a change followed by
// frames of 0.25 is saved on the fourth.
void SavedData::Update() {
    const double delta = TimeUtils::capped_unscaled_delta_time();
    store.totalPlayTime += delta;
    if (!store.hasModifications) return;
    store.timeSinceFirstModification += delta;
    if (store.autosaveEnabled && store.timeSinceFirstModification >= store.autosaveTimeout) Save();
}

// Writing the preferences file is file I/O too, so it runs on the save worker, from a
// copy of the store that only the worker touches. The frame thread hands it just what
// changed since the last flush (a store opened since then hands over the whole of
// itself once). Whoever flushes the preferences on the main thread waits for the worker
// first (PlayerPrefsWrapper::Save, and the quit hook) so that two writers never meet.
void SavedData::FlushPreferences() {
    InstallQuitHook();  // the store may have been started in an earlier engine run
    // Taken here on the calling thread, so the worker never reads the live preferences. The shared
    // pointer keeps the lambda copyable, as std::function requires.
    auto changes = std::make_shared<engine::PreferenceChanges>(Preferences::Store().TakeChanges());
    EnqueueTask([changes] {
        // Never destroyed: a task may still run while the process exits.
        static auto* const copy = new std::optional<engine::PreferenceStore>();
        // Tasks run in queue order, so a whole store arrives before the changes that build on it.
        // Without a copy to apply them to, changes are passed over and nothing is saved.
        if (changes->whole) {
            copy->emplace(std::move(*changes->whole));
        } else if (*copy) {
            (*copy)->Apply(std::move(*changes));
        }
        if (*copy) (*copy)->Save();
    });
}

void SavedData::SetAutosaveTimeout(double seconds) { store.autosaveTimeout = seconds; }

void SavedData::SetAutosaveState(bool enabled) { store.autosaveEnabled = enabled; }

// The store stays initialised and keeps its session values, so the next Save writes those back
// into the file and the preferences. Files set aside as ".corrupt" are not touched.
void SavedData::Clear() {
    WaitForPendingSaves();  // a queued write would bring a deleted file back
    const fs::path folder = engine::Application::DataPath();
    for (const char* name : {SAVED_DATA_FILE, SAVED_DATA_FILE_TEMP, SAVED_DATA_FILE_BACKUP}) {
        const fs::path path = folder / name;
        if (!engine::Files::FileExists(path)) continue;
        WrenLogger::Log(std::string("Data cleared from ") + name);
        std::string error;
        // A file that cannot be deleted is logged and the rest is still cleared.
        if (!engine::Files::DeleteFile(path, &error)) WrenLogger::LogError("SavedData.Clear: " + error);
    }
    Preferences::DeleteAll();
    if (store.pairs) store.pairs->clear();
    Reshaped();
}

// Writes the pairs as they stand: the session values are those of the last save, and
// hasModifications stays set, so a pending autosave still happens.
void SavedData::Export(std::string_view subFolder) {
    InstallQuitHook();
    QueueFileText(store.pairs ? *store.pairs : NoPairs(), subFolder);
}

const SavedData::Dictionary& SavedData::Pairs() { return store.pairs ? *store.pairs : NoPairs(); }

void SavedData::ResetForTests() {
    WaitForPendingSaves();
    // Carried over the reset because the engine still holds the subscription; a zeroed epoch would
    // add a second hook.
    const std::uint64_t hookEpoch = store.quitHookEpoch;
    store = Store{};
    store.quitHookEpoch = hookEpoch;
    ResetErrorCounter();
    ResetSaveCounters();
}

}  // namespace Wrenfield
