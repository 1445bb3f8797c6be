// BuildSettings: the build's configuration, one flat JSON object of strings
// ({"bundle_id": "...", "version": "1.4.0", "language": "en", "api_secret": "..."}).
//
//   BuildSettings::LoadFromCommandLine(argc, argv);    // "--settings FILE" / "--settings=FILE"
//   Application::ApplySettings();
//   std::string host = BuildSettings::Get("api_host", "https://localhost");
//
// Numbers and booleans in the file are kept as their text ("device_memory_mb": 2048 ->
// "2048"). Values may be secrets, so nothing here ever logs or prints a value, not even
// in a parse error; messages name the file, the key or the byte offset only. A load that
// fails leaves the previous settings untouched. Thread-safe.
#pragma once

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class BuildSettings {
public:
    // Replace every setting with the file's / the text's content. False (logged) on error;
    // with `error` given, a file that cannot be read is told there instead of logged.
    // A key no part of the game reads is logged as a warning by name and kept.
    static bool LoadFile(const std::filesystem::path& path, std::string* error = nullptr);
    static bool LoadText(std::string_view jsonText);
    // Loads the file named by "--settings FILE" if there is one; true when none is given.
    static bool LoadFromCommandLine(int argc, const char* const* argv);

    static std::string Get(std::string_view key, std::string_view defaultValue = {});
    static bool Has(std::string_view key);
    static void Set(std::string_view key, std::string_view value);
    static void Remove(std::string_view key);
    static void Clear();
    static std::map<std::string, std::string, std::less<>> All();
    // The keys the game reads, sorted.
    static std::span<const std::string_view> KnownKeys();
    static bool IsKnownKey(std::string_view key);
};

}  // namespace engine
