/*
 * Keeps one process-wide map of setting names to text values behind a mutex, filled from JSON and
 * then read or changed one key at a time. A load runs from LoadFromCommandLine through LoadFile,
 * or from LoadText, to Parse, which builds a separate map without holding the lock, and then to
 * Replace, which puts it in place. Because of that split a failed parse leaves the live map alone,
 * and a reader sees the old settings or the new ones, not a mixture. An unknown key only causes a
 * warning, while a value that breaks its rule is removed.
 */
#include "engine/app/BuildSettings.h"

#include <algorithm>
#include <charconv>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

using Values = std::map<std::string, std::string, std::less<>>;

// Reached through State(); the mutex must be held for as long as values, or an iterator into it,
// is in use.
struct SettingsState {
    std::mutex mutex;
    Values values;
};

// Never destroyed: worker tasks still running at exit may use it.
SettingsState& State() {
    // The language initialises a local static once even when several threads make the first call
    // together, so they all lock the same mutex.
    static SettingsState* state = new SettingsState();
    return *state;
}

// Every key some part of the game reads. README.md lists the same keys with their
// meaning and default (a test holds the two together).
constexpr std::string_view KNOWN_KEYS[] = {
    "account_title_bundle_id", "aes_init_vector", "aes_password", "aes_salt", "api_server", "app_id",
    "build_bundle_id", "build_feature_symbols", "bundle_id", "config_url_1", "config_url_2", "data_path", "debug_console_key", "device_handheld",
    "device_id", "device_memory_mb", "device_model", "engine_runtime_folder", "ironsource_banner_ad_unit", "language", "locale", "pellix_config_host",
    "performance_monitor", "platform", "privacy_policy_copperline", "privacy_policy_larkspur", "privacy_policy_thimble",
    "privacy_policy_wrenfield", "production_app_id", "screen_dpi", "screen_height", "screen_width",
    "snapshot_server", "snapshot_storage",
    "target_frame_rate", "version",
};

// The whole text must be digits that fit an int and exceed zero. "2048" passes; "2048.0" fails
// because parsing stops at the dot, "99999999999" fails on overflow, and "0", " 5" and the empty
// text fail too.
bool PositiveWholeNumber(std::string_view text) {
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size() && value > 0;
}

bool MobilePlatform(std::string_view text) { return text == "Android" || text == "IPhonePlayer"; }

bool SnapshotStorage(std::string_view text) { return text == "local" || text == "online"; }

// Checks only the form: the length first, then each character, with both letter cases accepted.
bool Sha512Digest(std::string_view text) {
    return text.size() == 128 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

// Keys whose readers need a value of one form. A value of another form is dropped at load
// (so that every reader falls back on its default) with one warning naming the key.
struct ValueRule {
    std::string_view key;
    // Completes the warning "'key' is not ...", so it has to read as a noun phrase.
    const char* expected;
    bool (*accepts)(std::string_view);
};
constexpr ValueRule VALUE_RULES[] = {
    {"debug_console_key", "a SHA-512 digest (128 hexadecimal digits)", Sha512Digest},
    {"device_memory_mb", "a positive whole number", PositiveWholeNumber},
    {"platform", "Android or IPhonePlayer", MobilePlatform},
    {"screen_dpi", "a positive whole number", PositiveWholeNumber},
    {"screen_height", "a positive whole number", PositiveWholeNumber},
    {"screen_width", "a positive whole number", PositiveWholeNumber},
    {"snapshot_storage", "local or online", SnapshotStorage},
    {"target_frame_rate", "a positive whole number", PositiveWholeNumber},
};

// `source` names the input in messages; values never appear in them.
std::optional<Values> Parse(std::string_view text, const std::string& source) {
    // Returns nullopt for input that is unusable as a whole, but an empty map for "{}". Replace
    // treats the two differently: the first keeps the old settings, the second clears them.
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // Only the byte offset is reported, because the library's own message quotes the text it
        // last read, which may be part of a value.
        Log::Error("Build settings " + source + " are not valid JSON (at byte " + std::to_string(e.byte) + ")");
        return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        // The text is JSON but not readable as such, e.g. a number too large for any type.
        Log::Error("Build settings " + source + " hold a value that cannot be read");
        return std::nullopt;
    }
    if (!document.is_object()) {
        Log::Error("Build settings " + source + " must hold one JSON object");
        return std::nullopt;
    }
    Values values;
    for (const auto& [key, value] : document.items()) {
        if (!BuildSettings::IsKnownKey(key)) {
            // Still kept (a later build may read it), but a typo must not pass unseen.
            Log::Warning("Build settings " + source + ": unknown key '" + key + "'; nothing reads it");
        }
        if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else if (value.is_number() || value.is_boolean()) {
            // dump() gives the JSON spelling, so true becomes "true" and 2048 becomes "2048",
            // while 2048.0 stays "2048.0" and would fail a whole-number rule.
            values[key] = value.dump();
        } else {
            Log::Warning("Build settings " + source + ": '" + key + "' is not a string, number or boolean; ignored");
        }
    }
    // Runs after the values have become text, so 2048 and "2048" meet the same check. Erasing the
    // entry, rather than storing a default, makes Has return false and lets Get use its caller's
    // default.
    for (const ValueRule& rule : VALUE_RULES) {
        const auto it = values.find(rule.key);
        if (it == values.end() || rule.accepts(it->second)) continue;
        Log::Warning("Build settings " + source + ": '" + std::string(rule.key) + "' is not " + rule.expected +
                     "; its default is kept");
        values.erase(it);
    }
    return values;
}

// Takes the outcome of Parse and passes its success on. The lock covers only the exchange of maps,
// so parsing and logging do not hold up readers.
bool Replace(std::optional<Values> values) {
    if (!values) return false;
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.values = std::move(*values);
    return true;
}

}  // namespace

bool BuildSettings::LoadFile(const std::filesystem::path& path, std::string* error) {
    const std::string source = "file '" + path.string() + "'";
    std::string readError;
    const auto text = Files::ReadText(path, &readError);
    if (!text) {
        const std::string message = "Build settings " + source + " cannot be read: " + readError;
        // The caller's string receives read failures only; a file that is read but does not parse
        // is logged by Parse, and the string is left as it was.
        if (error) {
            *error = message;
        } else {
            Log::Error(message);
        }
        return false;
    }
    return Replace(Parse(*text, source));
}

bool BuildSettings::LoadText(std::string_view jsonText) { return Replace(Parse(jsonText, "text")); }

// The first matching argument decides the result and later ones are not looked at. The scan starts
// at 1 because argv[0] is the program name.
bool BuildSettings::LoadFromCommandLine(int argc, const char* const* argv) {
    constexpr std::string_view FLAG = "--settings";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == FLAG) {
            if (i + 1 >= argc) {
                Log::Error("--settings needs a file name");
                return false;
            }
            return LoadFile(argv[i + 1]);
        }
        // The size test comes before the index so that the character after the flag exists. In
        // "--settings=a.json" the flag takes 10 characters, '=' is at index 10 and the name starts
        // at 11; "--settingsX" is passed over.
        if (arg.starts_with(FLAG) && arg.size() > FLAG.size() && arg[FLAG.size()] == '=') {
            return LoadFile(std::string(arg.substr(FLAG.size() + 1)));
        }
    }
    return true;
}

std::span<const std::string_view> BuildSettings::KnownKeys() { return KNOWN_KEYS; }

bool BuildSettings::IsKnownKey(std::string_view key) {
    // A linear search, so the result does not depend on the table being sorted.
    return std::find(std::begin(KNOWN_KEYS), std::end(KNOWN_KEYS), key) != std::end(KNOWN_KEYS);
}

// Returns a copy, since a reference into the map could dangle once the lock is released. The
// default stands in for a missing key only; a stored empty string is returned as it is.
std::string BuildSettings::Get(std::string_view key, std::string_view defaultValue) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    const auto it = state.values.find(key);
    return it == state.values.end() ? std::string(defaultValue) : it->second;
}

bool BuildSettings::Has(std::string_view key) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.values.find(key) != state.values.end();
}

// Stores the text as given, adding or overwriting: the known-key check and the value rules belong
// to Parse and do not run here.
void BuildSettings::Set(std::string_view key, std::string_view value) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.values.insert_or_assign(std::string(key), std::string(value));
}

void BuildSettings::Remove(std::string_view key) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    const auto it = state.values.find(key);
    if (it != state.values.end()) state.values.erase(it);
}

void BuildSettings::Clear() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.values.clear();
}

// A snapshot: later changes to the settings do not show in it, and the caller can walk it without
// a lock.
std::map<std::string, std::string, std::less<>> BuildSettings::All() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.values;
}

}  // namespace engine
