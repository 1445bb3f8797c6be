// A fresh saved-data store for one test, in a temporary data folder of its own:
//
//   class MyTest : public testing_support::EngineTest {
//       testing_support::SavedDataScope saved;   // made in SetUp's place, gone after the test
//   };
#pragma once

#include "engine/app/Application.h"
#include "engine/app/BuildSettings.h"
#include "engine/io/Preferences.h"
#include "game/framework/PlayerDataManager.h"
#include "sdk/core/SavedData.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

class SavedDataScope {
public:
    SavedDataScope() {
        engine::Application::SetDataPath(dir_.Path());
        engine::BuildSettings::Set(Wrenfield::SavedData::API_SERVER_SETTING, "http://127.0.0.1:9");
        engine::Preferences::Open(dir_.Path() / "prefs.json");
        PlayerDataManager::ResetForTests();
        Wrenfield::SavedData::ResetForTests();
        Wrenfield::SavedData::Init();
    }
    ~SavedDataScope() {
        Wrenfield::SavedData::WaitForPendingSaves();
        Wrenfield::SavedData::ResetForTests();
        PlayerDataManager::ResetForTests();
        engine::Preferences::Close();
        engine::BuildSettings::Remove(Wrenfield::SavedData::API_SERVER_SETTING);
        engine::Application::Reset();
    }
    SavedDataScope(const SavedDataScope&) = delete;
    SavedDataScope& operator=(const SavedDataScope&) = delete;

private:
    TempFolder dir_;
};

}  // namespace testing_support
