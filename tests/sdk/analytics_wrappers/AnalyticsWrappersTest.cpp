/*
 * Follows analytics events from AnalyticsHelper and FirebaseWrapper to the mobile analytics and
 * attribution SDKs, and checks when they go out and with which fields. The wrappers are components
 * that need frames and a loaded configuration before they are set up, and an event sent earlier
 * waits for that. Whether it is then collected depends on the configured country rules. Listeners,
 * SDKs, configuration and saved data are static, so the fixture resets them around its tests.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/io/Preferences.h"
#include "engine/threads/MainThreadQueue.h"
#include "platform/analytics/AttributionSdk.h"
#include "platform/analytics/MobileAnalyticsSdk.h"
#include "sdk/ads/AnalyticsHelper.h"
#include "sdk/analytics/FirebaseWrapper.h"
#include "sdk/analytics/GoogleAnalytics.h"
#include "sdk/analytics/SingularWrapper.h"
#include "sdk/core/AppConfig.h"
#include "sdk/core/MobileAnalyticsSink.h"
#include "sdk/core/SavedData.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace Wrenfield;
using platform::analytics::AttributionSdk;
using platform::analytics::MobileAnalyticsSdk;

// A configuration document with the given settings members over the packaged defaults.
std::string Document(const nlohmann::json& settings, const std::string& country = "DE") {
    // Starts from the packaged file, so members a test does not name keep their defaults. value()
    // throws if the resource is missing, which fails the test at once.
    auto document = nlohmann::json::parse(engine::Resources::LoadText("app_config.android.json").value());
    document["info"]["country"] = country;
    for (const auto& [key, value] : settings.items()) document["settings"][key] = value;
    return document.dump();
}

class WrappersTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::Reset();
        // Set before anything is stored: a loaded configuration writes its cache into this folder.
        engine::Application::SetDataPath(dir_.Path());
        engine::Preferences::Open(dir_.Path() / "prefs.json");
        SavedData::ResetForTests();
        SavedData::Init();
        // Init may leave a save running on a worker; waiting for it keeps that save out of the
        // test body.
        SavedData::WaitForPendingSaves();
        AppConfig::ResetForTests();
        AnalyticsHelper::ResetForTests();
        FirebaseWrapper::ResetForTests();
        SingularWrapper::ResetForTests();
        MobileAnalyticsSdk::Reset();
        AttributionSdk::Reset();
        // The listeners register after the resets, so they are added to a cleared state.
        FirebaseAdTrackingListener::Init();
        SingularAdTracking::Init();
        SingularWrapper::AddInitEvent();
    }
    void TearDown() override {
        MobileAnalyticsSink::Set(nullptr);
        SingularWrapper::ResetForTests();
        FirebaseWrapper::ResetForTests();
        AnalyticsHelper::ResetForTests();
        AppConfig::ResetForTests();
        SavedData::ResetForTests();
        engine::Preferences::Close();
        // Work still posted to the main thread would otherwise run in a later test.
        engine::MainThreadQueue::Clear();
        engine::Application::Reset();
        EngineTest::TearDown();
    }

    void StartWrappers() {
        auto* object = engine::GameObject::Create("Analytics");
        object->AddComponent<FirebaseWrapper>();
        object->AddComponent<SingularWrapper>();
    }
    void LoadConfig(const nlohmann::json& settings, const std::string& country = "DE") {
        ASSERT_TRUE(AppConfig::InitData(Document(settings, country)));
    }
    // DE, the default country of LoadConfig, is not in this list, so these settings leave
    // collection switched on.
    static constexpr const char* KEYS = R"({"singular_api_key":"key","singular_api_secret":"secret",
                                            "ga_disabled_countries":"us;GB"})";

    // Members are destroyed after TearDown, so preferences and saved data are closed before the
    // folder goes.
    testing_support::TempFolder dir_;
};

TEST(GoogleAnalyticsTest, DisabledCountriesDecideCollection) {
    // InitData writes the configuration cache into the data folder: a folder of its own.
    testing_support::TempFolder dir;
    engine::Application::SetDataPath(dir.Path());
    struct Case {
        bool hasSettings;
        bool disabled;
        std::string countries, country;
        bool expected;
    };
    const std::vector<Case> cases = {
        {false, false, "us", "DE", false}, {true, true, "us", "DE", false}, {true, false, "", "DE", false},
        {true, false, "US;gb", "us", false}, {true, false, "US;gb", "GB", false}, {true, false, "US;gb", "de", true},
    };
    for (const auto& c : cases) {
        // Cleared in each pass, so the case without settings really runs without them. Country
        // codes match without regard to case: with US;gb, both us and GB are refused, and de is
        // allowed.
        AppConfig::ResetForTests();
        if (c.hasSettings) {
            AppConfig::InitData(Document({{"ga_disabled", c.disabled}, {"ga_disabled_countries", c.countries}},
                                         c.country));
        }
        EXPECT_EQ(GoogleAnalytics::CanSendEvent(), c.expected) << c.countries << " / " << c.country;
    }
    AppConfig::ResetForTests();
    // Applying a configuration saves the store on a worker: that save ends before the
    // folder goes.
    SavedData::ResetForTests();
    engine::Application::Reset();
}

TEST_F(WrappersTest, EventsWaitForSetUpThenFollowTheCollectionSwitch) {
    // With no wrapper yet, the event is kept, and thirty frames without a configuration do not
    // release it. Once the settings are in, it goes out exactly once with its label and value.
    FirebaseWrapper::TrackEvent("shop", "buy", "hat", 2.5);  // before any wrapper exists
    StartWrappers();
    Frames(30);
    EXPECT_TRUE(MobileAnalyticsSdk::Events().empty()) << "held until the configuration has loaded";
    LoadConfig(nlohmann::json::parse(KEYS));
    Frames(12);
    ASSERT_TRUE(FirebaseWrapper::is_initialized());
    EXPECT_TRUE(FirebaseWrapper::analytics_enabled);
    const auto custom = MobileAnalyticsSdk::EventsNamed("custom_event");
    ASSERT_EQ(custom.size(), 1u);
    EXPECT_EQ(custom[0].Text("label"), "hat");
    EXPECT_EQ(custom[0].Number("value"), 2.5);
}

TEST_F(WrappersTest, NoDisabledCountriesKeepsCollectionOffButTheImpressionStillGoes) {
    StartWrappers();
    LoadConfig({{"ga_disabled_countries", ""}});
    Frames(12);
    ASSERT_TRUE(FirebaseWrapper::is_initialized());
    EXPECT_FALSE(FirebaseWrapper::analytics_enabled);
    ImpressionData impression;
    impression.currency = "eur";
    impression.value = 0.02;
    AnalyticsHelper::TrackAdImpressionEvent("test", "video", "3", "between_scenes", AnalyticsHelper::ALL_TRACKERS,
                                            impression);
    Frames(12);
    // ad_finished follows the collection switch and is withheld; ad_impression takes a direct path
    // and arrives, its currency in upper case.
    EXPECT_TRUE(MobileAnalyticsSdk::EventsNamed("ad_finished").empty());
    const auto direct = MobileAnalyticsSdk::EventsNamed("ad_impression");
    ASSERT_EQ(direct.size(), 1u);
    EXPECT_EQ(direct[0].Text("currency"), "EUR");
}

TEST_F(WrappersTest, TenthImpressionOnTheInstallDayReachesBothSdks) {
    engine::Application::SetDeviceMemoryMB(3584);
    StartWrappers();
    LoadConfig(nlohmann::json::parse(KEYS));
    Frames(12);
    AttributionSdk* attribution = AttributionSdk::Instance();
    ASSERT_TRUE(SingularWrapper::is_initialized());
    EXPECT_EQ(attribution->GlobalProperty("ram"), "4");
    EXPECT_EQ(attribution->SessionTimeout(), 43200);
    EXPECT_EQ(attribution->EventsNamed("app_open").size(), 1u);

    ImpressionData impression;
    impression.ad_platform = "test";
    impression.ad_source = "network";
    impression.currency = "XYZ";
    impression.value = 0.01;
    AnalyticsHelper::TrackAdImpressionEvent("test", "video", "10", "between_scenes", AnalyticsHelper::ALL_TRACKERS,
                                            impression);
    // The day event is raised by hand on the registered trackers and accounts for
    // ad_finished_24h_10, beside the names that follow from the impression.
    for (const auto& tracker : AnalyticsHelper::onTrackAdDayImpressionEvents) {
        tracker->TrackAdDayImpressionEvents(0, "test", "video", "10");
    }
    Frames(12);
    for (const char* name : {"ad_finished", "ad_finished_10", "ad_finished_24h_10"}) {
        EXPECT_EQ(MobileAnalyticsSdk::EventsNamed(name).size(), 1u) << name;
        EXPECT_EQ(attribution->EventsNamed(name).size(), 1u) << name;
    }
    EXPECT_EQ(MobileAnalyticsSdk::EventsNamed("ad_finished")[0].Text("finished_count"), "10");
    EXPECT_EQ(attribution->EventsNamed("ad_finished")[0].attributes.at("finished_count"), "10");
    EXPECT_EQ(MobileAnalyticsSdk::EventsNamed("ad_impression")[0].Text("currency"), "USD");
    ASSERT_EQ(attribution->Revenues().size(), 1u);
    EXPECT_EQ(attribution->Revenues()[0].networkName, "network");
    EXPECT_FALSE(attribution->Revenues()[0].adUnitId.has_value()) << "empty fields stay out of the record";
}

TEST_F(WrappersTest, RamPropertyRoundsHalvesToEven) {
    for (const auto& [megabytes, expected] : std::vector<std::pair<int, std::string>>{
             {3584, "4"}, {2560, "2"}, {512, "1"}, {8192, "8"}}) {
        SingularWrapper::ResetForTests();
        AttributionSdk::Reset();
        engine::Application::SetDeviceMemoryMB(megabytes);
        SingularWrapper::Init("key", "secret");
        EXPECT_EQ(AttributionSdk::Instance()->GlobalProperty("ram"), expected) << megabytes;
    }
}

TEST_F(WrappersTest, FirstOpenGoesOnceAboutFiveSecondsAfterSetUp) {
    StartWrappers();
    LoadConfig(nlohmann::json::parse(KEYS));
    // No event after 45 frames and one after 65 fits a delay of about five seconds at a tenth of a
    // second per frame; 100 more frames show that it is not repeated.
    Frames(45);
    EXPECT_TRUE(AttributionSdk::Instance()->EventsNamed("first_open").empty());
    Frames(20);
    EXPECT_EQ(AttributionSdk::Instance()->EventsNamed("first_open").size(), 1u);
    Frames(100);
    EXPECT_EQ(AttributionSdk::Instance()->EventsNamed("first_open").size(), 1u);
}

TEST_F(WrappersTest, WithoutKeysOrSdkNothingIsTracked) {
    engine::LogCapture log(engine::LogCapture::Quiet);
    SingularWrapper::Init("", "secret");
    EXPECT_FALSE(SingularWrapper::is_initialized());
    EXPECT_TRUE(AttributionSdk::Instance()->IsAllTrackingStopped());
    // From here the keys are present and the SDK is missing, so the failure has a different cause
    // from the one above: Init logs an error and stays uninitialized.
    AttributionSdk::SetAvailable(false);
    SingularWrapper::Init("key", "secret");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "SingularWrapper:Init: Singular SDK instance is null"));
    EXPECT_FALSE(SingularWrapper::is_initialized());
}

TEST_F(WrappersTest, MissingDependenciesKeepTheWrapperDown) {
    engine::LogCapture log(engine::LogCapture::Quiet);
    // Set before the wrappers start, so their dependency check already meets it.
    MobileAnalyticsSdk::SetDependencyStatus(platform::analytics::DependencyStatus::UnavailableMissing);
    StartWrappers();
    LoadConfig(nlohmann::json::parse(KEYS));
    // Other tests find the wrapper set up within 12 frames, so 20 rule out that it merely needed
    // more time.
    Frames(20);
    EXPECT_FALSE(FirebaseWrapper::is_initialized());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Could not resolve all Firebase dependencies: UnavailableMissing"));
}

// Codes are matched without regard to case and returned in upper case, so eur comes back as EUR;
// XYZ has no match and falls back to USD.
TEST(FirebaseCurrencyTest, UnknownCodesBecomeDollars) {
    EXPECT_EQ(FirebaseAdTrackingListener::GetFirebaseCurrency("eur"), "EUR");
    EXPECT_EQ(FirebaseAdTrackingListener::GetFirebaseCurrency("BRL"), "BRL");
    EXPECT_EQ(FirebaseAdTrackingListener::GetFirebaseCurrency("XYZ"), "USD");
    EXPECT_EQ(FirebaseAdTrackingListener::GetFirebaseCurrency(""), "USD");
}

}  // namespace
