/*
 * Tests the snapshot service through the HTTP calls a client makes: log in, then upload, list or
 * download with the token from the login. The token stands bare in the query of each later call,
 * and Status boils a JSON answer down to one word to compare. Files land in a temporary folder, so
 * the tests can also look at the disk. The control address changes how the service answers from
 * then on.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "tests/support/TempFolder.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/SnapshotService.h"

namespace {

using devserver::SnapshotService;

class SnapshotServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        const int port = server.Start();
        ASSERT_GT(port, 0);
        client = std::make_unique<httplib::Client>(devserver::DevServer::HOST, port);
    }
    // Parsing runs with exceptions off: text that is not JSON gives a discarded value, which is no
    // object and so ends as "no status". A request without a result gives "no answer", so the two
    // stay apart when a test fails.
    std::string Status(const httplib::Result& result) const {
        if (!result) return "no answer";
        const auto body = nlohmann::json::parse(result->body, nullptr, false);
        return body.is_object() && body.contains("status") ? body["status"].get<std::string>() : "no status";
    }
    // The name and password travel as headers. A refused login and a missing answer both give an
    // empty string.
    std::string Login(const std::string& user, const std::string& password) {
        auto result = client->Get("/saved_data_manager/login",
                                  {{"login-username", user}, {"login-password", password}});
        if (!result) return {};
        const auto body = nlohmann::json::parse(result->body, nullptr, false);
        return body.is_object() && body.contains("SID") ? body["SID"].get<std::string>() : std::string();
    }
    // The form field's name is what the snapshot is stored under: field s1 ends up as s1.zip in
    // the bundle's folder.
    httplib::Result Upload(const std::string& token, const std::string& field) {
        httplib::MultipartFormDataItems items = {{field, "PK zip bytes", field + ".zip", "application/zip"}};
        return client->Post(("/saved_data_manager/upload?" + token + "&bundle_id=com.example.app").c_str(), items);
    }

    testing_support::TempFolder store;
    devserver::DevServer server;
    // The password holds a percent sign and a space, so a login works only when the escapes are
    // decoded: p%25w%20d becomes p%w d.
    SnapshotService& service = server.Add<SnapshotService>(store.Path() / "snapshots", "dev", "p%w d");
    std::unique_ptr<httplib::Client> client;
};

TEST_F(SnapshotServiceTest, OnlyTheDevelopmentLoginOpensASession) {
    EXPECT_EQ(Login("dev", "wrong"), "");
    EXPECT_EQ(Login("", ""), "");
    const std::string token = Login("dev", "p%25w%20d");  // headers arrive percent-escaped
    ASSERT_EQ(token.size(), 32u);
    EXPECT_EQ(Status(Upload("not-a-token", "s1")), "unauthenticated");
    EXPECT_EQ(Status(Upload(token, "s1")), "success");
    EXPECT_TRUE(std::filesystem::exists(store.Path() / "snapshots" / "com.example.app" / "s1.zip"));
}

TEST_F(SnapshotServiceTest, NamesThatAreNoPlainFileNamesAreRefused) {
    const std::string token = Login("dev", "p%25w%20d");
    for (const char* name : {"../evil", "a/b", "..", "."}) {
        EXPECT_EQ(Status(Upload(token, name)), "failed") << name;
    }
    // The bundle id becomes a folder name, so it has to meet the same rule as the snapshot's name.
    auto other = client->Get(("/saved_data_manager/get?" + token + "&bundle_id=..").c_str());
    EXPECT_EQ(Status(other), "failed");
    // From the bundle's folder "../evil" would lead to snapshots/evil.zip, and from the snapshots
    // folder to evil.zip beside it; both places must stay empty.
    EXPECT_FALSE(std::filesystem::exists(store.Path() / "evil.zip"));
    EXPECT_FALSE(std::filesystem::exists(store.Path() / "snapshots" / "evil.zip"));
}

TEST_F(SnapshotServiceTest, AnswersAsToldThroughItsControlEndpoint) {
    const std::string token = Login("dev", "p%25w%20d");
    // Uploaded before the behaviour changes, so the download below has a file to fetch.
    ASSERT_EQ(Status(Upload(token, "s1")), "success");
    auto told = client->Post("/_control/snapshots?behaviour=charset", "", "text/plain");
    ASSERT_TRUE(told);
    EXPECT_EQ(told->status, 200);
    auto download = client->Get(("/saved_data_manager/download?" + token + "&bundle_id=com.example.app&file=s1").c_str());
    ASSERT_TRUE(download);
    EXPECT_EQ(download->get_header_value("Content-Type"), "application/json; charset=utf-8");

    // The new behaviour takes the place of charset, and the next ordinary call gets status 500.
    ASSERT_TRUE(client->Post("/_control/snapshots?behaviour=fail", "", "text/plain"));
    auto failing = client->Get(("/saved_data_manager/get?" + token + "&bundle_id=com.example.app").c_str());
    ASSERT_TRUE(failing);
    EXPECT_EQ(failing->status, 500);
    // The service is still set to fail here, yet its control address answers by its own rules: 400
    // for an unknown word.
    auto refused = client->Post("/_control/snapshots?behaviour=nonsense", "", "text/plain");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400);

    EXPECT_FALSE(SnapshotService::ParseBehaviour("").has_value());
    // Mode and delay share one text, parted by a comma.
    const auto delayed = SnapshotService::ParseBehaviour("unauthenticated,delay=2");
    ASSERT_TRUE(delayed.has_value());
    EXPECT_EQ(delayed->mode, devserver::SnapshotMode::Unauthenticated);
    EXPECT_DOUBLE_EQ(delayed->delaySeconds, 2.0);
}

}  // namespace
