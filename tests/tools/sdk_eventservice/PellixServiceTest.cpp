// The analytics client against the development server's analytics service, over
// loopback HTTP.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "tests/sdk/eventservice/PellixFixture.h"
#include "engine/resources/Resources.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/PellixService.h"

namespace {

using namespace Wrenfield::EventService;
using devserver::ConfigMode;
using nlohmann::json;

class PellixServiceTest : public testing_support::PellixClientFixture {
protected:
    void SetUp() override {
        PellixClientFixture::SetUp();
        PellixHooks::ResetToDefaults();  // the real web requests
        ASSERT_GT(server.Start(), 0);
        // ASSERT_GT leaves SetUp at once when the server did not start, so the client is pointed
        // only at a running server.
        engine::BuildSettings::Set("pellix_config_host", server.BaseUrl());
    }

    void TearDown() override {
        server.Stop();
        PellixClientFixture::TearDown();
    }

    // Frames until the condition holds; answers from the server need real time.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 3000) {
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // default allows 3000 rounds of a millisecond or more, at least three seconds.
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // One more look, because the last frame may have made the condition true.
        return condition();
    }

    // Every event name the service received, batch by batch, in order.
    std::vector<std::string> ReceivedNames() const {
        std::vector<std::string> names;
        for (const auto& body : pellix.Batches()) {
            // The parse throws on a body that is no JSON. The batch is const, so a missing key
            // cannot be created on lookup: each body must hold records with value.ev.
            const json batch = json::parse(body);
            for (const auto& entry : batch["records"]) names.push_back(entry["value"]["ev"]);
        }
        return names;
    }

    // The server must stay declared before pellix, since members are initialised in that order and
    // the reference below comes from server.Add.
    devserver::DevServer server;
    devserver::PellixService& pellix = server.Add<devserver::PellixService>(engine::Resources::SourceTree() / "tools/devserver/pellix");
};

TEST_F(PellixServiceTest, FirstRunPostsFirstOpenAppOpenAndTheConfigurationReport) {
    StartClient();
    DefaultEventsTracker::Init();
    ASSERT_TRUE(StepUntil([] { return PellixWrapper::IsInitialized(); }));
    ASSERT_TRUE(StepUntil([this] { return ReceivedNames().size() >= 3; }));
    // Two posts are in flight at once, so the service may see them in either order.
    auto names = ReceivedNames();
    // Names after the third are dropped, so an event that arrives later cannot fail the
    // comparison.
    names.resize(3);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"app_open", "first_open", "pellix_config"}));

    const auto requests = pellix.ConfigRequests().All();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target,
              "/api/v1/config?bundle_id=com.wrenfield.bibbles&app_id=980&platform=android&cl=en-US");
    // Either post may have come first, so the checks on this batch must hold for whichever one it
    // is.
    const json first = json::parse(pellix.Batches()[0]);
    EXPECT_EQ(first["value_schema"], "bibbles_dev_v1");
    EXPECT_EQ(first["records"][0]["value"]["c"], "US");
    // The answered configuration's time is the install time of this new player.
    EXPECT_EQ(first["records"][0]["value"]["it"], Wrenfield::SavedData::GetString("pellix_install_timestamp"));
    // The service's answer was a success: first open will not be sent again.
    ASSERT_TRUE(StepUntil([] { return !Wrenfield::SavedData::HasKey("pellix_cached_event_first_open"); }));
    // Read only after the cached copy has gone, since the service can have a batch on record
    // before the client has handled the answer to it.
    EXPECT_EQ(Wrenfield::SavedData::GetInt(DefaultEventsTracker::KEY_FIRST_OPEN_STATUS), 2);
}

TEST_F(PellixServiceTest, FailingTrackingEndpointKeepsEventsForTheNextSend) {
    pellix.SetTrackingBehaviour({ConfigMode::Fail});
    StartClient();
    ASSERT_TRUE(StepUntil([] { return PellixWrapper::IsInitialized(); }));
    std::vector<SendResult> results;
    PellixWrapper::TryTrackEvent("app_open", nullptr, EventType::defaultEvent,
                                 [&](SendResult r) { results.push_back(r); });
    ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<SendResult>{SendResult::FailedServerError});

    pellix.SetTrackingBehaviour({ConfigMode::Serve});
    // Drops what was recorded so far, so an app_open found below must have been sent again.
    pellix.ClearBatches();
    PellixWrapper::TryTrackEvent("ping", nullptr, EventType::defaultEvent, [&](SendResult r) { results.push_back(r); });
    ASSERT_TRUE(StepUntil([&] { return results.size() == 2; }));
    EXPECT_EQ(results.back(), SendResult::Success);
    const auto names = ReceivedNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "app_open"), names.end());
    // The kept event is expected ahead of the new one, so ping closes the list.
    EXPECT_EQ(names.back(), "ping");
}

TEST_F(PellixServiceTest, ConfigurationFailuresLeaveTheClientUninitialised) {
    for (const ConfigMode mode : {ConfigMode::Fail, ConfigMode::Garbage}) {
        // Each mode gets its own client run. The hooks are put back and the request log is
        // cleared, so a count of one below means one request in this round.
        Relaunch();
        PellixHooks::ResetToDefaults();
        pellix.SetConfigBehaviour({mode});
        pellix.ConfigRequests().Clear();
        StartClient();
        PellixWrapper::TryTrackEvent("app_open", nullptr, EventType::defaultEvent);
        ASSERT_TRUE(StepUntil([this] { return pellix.ConfigRequests().Count() == 1; }));
        // Frames on both sides of a real pause give a late answer time to arrive and be handled;
        // without them the checks could pass merely because nothing had come back yet.
        Frames(30);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Frames(30);
        EXPECT_FALSE(PellixWrapper::IsInitialized());
        EXPECT_EQ(PellixWrapper::CachedEventCount(), 1u);
        EXPECT_EQ(pellix.ConfigRequests().Count(), 1u);  // no retry in the run
    }
}

TEST_F(PellixServiceTest, ServiceRefusesBatchesThatAreNoJson) {
    httplib::Client http(devserver::DevServer::HOST, server.Port());
    // The extra quote after the value makes this body invalid JSON; the next one differs only in
    // lacking it.
    auto refused = http.Post("/pellix/track", "{\"records\": [{\"value\":{\"ev\":\"a\"\"}}]}", "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400);
    auto accepted = http.Post("/pellix/track", R"({"records": [{"value":{"ev":"a"}}]})", "application/json");
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->status, 200);
    // The refused body is recorded too, hence two. ReceivedNames would throw here, as it parses
    // each one.
    EXPECT_EQ(pellix.Batches().size(), 2u);

    // Behaviours can be switched from outside while it runs.
    ASSERT_TRUE(http.Post("/_control/pellix/track?behaviour=fail", "", "text/plain"));
    // An empty record list is still valid JSON, so the 500 comes from the switched behaviour and
    // not from the check of the body.
    EXPECT_EQ(http.Post("/pellix/track", R"({"records": []})", "application/json")->status, 500);
    EXPECT_EQ(http.Post("/_control/pellix/config?behaviour=nonsense", "", "text/plain")->status, 400);

    // The served configuration is completed with this server's address and the time.
    auto config = http.Get("/api/v1/config?bundle_id=com.unknown&app_id=1&platform=android&cl=en");
    ASSERT_TRUE(config);
    const json answer = json::parse(config->body);
    EXPECT_EQ(answer["trackingEndpoint"], server.BaseUrl() + "/pellix/track");
    EXPECT_GT(answer["timestamp"].get<std::int64_t>(), 1700000000000LL);
}

}  // namespace
