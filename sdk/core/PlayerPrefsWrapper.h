// PlayerPrefsWrapper: the SDK's forwarding layer over the engine's Preferences.
//
//   PlayerPrefsWrapper::SetString("consent", "1");
//   PlayerPrefsWrapper::Save();
//
// Save waits for the saved-data worker first, which may be writing the same preferences
// file from a copy (SavedData::Save), so the two writes never overlap. Main thread only.
#pragma once

#include <string>
#include <string_view>

namespace Wrenfield {

class PlayerPrefsWrapper {
public:
    static bool HasKey(std::string_view key);
    static void DeleteAll();
    static bool Save();
    static void DeleteKey(std::string_view key);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static constexpr bool IsEditor() { return false; }
};

}  // namespace Wrenfield
