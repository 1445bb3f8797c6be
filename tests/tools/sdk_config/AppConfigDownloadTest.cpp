/*
 * Tests how AppConfig finds its document: from the first server, then the second, then the cached
 * file, then the embedded one, with a new round 30 seconds after all have failed. Both config
 * services run in one local server and read the same folder. StartSdk begins the load and Step
 * carries it on by a frame, so limits are counted in frames while real answers take real time. The
 * tests then read AppConfig's static state, the log, the recorded analytics calls and the requests
 * that each service kept.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/io/Files.h"
#include "engine/resources/Resources.h"
#include "sdk/analytics/PellixRecorder.h"
#include "sdk/core/FileWrapper.h"
#include "tests/sdk/core_config/SdkCoreFixture.h"
#include "tools/devserver/ConfigService.h"
#include "tools/devserver/DevServer.h"

using devserver::ConfigMode;
using Wrenfield::ABTesting;
using Wrenfield::AppConfig;

namespace {

class AppConfigDownloadTest : public testing_support::SdkCoreTest {
protected:
    void SetUp() override {
        SdkCoreTest::SetUp();
        engine::Files::CreateFolder(served);
        // The addresses below hold the server's port, so the server has to be started first, and
        // they must be set before StartSdk begins the load.
        ASSERT_GT(server.Start(), 0);
        engine::BuildSettings::Set("config_url_1", first.BaseUrl(server));
        engine::BuildSettings::Set("config_url_2", second.BaseUrl(server));
        engine::GameObject::Create("FileWrapper")->AddComponent<Wrenfield::FileWrapper>();
        recorder = Wrenfield::PellixRecorder::Register();
        // Counts how often a document is applied. The id is kept because TearDown needs it to take
        // the handler off again.
        initialized = AppConfig::OnConfigInitialized += [this] { ++documentsApplied; };
    }

    void TearDown() override {
        // The event is static and outlives the fixture; a handler left on it would later write to
        // an object that is gone.
        AppConfig::OnConfigInitialized -= initialized;
        // Stopping also releases an answer that is still held, such as the 31 second one, so the
        // test does not wait for it.
        server.Stop();
        SdkCoreTest::TearDown();
    }

    // The SDK root's start-up order for the parts under test.
    void StartSdk() {
        StartStore();
        ABTesting::Init();
        AppConfig::Init();
    }

    // One frame of the SDK root's pump.
    void Step() {
        Frame();
        Wrenfield::SavedData::Update();
        AppConfig::Update();
    }

    // Frames until the condition holds; real answers from the server need real time.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 3000) {
        // The condition is tested before each frame, so one that already holds costs none, and
        // once more after the last. Frame time runs far ahead of real time here: 300 frames can
        // pass in about 0.3 seconds and still count as the 30 seconds a download is given.
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }

    // Real time only, no frames: the frame count stays exact.
    static bool WaitFor(const std::function<bool()>& condition) {
        // At least 5 seconds of real time go by before it gives up.
        for (int i = 0; i < 5000 && !condition(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return condition();
    }

    // Steps does not sleep, so it suits tests that need an exact number of frames, not those that
    // wait for an answer.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) Step();
    }

    std::string Url(const devserver::ConfigService& service) const {
        // The address AppConfig is expected to ask for, query included; the tests look for it in
        // the log.
        return service.BaseUrl(server) + BUNDLE_ID + ".android.json?lang=en&cl=en-US&production_app_id=1629";
    }

    void Serve(const std::string& document) const {
        // Both services read this one file, so a document served here is served by both. Until a
        // test calls Serve the folder is empty and they have no document to give.
        std::ofstream(served / (std::string(BUNDLE_ID) + ".android.json")) << document;
    }

    std::filesystem::path CacheFile() const { return DataPath() / AppConfig::CONFIG_FILE_NAME_JSON; }

    // An ASSERT in a helper leaves only the helper; the test itself goes on with the failure
    // noted.
    void WriteCache(const std::string& text) const { ASSERT_TRUE(engine::Files::WriteText(CacheFile(), text)); }

    // An assets folder of the test's own, with an embedded document when one is given.
    void UseAssets(const std::optional<std::string>& embedded) const {
        // Without a document the folder stays empty, which takes the embedded source away as well.
        const auto assets = folder.Path() / "assets";
        engine::Files::CreateFolder(assets);
        if (embedded) {
            engine::Files::WriteText(assets / (std::string(AppConfig::CONFIG_FILE_NAME_ANDROID) + ".json"), *embedded);
        }
        engine::Resources::SetRoot(assets);
    }

    void BothServers(ConfigMode mode) {
        // The whole behaviour is replaced, so a delay set earlier goes back to its default.
        first.SetBehaviour({mode});
        second.SetBehaviour({mode});
    }

    std::size_t LogCount(const std::string& text) const {
        std::size_t count = 0;
        // Entries are compared as a whole, so a longer line that merely contains the text is not
        // counted.
        for (const auto& entry : log.Entries()) count += entry.text == text ? 1 : 0;
        return count;
    }

    // Has to stand before the two services, which take this path when they are added.
    std::filesystem::path served = folder.Path() / "served";
    devserver::DevServer server;
    devserver::ConfigService& first = server.Add<devserver::ConfigService>("/config1/", served);
    devserver::ConfigService& second = server.Add<devserver::ConfigService>("/config2/", served);
    std::shared_ptr<Wrenfield::PellixRecorder> recorder;
    engine::SubscriptionId initialized = 0;
    int documentsApplied = 0;
};

TEST_F(AppConfigDownloadTest, DownloadsAppliesAndThenCachesTheDocument) {
    Serve(Document("GB", {{"ads_enabled", true},
                          {"ab_tests",
                           {{"tests",
                             {{{"test_id", 4}, {"percentage", 1.0}, {"enabled_countries", "US;GB"},
                               {"variants", {{{"variant_id", 9}, {"parameters", "big_eggs"}}}}}}}}}}));
    StartSdk();
    // Init sends the first request itself: the state and the log line are there before any frame
    // has run.
    ASSERT_EQ(AppConfig::state(), AppConfig::STATE_LOADING);
    EXPECT_TRUE(log.Contains("Loading config: " + Url(first)));

    ASSERT_TRUE(StepUntil([] { return AppConfig::state() == AppConfig::STATE_LOADED; }));
    EXPECT_TRUE(AppConfig::settings.ads_enabled);
    EXPECT_EQ(AppConfig::info.country, "GB");
    EXPECT_FALSE(AppConfig::using_embedded_config());
    EXPECT_TRUE(log.Contains("Config loaded from: " + Url(first)));
    EXPECT_TRUE(log.Contains(std::string("Config loaded: ") + BUNDLE_ID));
    EXPECT_TRUE(log.Contains("App config rewarded_ads_enabled: False"));
    // The document's one test has a percentage of 1.0 and lists GB, the document's own country, so
    // test 4 has to be the one chosen.
    EXPECT_EQ(ABTesting::test_id(), 4);
    EXPECT_EQ(documentsApplied, 1);
    ASSERT_EQ(recorder->Calls("TrackConfigLoaded").size(), 1u);
    EXPECT_EQ(recorder->Calls("TrackConfigLoaded")[0].arguments[0], Url(first));

    auto requests = first.Requests().All();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, std::string("/config1/") + BUNDLE_ID + ".android.json");
    EXPECT_NE(requests[0].target.find("?lang=en&cl=en-US&production_app_id=1629"), std::string::npos);
    // The second server is a fallback, so it must not be asked when the first one answers well.
    EXPECT_EQ(second.Requests().Count(), 0u);

    const auto xmlFile = DataPath() / AppConfig::CONFIG_FILE_NAME_XML;
    std::string servedText;
    {
        // The cache has to hold the served text character for character, so the comparison starts
        // from the file itself. The block closes the stream before the waiting begins.
        std::ifstream in(served / (std::string(BUNDLE_ID) + ".android.json"));
        servedText.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string xmlText =
        R"(<?xml version="1.0" encoding="utf-8"?><data><settings><production_app_id>1629</production_app_id></settings></data>)";
    // The writes run on a worker: a file may already exist while its text is still on the way.
    EXPECT_TRUE(StepUntil([&] {
        return engine::Files::ReadText(CacheFile()) == servedText && engine::Files::ReadText(xmlFile) == xmlText;
    }));
    // Compared again after the wait so that a failure prints both texts and not just "false".
    EXPECT_EQ(engine::Files::ReadText(CacheFile()), servedText);
    EXPECT_EQ(engine::Files::ReadText(xmlFile), xmlText);

    // Loaded for the run: no further download.
    Steps(400);
    // 400 frames are 40 seconds of frame time, well past the 30 seconds after which a failed load
    // would ask again.
    EXPECT_EQ(first.Requests().Count(), 1u);
}

TEST_F(AppConfigDownloadTest, DevelopmentServersSampleDocumentApplies) {
    devserver::DevServer sample;
    auto& sampleServer =
        sample.Add<devserver::ConfigService>("/config1/", engine::Resources::SourceTree() / "tools/devserver/configs");
    ASSERT_GT(sample.Start(), 0);
    // Takes the place of the address from SetUp, so the sample document is the first one asked
    // for.
    engine::BuildSettings::Set("config_url_1", sampleServer.BaseUrl(sample));
    StartSdk();
    ASSERT_TRUE(StepUntil([] { return AppConfig::state() == AppConfig::STATE_LOADED; }));
    EXPECT_EQ(AppConfig::info.country, "GB");
    EXPECT_EQ(sampleServer.Requests().Count(), 1u);
}

// Sends every request under /moved/ on to the same path and query under `to`.
class RedirectService : public devserver::DevService {
public:
    explicit RedirectService(std::string to) : to_(std::move(to)) {}
    void Register(httplib::Server& server) override {
        server.Get("/moved/.*", [this](const httplib::Request& request, httplib::Response& response) {
            // The target still carries the query, so cutting off the prefix is enough:
            // /moved/a.json?lang=en becomes a.json?lang=en behind the new base, which has to end
            // in a slash.
            response.set_redirect(to_ + request.target.substr(std::string("/moved/").size()));
        });
    }

private:
    std::string to_;
};

TEST_F(AppConfigDownloadTest, ARedirectedDownloadIsLoggedWithTheAddressItCameFrom) {
    Serve(Document("GB"));
    devserver::DevServer elsewhere;
    // The redirect leads to the second service of the fixture's server, a different server from
    // the one that is asked.
    elsewhere.Add<RedirectService>(second.BaseUrl(server));
    ASSERT_GT(elsewhere.Start(), 0);
    const std::string movedBase = elsewhere.BaseUrl() + "/moved/";
    engine::BuildSettings::Set("config_url_1", movedBase);
    StartSdk();
    ASSERT_TRUE(StepUntil([] { return AppConfig::state() == AppConfig::STATE_LOADED; }));
    EXPECT_EQ(AppConfig::info.country, "GB");
    EXPECT_EQ(first.Requests().Count(), 0u);
    // The second configured address leads to this service too, so the count alone does not prove a
    // redirect; the log line below does.
    EXPECT_EQ(second.Requests().Count(), 1u);
    const std::string asked = movedBase + BUNDLE_ID + ".android.json?lang=en&cl=en-US&production_app_id=1629";
    EXPECT_TRUE(log.Contains("Config loaded from: " + Url(second) + " (redirected from " + asked + ")"));
}

TEST_F(AppConfigDownloadTest, WithoutNetworkEachServerFailsInOneFrameThenTheCacheApplies) {
    engine::Network::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    // Even a request that got through would bring no document, so what is applied can only come
    // from the cache.
    BothServers(ConfigMode::Fail);
    WriteCache(Document("DE"));
    StartSdk();

    // One frame is enough for the first server to fail and the second to be asked; the state stays
    // at loading in between.
    Step();
    EXPECT_EQ(LogCount("Config failed to load"), 1u);
    EXPECT_TRUE(log.Contains("Loading config: " + Url(second)));
    EXPECT_EQ(AppConfig::state(), AppConfig::STATE_LOADING);

    // The second failure and the reading of the cache fall into the same frame, so no third step
    // is needed.
    Step();
    EXPECT_EQ(LogCount("Config failed to load"), 2u);
    EXPECT_EQ(AppConfig::state(), AppConfig::STATE_LOADED);
    EXPECT_TRUE(log.Contains("Config loaded from: cached"));
    EXPECT_EQ(AppConfig::info.country, "DE");
    ASSERT_EQ(recorder->Calls("TrackConfigLoaded").size(), 1u);
    // Where a download reports its address, a cached document reports the word "cached".
    EXPECT_EQ(recorder->Calls("TrackConfigLoaded")[0].arguments[0], "cached");
}

TEST_F(AppConfigDownloadTest, WithoutNetworkOrCacheTheEmbeddedDocumentAppliesAsCountryXX) {
    engine::Network::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    BothServers(ConfigMode::Fail);
    UseAssets(Document("GB"));
    StartSdk();
    // One frame for each server; the embedded document is applied within the second.
    Steps(2);

    EXPECT_EQ(AppConfig::state(), AppConfig::STATE_LOADED);
    EXPECT_TRUE(log.Contains("Config loaded from: embedded"));
    // The document says GB, but an embedded one does not know where the player is, so its country
    // is replaced by XX.
    EXPECT_EQ(AppConfig::info.country, "XX");
    EXPECT_TRUE(AppConfig::using_embedded_config());
    EXPECT_EQ(documentsApplied, 1);
    ASSERT_EQ(recorder->Calls("TrackConfigLoaded").size(), 1u);
    EXPECT_EQ(recorder->Calls("TrackConfigLoaded")[0].arguments[0], "embedded");
    // Nothing downloaded was applied, so nothing is cached.
    Steps(5);
    // The five extra frames give a mistaken write a chance to show itself.
    EXPECT_FALSE(engine::Files::FileExists(CacheFile()));
}

TEST_F(AppConfigDownloadTest, WithNoSourceItFailsAndRetriesTheFirstServer30SecondsLater) {
    engine::Network::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    BothServers(ConfigMode::Fail);
    UseAssets(std::nullopt);
    int failedStates = 0;
    // Counts the changes into the failed state, so a state that is entered twice would be noticed.
    auto id = AppConfig::OnStateChanged += [&failedStates](int state) {
        failedStates += state == AppConfig::STATE_FAILED ? 1 : 0;
    };
    StartSdk();
    Steps(2);
    EXPECT_EQ(AppConfig::state(), AppConfig::STATE_FAILED);
    EXPECT_EQ(failedStates, 1);
    EXPECT_EQ(LogCount("Loading config: " + Url(first)), 1u);

    Steps(295);  // 29.5 s of frames
    // The load failed in the second frame. 295 frames later it is 29.5 seconds old, still short of
    // 30; ten more make 30.5, and the first server has been asked again.
    EXPECT_EQ(AppConfig::state(), AppConfig::STATE_FAILED);
    Steps(10);
    EXPECT_EQ(LogCount("Loading config: " + Url(first)), 2u);
    // The handler refers to a local variable of this test, so it has to go before the test ends.
    AppConfig::OnStateChanged -= id;

    // Back on the network, the retry cycle finds the servers again.
    engine::Network::SetReachabilityOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    BothServers(ConfigMode::Serve);
    Serve(Document("FR"));
    // 6000 frames are 600 seconds of frame time, room for another failed round and its 30 second
    // pause before the servers are found.
    ASSERT_TRUE(StepUntil([] { return AppConfig::state() == AppConfig::STATE_LOADED; }, 6000));
    EXPECT_EQ(AppConfig::info.country, "FR");
}

TEST_F(AppConfigDownloadTest, SlowServerIsAbandonedAt30SecondsOfFrameTime) {
    // The delay is longer than the 30 second limit, but that limit is counted in frames, so the
    // test itself is over much sooner.
    first.SetBehaviour({ConfigMode::Serve, 31.0});
    Serve(Document("GB"));
    StartSdk();
    // The request must have reached the server before the frames start to run. WaitFor steps no
    // frames, so the count below still starts at zero.
    ASSERT_TRUE(WaitFor([this] { return first.Requests().Count() == 1; }));

    Steps(295);
    // 29.5 seconds of frame time: the download is still waiting, and the second server has not
    // been asked.
    EXPECT_EQ(AppConfig::state(), AppConfig::STATE_LOADING);
    EXPECT_EQ(second.Requests().Count(), 0u);
    Steps(10);
    // Ten more frames make 30.5 seconds, past the limit: one failure is logged and the next server
    // is on its way.
    EXPECT_EQ(LogCount("Config failed to load"), 1u);
    EXPECT_TRUE(log.Contains("Loading config: " + Url(second)));

    ASSERT_TRUE(StepUntil([] { return AppConfig::state() == AppConfig::STATE_LOADED; }));
    EXPECT_TRUE(log.Contains("Config loaded from: " + Url(second)));
    // The abandoned request must not apply its document on top of the second server's.
    EXPECT_EQ(documentsApplied, 1);
}

TEST_F(AppConfigDownloadTest, GarbageAnswersNeverReplaceAGoodCache) {
    BothServers(ConfigMode::Garbage);
    const std::string good = Document("DE");
    WriteCache(good);
    StartSdk();

    ASSERT_TRUE(StepUntil([] { return AppConfig::state() == AppConfig::STATE_LOADED; }));
    EXPECT_TRUE(log.Contains("Config loaded from: cached"));
    // The garbage arrives with status 200, so the download itself succeeds and it is the parsing
    // that turns it away.
    EXPECT_TRUE(log.ContainsFragment(engine::LogType::Error, "AppConfig: Failed to initialize AppConfig with error: "));
    Steps(10);
    // Ten frames leave time for a write, and still neither the cache nor the XML file may have
    // been touched.
    EXPECT_EQ(engine::Files::ReadText(CacheFile()), good);
    EXPECT_FALSE(engine::Files::FileExists(DataPath() / AppConfig::CONFIG_FILE_NAME_XML));
}

TEST_F(AppConfigDownloadTest, BadCacheIsTriedOnceThenTheEmbeddedDocumentOnce) {
    engine::Network::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    BothServers(ConfigMode::Fail);
    WriteCache("{ broken");
    UseAssets(Document("GB"));
    StartSdk();
    Steps(2);

    EXPECT_EQ(AppConfig::state(), AppConfig::STATE_LOADED);
    EXPECT_TRUE(AppConfig::using_embedded_config());
    // The two failures are the two servers; a cache that cannot be parsed adds no line of its own.
    EXPECT_EQ(LogCount("Config failed to load"), 2u);
    EXPECT_EQ(LogCount("Config loaded from: embedded"), 1u);
    EXPECT_FALSE(log.Contains("Config loaded from: cached"));
    // The broken cache text must not raise the event or be reported as loaded, so both counts stay
    // at one.
    EXPECT_EQ(documentsApplied, 1);
    EXPECT_EQ(recorder->Calls("TrackConfigLoaded").size(), 1u);
}

TEST_F(AppConfigDownloadTest, LaterDownloadsCarryTheAppliedDocumentsProductionAppId) {
    engine::Network::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    StartSdk();
    nlohmann::json document = nlohmann::json::parse(Document("GB"));
    document["info"]["production_app_id"] = "77";
    // InitData applies the text directly, so the id changes without a download.
    ASSERT_TRUE(AppConfig::InitData(document.dump()));
    EXPECT_EQ(AppConfig::production_app_id(), "77");
    // Init builds the address anew, now with the id of the document just applied.
    AppConfig::Init();
    EXPECT_TRUE(log.Contains("Loading config: " + first.BaseUrl(server) + BUNDLE_ID +
                             ".android.json?lang=en&cl=en-US&production_app_id=77"));

    // An id of "0" counts as none: the address then ends after cl=en-US, with no production_app_id
    // at all.
    document["info"]["production_app_id"] = "0";
    ASSERT_TRUE(AppConfig::InitData(document.dump()));
    AppConfig::Init();
    EXPECT_TRUE(log.Contains("Loading config: " + first.BaseUrl(server) + BUNDLE_ID + ".android.json?lang=en&cl=en-US"));
}

TEST_F(AppConfigDownloadTest, BundleIdPostfixIsTheTextFromTheLastPoint) {
    engine::Network::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    engine::Application::SetIdentifier("bibbles");
    StartSdk();
    // An identifier without a point has no postfix of its own, so the default .free is used.
    EXPECT_EQ(AppConfig::bundle_id_postfix(), ".free");

    // The postfix and the account are static state, so they are reset before Init runs with
    // another identifier.
    AppConfig::ResetForTests();
    engine::Application::SetIdentifier("com.copperline.bibbles.full");
    AppConfig::Init();
    // Of the three points in the identifier the last one counts, and it is kept as part of the
    // postfix.
    EXPECT_EQ(AppConfig::bundle_id_postfix(), ".full");
    EXPECT_EQ(AppConfig::account(), AppConfig::ACCOUNT_COPPERLINE);
    EXPECT_TRUE(log.Contains("Bundle ID postfix: .full"));
}

}  // namespace
