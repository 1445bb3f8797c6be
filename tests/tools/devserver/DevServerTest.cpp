/*
 * Runs the development server inside the test program and speaks to it over real HTTP. The fixture
 * adds a config service and an API service to one server; a test calls Start, sends requests
 * through the client, and compares the answers with what the services recorded. Behaviour is
 * switched either directly on the service or through its control address. The last two tests need
 * no fixture: one parses behaviour texts, the other starts and stops a server.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "tests/support/TempFolder.h"
#include "tools/devserver/ApiService.h"
#include "tools/devserver/ConfigService.h"
#include "tools/devserver/DevServer.h"

using devserver::ConfigMode;
using devserver::ConfigService;

namespace {

class DevServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The stream is a temporary, closed at the end of the statement, so the document is
        // complete on disk before a request can ask for it.
        std::ofstream(folder / "com.example.app.android.json") << R"({"info":{"country":"GB"}})";
    }

    int Start() {
        // The client can be made only now, because the port is known once the server has started.
        // The check is an EXPECT because an ASSERT cannot be used in a function that returns a
        // value.
        const int port = server.Start();
        EXPECT_GT(port, 0);
        client = std::make_unique<httplib::Client>(devserver::DevServer::HOST, port);
        return port;
    }

    // The order of these members matters: the config service takes the folder's path, and both
    // services are added to a server that must already exist. They go in reverse, so the client
    // and the server are gone before the folder is removed.
    testing_support::TempFolder folder;
    devserver::DevServer server;
    ConfigService& config = server.Add<ConfigService>("/config1/", folder.Path());
    devserver::ApiService& api = server.Add<devserver::ApiService>();
    std::unique_ptr<httplib::Client> client;
};

TEST_F(DevServerTest, ServesDocumentsFromItsFolderAndRecordsTheQuery) {
    Start();
    auto answer = client->Get("/config1/com.example.app.android.json?lang=en&cl=en-US&production_app_id=1629");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, R"({"info":{"country":"GB"}})");

    auto requests = config.Requests().All();
    ASSERT_EQ(requests.size(), 1u);
    // The path is recorded without the query, the target with it, just as it was sent.
    EXPECT_EQ(requests[0].path, "/config1/com.example.app.android.json");
    EXPECT_EQ(requests[0].target, "/config1/com.example.app.android.json?lang=en&cl=en-US&production_app_id=1629");
    EXPECT_EQ(requests[0].Param("cl"), "en-US");
}

TEST_F(DevServerTest, UnknownNamesAndPathsOutsideTheFolderAreNotFound) {
    Start();
    EXPECT_EQ(client->Get("/config1/other.android.json")->status, 404);
    // The slash is escaped, so the step up out of the folder appears only once the name is
    // decoded.
    EXPECT_EQ(client->Get("/config1/..%2Fsecret.json")->status, 404);
    std::ofstream(folder / ConfigService::FALLBACK_FILE) << "{}";
    // The same unknown name that gave 404 above now gets the fallback file's text.
    EXPECT_EQ(client->Get("/config1/other.android.json")->body, "{}");
}

TEST_F(DevServerTest, FailsOrAnswersGarbageWhenTold) {
    Start();
    config.SetBehaviour({ConfigMode::Fail});
    EXPECT_EQ(client->Get("/config1/com.example.app.android.json")->status, 500);
    config.SetBehaviour({ConfigMode::Garbage});
    auto garbage = client->Get("/config1/com.example.app.android.json");
    EXPECT_EQ(garbage->status, 200);
    // Garbage comes with status 200 and opens like a JSON object, so a client finds out only when
    // it parses the text.
    EXPECT_EQ(garbage->body.front(), '{');
    EXPECT_EQ(garbage->body, ConfigService::GARBAGE);

    // The control address is /_control followed by the service's own prefix, and it changes the
    // same behaviour that SetBehaviour sets.
    auto control = client->Post("/_control/config1/?behaviour=serve", "", "text/plain");
    EXPECT_EQ(control->status, 200);
    EXPECT_EQ(config.Behaviour().mode, ConfigMode::Serve);
    EXPECT_EQ(client->Post("/_control/config1/?behaviour=sometimes", "", "text/plain")->status, 400);
    // GET works as well as POST, so the behaviour can also be switched from a browser's address
    // bar.
    EXPECT_EQ(client->Get("/_control/config1/?behaviour=fail")->status, 200);
    EXPECT_EQ(config.Behaviour().mode, ConfigMode::Fail);
}

TEST_F(DevServerTest, DelayedAnswerIsReleasedWhenTheServerStops) {
    Start();
    // The answer is held for 31 seconds and the client waits 50 milliseconds, so the request below
    // ends without a result.
    config.SetBehaviour({ConfigMode::Serve, 31.0});
    client->set_read_timeout(std::chrono::milliseconds(50));
    EXPECT_FALSE(client->Get("/config1/com.example.app.android.json"));
    // The client gives up before the server thread may have taken the request (slow
    // builds): stop only once the answer is being held.
    for (int i = 0; i < 5000 && config.Requests().Count() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(config.Requests().Count(), 1u);
    const auto stopping = std::chrono::steady_clock::now();
    server.Stop();
    // Nearly 31 seconds of the delay are still to come, so a stop within 5 seconds shows that the
    // held answer was let go and not waited out.
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, std::chrono::seconds(5));
}

TEST_F(DevServerTest, RecordsErrorReports) {
    Start();
    auto answer = client->Get(
        "/v3/insert/temp_event?title=test&bundle_id=com.example.app&param1=saved_data_error_v2"
        "&param2=error_message&event_data=bad%20file");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    auto reports = api.Reports().All();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Param("param1"), "saved_data_error_v2");
    // Param gives the decoded value: %20 in the query has become a space.
    EXPECT_EQ(reports[0].Param("event_data"), "bad file");

    // A developer lists them while the server runs.
    auto listed = client->Get(devserver::ApiService::REPORTS_CONTROL_PATH);
    ASSERT_TRUE(listed);
    const auto list = nlohmann::json::parse(listed->body);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["params"]["event_data"], "bad file");
    // A search from the back that may start only at position 0 is a test for how the text begins.
    EXPECT_EQ(list[0]["target"].get<std::string>().rfind("/v3/insert/temp_event?title=test", 0), 0u);
}

TEST(ConfigBehaviourTest, ParsesModesAndDelays) {
    struct Case {
        const char* text;
        bool valid;
        ConfigMode mode;
        double delay;
    };
    // A text is a mode, a delay or both with a comma between; a delay alone means Serve. Refused
    // are an empty text, an unknown word, a negative delay, trailing letters as in 3s, and nan,
    // inf or 1e300, while 3600 is still accepted.
    const Case cases[] = {
        {"serve", true, ConfigMode::Serve, 0.0},      {"fail", true, ConfigMode::Fail, 0.0},
        {"garbage,delay=2.5", true, ConfigMode::Garbage, 2.5}, {"delay=31", true, ConfigMode::Serve, 31.0},
        {"", false, {}, 0.0},                         {"delay=-1", false, {}, 0.0},
        {"delay=3s", false, {}, 0.0},                 {"slow", false, {}, 0.0},
        {"delay=nan", false, {}, 0.0},                {"fail,delay=inf", false, {}, 0.0},
        {"delay=1e300", false, {}, 0.0},              {"delay=3600", true, ConfigMode::Serve, 3600.0},
    };
    for (const auto& c : cases) {
        auto parsed = ConfigService::ParseBehaviour(c.text);
        ASSERT_EQ(parsed.has_value(), c.valid) << c.text;
        // A refused text leaves no value, and reading the mode or delay from it would be
        // undefined.
        if (!c.valid) continue;
        EXPECT_EQ(parsed->mode, c.mode) << c.text;
        EXPECT_DOUBLE_EQ(parsed->delaySeconds, c.delay) << c.text;
    }
}

// Stop comes with no request in between, when the server may barely have begun to listen; it must
// return and leave nothing running.
TEST(DevServerLifecycleTest, StopRightAfterStartReturns) {
    devserver::DevServer server;
    ASSERT_GT(server.Start(), 0);
    server.Stop();
    EXPECT_FALSE(server.Running());
}

}  // namespace
