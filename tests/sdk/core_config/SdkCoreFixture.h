// A headless engine with a fresh data folder, preferences and SDK core state for
// each test, and a quiet log capture.
//
//   class ABTest : public SdkCoreTest {};
//   TEST_F(ABTest, X) { StartStore(); ...; Restart(); ... }
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/app/BuildSettings.h"
#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "engine/net/Network.h"
#include "engine/resources/Resources.h"
#include "sdk/analytics/PellixListener.h"
#include "sdk/core/ABTesting.h"
#include "sdk/core/AppConfig.h"
#include "sdk/core/PrivacySettings.h"
#include "sdk/core/SavedData.h"
#include "sdk/core/SystemUtils.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

class SdkCoreTest : public EngineTest {
protected:
    static constexpr const char* BUNDLE_ID = "com.wrenfield.bibbles";

    void SetUp() override {
        EngineTest::SetUp();
        engine::BuildSettings::Clear();
        engine::Application::Reset();
        engine::Application::SetDataPath(DataPath());
        engine::Application::SetIdentifier(BUNDLE_ID);
        engine::Application::SetSystemLanguage("en");
        engine::Application::SetSystemLocale("en-US");
        // The device language of the native tools bridge.
        Wrenfield::SystemUtils::SetDeviceLanguageSource([] { return std::string("en-US"); });
        engine::Preferences::Open(DataPath() / engine::Preferences::DEFAULT_FILE_NAME);
        ResetSdk();
    }

    void TearDown() override {
        Wrenfield::SavedData::WaitForPendingSaves();
        ResetSdk();
        engine::Preferences::Close();
        engine::Network::SetReachabilityOverride(std::nullopt);
        engine::Resources::SetRoot({});
        Wrenfield::SystemUtils::SetDeviceLanguageSource({});
        engine::Application::Reset();
        engine::BuildSettings::Clear();
        EngineTest::TearDown();
    }

    static void ResetSdk() {
        Wrenfield::SavedData::ResetForTests();
        Wrenfield::AppConfig::ResetForTests();
        Wrenfield::ABTesting::ResetForTests();
        Wrenfield::PrivacySettings::ResetForTests();
        Wrenfield::PellixListener::SetListener(nullptr);
    }

    std::filesystem::path DataPath() const { return folder.Path() / "data"; }

    // The app configuration started for a bundle id (its account comes from it); the
    // servers are a closed local port, so nothing is downloaded.
    static void StartConfigFor(const std::string& bundleId) {
        Wrenfield::AppConfig::ResetForTests();
        engine::Application::SetIdentifier(bundleId);
        engine::BuildSettings::Set("config_url_1", "http://127.0.0.1:9/");
        engine::BuildSettings::Set("config_url_2", "http://127.0.0.1:9/");
        Wrenfield::AppConfig::Init();
    }

    // The saved-data store as at a launch: a first one in a fresh folder.
    void StartStore() { Wrenfield::SavedData::Init(); }
    // A later launch: the store is reloaded from its file and preferences.
    void Restart() {
        Wrenfield::SavedData::WaitForPendingSaves();
        Wrenfield::SavedData::ResetForTests();
        engine::Preferences::Close();
        engine::Preferences::Open(DataPath() / engine::Preferences::DEFAULT_FILE_NAME);
        Wrenfield::SavedData::Init();
    }

    // A configuration document of the given country with the given settings members.
    static std::string Document(const std::string& country, nlohmann::json settings = nlohmann::json::object()) {
        nlohmann::json document;
        document["info"] = {{"bundle_id", BUNDLE_ID}, {"production_app_id", "1629"}, {"country", country}};
        document["settings"] = std::move(settings);
        return document.dump();
    }

    TempFolder folder;
    engine::LogCapture log{engine::LogCapture::Quiet};
};

}  // namespace testing_support
