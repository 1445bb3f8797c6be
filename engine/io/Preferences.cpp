/*
 * Keeps settings as a map of strings in memory, loaded from a JSON object when a store is
 * constructed and written back only by Save. Numbers pass through the string setters and getters
 * as text. A file that cannot be used is moved aside, or else blocks saving, so its content is not
 * overwritten. TakeChanges hands out a full copy first and only the differences after that, which
 * Apply replays on another store. One process-wide store is opened on demand at the default path
 * or explicitly at another.
 */
#include "engine/io/Preferences.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/io/BoundedJson.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Uses the JSON library's own check: dump() throws on invalid UTF-8. Testing each string before it
// is stored keeps the dump in Save from throwing later.
bool IsValidUtf8(std::string_view text) {
    try {
        (void)nlohmann::json(std::string(text)).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

// Succeeds only if the number uses up the entire text: "12" parses, while "12abc", " 12" and "" do
// not.
template <typename T>
bool ParseWhole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// to_chars ignores the locale and writes the shortest text that reads back as the same value, so a
// float survives SetFloat and GetFloat unchanged.
template <typename T>
std::string Format(T value) {
    char buffer[64];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string();
}

// Keeps one entry per key, the latest: setting a key and then deleting it leaves just nullopt,
// which stands for a deletion.
void Track(PreferenceChanges::Keys& keys, std::string_view key, std::optional<std::string> value) {
    if (const auto it = keys.find(key); it != keys.end()) {
        it->second = std::move(value);
    } else {
        keys.emplace(std::string(key), std::move(value));
    }
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path path) : path_(std::move(path)) { Load(); }

void PreferenceStore::Load() {
    std::error_code ec;
    if (!fs::exists(path_, ec)) return;
    std::string problem;
    std::string readError;
    const auto text = Files::ReadText(path_, &readError);
    if (!text) {
        // A folder, a FIFO or a file that fails to read: reported, never fatal. Only a
        // regular file is moved aside; anything else is simply not written over.
        Log::Error("Preferences file " + Quoted(path_) + " cannot be read (" + readError +
                   "); starting with empty preferences");
        values_.clear();
        if (fs::is_regular_file(path_, ec)) {
            SetAside();
        } else {
            // Makes Save refuse to write until SetAside has succeeded.
            damagedInPlace_ = true;
        }
        return;
    }
    try {
        // Values that are no text are kept as their JSON, which is written recursively:
        // a file nested deeper than any store needs is refused instead.
        if (!JsonNestingWithin(*text)) {
            problem = "is nested too deeply";
        } else if (const auto document = nlohmann::json::parse(*text); !document.is_object()) {
            problem = "does not hold a JSON object";
        } else {
            for (const auto& [key, value] : document.items()) {
                // Text is stored without its JSON quotes, other values as their JSON: 5 becomes
                // "5", which GetInt can read, and true becomes "true".
                values_[key] = value.is_string() ? value.get<std::string>() : value.dump();
            }
        }
    } catch (const nlohmann::json::parse_error& e) {
        problem = "is not valid JSON (at byte " + std::to_string(e.byte) + ")";
    } catch (const nlohmann::json::exception&) {
        problem = "holds a value that cannot be read";  // JSON, but e.g. a number too large for any type
    }
    if (problem.empty()) return;
    // Drops anything read before the problem showed, so a damaged file never leaves a half-filled
    // store.
    values_.clear();
    Log::Error("Preferences file " + Quoted(path_) + " " + problem + "; starting with empty preferences");
    SetAside();
}

// Returns true once the damaged file has a new name and the path is free for Save. On failure the
// flag stays set, and Save calls this again before it writes.
bool PreferenceStore::SetAside() {
    std::error_code ec;
    std::string error;
    const auto target = fs::is_regular_file(path_, ec) ? Files::MoveAside(path_, ".corrupt", &error) : std::nullopt;
    if (!target) {
        if (error.empty()) error = "it is not a regular file";
        damagedInPlace_ = true;
        Log::Error("Preferences: cannot move damaged file " + Quoted(path_) + " aside: " + error +
                   "; it will not be overwritten");
        return false;
    }
    damagedInPlace_ = false;
    setAsidePath_ = *target;
    Log::Warning("Preferences: damaged file kept as " + Quoted(*target));
    return true;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (!IsValidUtf8(key) || !IsValidUtf8(value)) {
        Log::Error("Preferences: key or value of '" + std::string(key) + "' is not valid UTF-8; not stored");
        return;
    }
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::string(value));
    } else {
        it->second = value;
    }
    if (trackingChanges_) Track(changedKeys_, key, std::string(value));
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? std::string(defaultValue) : it->second;
}

void PreferenceStore::SetInt(std::string_view key, int value) { SetString(key, Format(value)); }

// A missing key and text that is not wholly an int both give the default: a stored "3.5" is not
// cut to 3.
int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    int value = 0;
    return it != values_.end() && ParseWhole(it->second, value) ? value : defaultValue;
}

void PreferenceStore::SetFloat(std::string_view key, float value) { SetString(key, Format(value)); }

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = values_.find(key);
    float value = 0.0f;
    return it != values_.end() && ParseWhole(it->second, value) ? value : defaultValue;
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    // Recorded only when the key was there; deleting an absent key changes nothing and leaves no
    // entry.
    if (trackingChanges_) Track(changedKeys_, key, std::nullopt);
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    if (trackingChanges_) {
        // Clearing makes the earlier key changes pointless. Keys set from here on are recorded
        // anew and applied after the clear.
        changedKeys_.clear();
        changesCleared_ = true;
    }
}

// The first call returns the whole store, because nothing was recorded before it; it also turns
// recording on. Each later call returns what changed since the previous one and empties the
// record, so a change is handed out once.
PreferenceChanges PreferenceStore::TakeChanges() {
    if (!trackingChanges_) {
        PreferenceChanges first;
        // Copied before the flag is set, so the copy does not record changes itself.
        first.whole = std::make_unique<PreferenceStore>(*this);
        trackingChanges_ = true;
        return first;
    }
    PreferenceChanges since;
    since.cleared = std::exchange(changesCleared_, false);
    since.keys = std::exchange(changedKeys_, {});
    return since;
}

void PreferenceStore::Apply(PreferenceChanges changes) {
    if (changes.whole) {
        *this = std::move(*changes.whole);
        return;
    }
    // The clear must come before the keys: DeleteAll followed by SetString("a", "1") arrives as
    // cleared plus "a", and the other order would lose "a".
    if (changes.cleared) values_.clear();
    for (auto& [key, value] : changes.keys) {
        if (value) {
            values_.insert_or_assign(key, std::move(*value));
        } else if (const auto it = values_.find(key); it != values_.end()) {
            values_.erase(it);
        }
    }
}

bool PreferenceStore::Save() {
    // A damaged file still at the path gets another try at being moved; if that fails, nothing is
    // written.
    if (damagedInPlace_ && !SetAside()) {
        Log::Error("Preferences: not saved, " + Quoted(path_) + " still holds the damaged file");
        return false;
    }
    nlohmann::json document = nlohmann::json::object();
    // Every value is written as a JSON string, so a number loaded as 5 is saved as "5" and reads
    // back the same.
    for (const auto& [key, value] : values_) document[key] = value;
    std::string error;
    // A fresh file beside it, flushed, then renamed over it: never written in place.
    if (!Files::WriteText(path_, document.dump(2) + "\n", Durability::Flushed, &error)) {
        Log::Error("Preferences: not saved, " + error);
        return false;
    }
    return true;
}

namespace {
// A function-local static is built on first use, so other static initializers can call this safely
// in any order.
std::unique_ptr<PreferenceStore>& OpenStore() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}
}  // namespace

// Replaces the store opened before, if there is one; references to that one are no longer valid
// afterwards.
PreferenceStore& Preferences::Open(const std::filesystem::path& path) {
    OpenStore() = std::make_unique<PreferenceStore>(path);
    return *OpenStore();
}

PreferenceStore& Preferences::Store() {
    if (!OpenStore()) return Open(Application::DataPath() / DEFAULT_FILE_NAME);
    return *OpenStore();
}

// Destroys the store without calling Save. References to it end here, and the next Store() opens
// the default file afresh.
void Preferences::Close() { OpenStore().reset(); }

}  // namespace engine
