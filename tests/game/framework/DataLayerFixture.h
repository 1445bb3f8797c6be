// A fresh data folder with its preferences, an empty saved-data store, the game's data
// managers forgotten, and a settable wall clock. Restart() plays a new run of the game on
// the same disk.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/BuildSettings.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "engine/resources/Resources.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/BedDataManager.h"
#include "game/framework/CurrentRoom.h"
#include "game/framework/GiftsDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "sdk/core/PlayerPrefsWrapper.h"
#include "sdk/core/SavedData.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace data_layer_test {

class DataLayerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::Reset();
        engine::Application::SetDataPath(dir_.Path());
        // No error report may leave the machine.
        engine::BuildSettings::Set(Wrenfield::SavedData::API_SERVER_SETTING, "http://127.0.0.1:9");
        engine::Resources::SetRoot(assets_.Path());
        engine::Preferences::Open(dir_.Path() / "prefs.json");
        ForgetManagers();
        Wrenfield::SavedData::ResetForTests();
        Wrenfield::SavedData::Init();
    }

    void TearDown() override {
        ForgetManagers();
        Wrenfield::SavedData::WaitForPendingSaves();
        Wrenfield::SavedData::ResetForTests();
        engine::Preferences::Close();
        engine::Resources::SetRoot({});
        engine::BuildSettings::Remove(Wrenfield::SavedData::API_SERVER_SETTING);
        engine::Clock::UseSystemClock();
        engine::Application::Reset();
        EngineTest::TearDown();
    }

    static void ForgetManagers() {
        PlayerDataManager::ResetForTests();
        AnimalDataManager::ResetForTests();
        TempDataManager::ResetForTests();
        GiftsDataManager::ResetForTests();
        BedDataManager::ResetForTests();
        CurrentRoom::Reset();
    }

    // A new run: what is stored stays, the managers are built again on first access.
    void Restart() {
        Wrenfield::SavedData::WaitForPendingSaves();
        Wrenfield::PlayerPrefsWrapper::Save();
        engine::Preferences::Close();
        engine::Preferences::Open(dir_.Path() / "prefs.json");
        ForgetManagers();
        Wrenfield::SavedData::ResetForTests();
        Wrenfield::SavedData::Init();
    }

    // The stored text, or "<absent>".
    static std::string Stored(const std::string& key) {
        return Wrenfield::SavedData::TryGetString(key).value_or("<absent>");
    }
    // JSON values as stored (with their quotes unescaped).
    static std::string StoredJson(const std::string& key) {
        return Wrenfield::SavedData::HasKey(key) ? Wrenfield::SavedData::GetJSON(key) : "<absent>";
    }

    void WriteAsset(const std::string& relativePath, const std::string& text) {
        const auto file = assets_.Path() / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        engine::Resources::SetRoot(assets_.Path());
    }

    testing_support::TempFolder dir_;
    testing_support::TempFolder assets_;
    engine::LogCapture log_{engine::LogCapture::Quiet};
};

}  // namespace data_layer_test
