// Preferences: the game's small persistent key/value store, like a phone's preferences.
//
//   Preferences::Open(Application::DataPath() / "preferences.json");
//   Preferences::SetInt("coins", 120);
//   int coins = Preferences::GetInt("coins", 0);
//   Preferences::Save();              // explicit flush; nothing is written before it
//
// Every value is kept as text in one JSON object ({"coins": "120"}), so a number read
// back as a string gives its text and a getter on text of another kind gives the
// default. Save writes a temporary file, syncs it and renames it over the old one, so a
// crash leaves either the old file or the new one. A file that cannot be read or parsed
// is logged, renamed to "<file>.corrupt" (or ".corrupt.1", ...) and the store starts
// empty; it is never written over. Used without Open, the store opens
// "<Application::DataPath()>/preferences.json".
//
// Main thread only. PreferenceStore is the same store as an object, for tests and tools.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore;

// What changed in a store since it was last asked, for a copy kept elsewhere (the
// saved-data worker writes the preferences file from one, off the frame thread).
struct PreferenceChanges {
    // Set the first time a store is asked: the copy starts as this.
    std::unique_ptr<PreferenceStore> whole;
    bool cleared = false;  // DeleteAll came before the keys below
    // Each changed key's new text, or none when it was deleted.
    using Keys = std::map<std::string, std::optional<std::string>, std::less<>>;
    Keys keys;
};

class PreferenceStore {
public:
    // Loads the file if it exists (see above for a damaged one).
    explicit PreferenceStore(std::filesystem::path path);

    void SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // False (and logged) when the file could not be written; the values stay in memory.
    bool Save();

    const std::filesystem::path& Path() const { return path_; }
    std::size_t Count() const { return values_.size(); }
    // Where a damaged file was moved by the load, or empty.
    const std::filesystem::path& SetAsidePath() const { return setAsidePath_; }

    // The changes since the last call: the whole store on the first call, which also
    // starts keeping track of them. Apply brings a copy up to date with them.
    PreferenceChanges TakeChanges();
    void Apply(PreferenceChanges changes);

private:
    void Load();
    bool SetAside();

    std::filesystem::path path_;
    std::map<std::string, std::string, std::less<>> values_;
    std::filesystem::path setAsidePath_;
    bool damagedInPlace_ = false;  // a damaged file that could not be moved: never overwrite it
    bool trackingChanges_ = false;
    // Since the last TakeChanges, while tracking.
    bool changesCleared_ = false;
    PreferenceChanges::Keys changedKeys_;
};

class Preferences {
public:
    static PreferenceStore& Open(const std::filesystem::path& path);
    // The open store, opening the default file first if needed.
    static PreferenceStore& Store();
    static void Close();

    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static bool Save() { return Store().Save(); }
    static std::filesystem::path Path() { return Store().Path(); }

    static constexpr const char* DEFAULT_FILE_NAME = "preferences.json";
};

}  // namespace engine
