/*
 * Passes calls straight to the engine's Preferences; Save alone adds a step, blocking until
 * pending saved-data writes are done.
 */
#include "sdk/core/PlayerPrefsWrapper.h"

#include "engine/io/Preferences.h"
#include "sdk/core/SavedData.h"

namespace Wrenfield {

using engine::Preferences;

bool PlayerPrefsWrapper::HasKey(std::string_view key) { return Preferences::HasKey(key); }

void PlayerPrefsWrapper::DeleteAll() { Preferences::DeleteAll(); }

bool PlayerPrefsWrapper::Save() {
    SavedData::WaitForPendingSaves();
    // The result speaks for this write alone; the wait above passes nothing on to the caller.
    return Preferences::Save();
}

void PlayerPrefsWrapper::DeleteKey(std::string_view key) { Preferences::DeleteKey(key); }

void PlayerPrefsWrapper::SetString(std::string_view key, std::string_view value) {
    Preferences::SetString(key, value);
}

std::string PlayerPrefsWrapper::GetString(std::string_view key, std::string_view defaultValue) {
    return Preferences::GetString(key, defaultValue);
}

}  // namespace Wrenfield
