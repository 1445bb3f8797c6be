// The executable's run against the development server's analytics service, the way a
// developer points a build at it: a settings file naming the configuration host.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/Startup.h"
#include "engine/core/Log.h"
#include "tests/app/HeadlessRun.h"
#include "tests/support/TempFolder.h"
#include "engine/resources/Resources.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/PellixService.h"

namespace {

std::vector<std::string> ReceivedNames(const devserver::PellixService& service) {
    std::vector<std::string> names;
    for (const auto& body : service.Batches()) {
        const auto batch = nlohmann::json::parse(body);
        for (const auto& entry : batch["records"]) names.push_back(entry["value"]["ev"]);
    }
    return names;
}

bool Has(const std::vector<std::string>& names, const char* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(AnalyticsRunTest, FirstHeadlessRunPostsFirstOpenAppOpenAndTheConfigurationReport) {
    devserver::DevServer server;
    auto& pellix = server.Add<devserver::PellixService>(engine::Resources::SourceTree() / "tools/devserver/pellix");
    ASSERT_GT(server.Start(), 0);

    testing_support::TempFolder dir;
    std::ofstream(dir / "settings.json") << nlohmann::json{{"pellix_config_host", server.BaseUrl()}}.dump();
    app::CommandLine line = app_test::HeadlessLine(dir.Path(), 5000, 1.0 / 60.0);
    line.settingsFile = dir / "settings.json";

    // The frames run unthrottled; the service's answers need a little real time.
    const auto arrived = [&pellix] {
        const auto names = ReceivedNames(pellix);
        return Has(names, "first_open") && Has(names, "app_open") && Has(names, "pellix_config");
    };
    engine::LogCapture capture(engine::LogCapture::Quiet);
    const int code = app::RunGame(line, [&arrived] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return arrived();
    });
    server.Stop();
    ASSERT_EQ(code, 0);
    ASSERT_EQ(pellix.ConfigRequests().All().size(), 1u);
    const auto names = ReceivedNames(pellix);
    EXPECT_TRUE(Has(names, "first_open")) << ::testing::PrintToString(names);
    EXPECT_TRUE(Has(names, "app_open")) << ::testing::PrintToString(names);
    // The client's own report of the configuration download.
    EXPECT_TRUE(Has(names, "pellix_config")) << ::testing::PrintToString(names);
}

}  // namespace
