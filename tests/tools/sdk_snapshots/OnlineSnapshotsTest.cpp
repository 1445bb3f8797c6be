/*
 * Runs the snapshot controller against a development server over HTTP and checks what it sends,
 * what it tells the user and what it leaves on disk. The fixture records the controller's events
 * and the log in lists, which the tests read afterwards. Run, Login and List each start an
 * asynchronous operation and pump frames until its callback fires. Tests also act on the server's
 * side, by placing archives in its store or switching its behaviour. Transfers need a session, so
 * those tests call Login first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Zip.h"
#include "sdk/core/snapshots/GameSnapshotController.h"
#include "sdk/core/snapshots/ZipUtils.h"
#include "tests/sdk/core_config/SdkCoreFixture.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/SnapshotService.h"

namespace {

using Wrenfield::SavedData;
namespace Utils = Wrenfield::Utils;
using Wrenfield::SavedDataManager::GameSnapshot;
using Wrenfield::SavedDataManager::GameSnapshotController;
using Wrenfield::SavedDataManager::SnapshotStorageType;
using Message = GameSnapshotController::Message;
namespace fs = std::filesystem;

class OnlineSnapshotsTest : public testing_support::SdkCoreTest {
protected:
    void SetUp() override {
        SdkCoreTest::SetUp();
        GameSnapshotController::ResetForTests();
        // The @ and the space in the password must be escaped in a request, so a login succeeds
        // only if client and server agree on the escaping.
        service = &server.Add<devserver::SnapshotService>(store.Path(), "dev", "p@ss word");
        ASSERT_GT(server.Start(), 0);
        // The extra slash checks how the address is joined to a path: the upload target expected
        // below still begins with a single slash.
        engine::BuildSettings::Set(GameSnapshotController::SERVER_SETTING, server.BaseUrl() + "/");
        // TearDown takes these ids back by index, so a new subscription needs the same position in
        // both places.
        subscriptions = {
            GameSnapshotController::MessageEvent.Subscribe([this](const Message& m) { messages.push_back(m.text); }),
            GameSnapshotController::NotAuthenticatedActionEvent.Subscribe(
                [this](const Message& m) { notAuthenticated.push_back(m.text); }),
            GameSnapshotController::OnSnapshotDeletedEvent.Subscribe(
                [this](const GameSnapshot& s) { deleted.push_back(s.name); }),
            GameSnapshotController::FailedCommunicatingWithServerEvent.Subscribe([this] { ++transportFailures; }),
        };
        logSubscription = engine::Log::Subscribe(
            [this](const std::string& text, const std::string&, engine::LogType) { logs.push_back(text); });
        StartStore();
        SavedData::SetString("coins", "120");
        SavedData::Save();
        // Saving goes on in the background; the wait ensures that the file on disk holds the 120
        // coins before a test reads or archives it.
        SavedData::WaitForPendingSaves();
    }
    void TearDown() override {
        // The handlers capture this, so they have to be removed while the fixture still exists; a
        // later message would otherwise reach a destroyed object.
        GameSnapshotController::MessageEvent.Unsubscribe(subscriptions[0]);
        GameSnapshotController::NotAuthenticatedActionEvent.Unsubscribe(subscriptions[1]);
        GameSnapshotController::OnSnapshotDeletedEvent.Unsubscribe(subscriptions[2]);
        GameSnapshotController::FailedCommunicatingWithServerEvent.Unsubscribe(subscriptions[3]);
        engine::Log::Unsubscribe(logSubscription);
        GameSnapshotController::ResetForTests();
        server.Stop();
        SdkCoreTest::TearDown();
    }

    // Runs frames until `done` holds (answers come back on the main thread).
    void Pump(const std::function<bool()>& done) {
        // Allows 5000 frames, at least five seconds. A timeout fails the test but returns only
        // from Pump, not from its caller.
        for (int i = 0; i < 5000 && !done(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done());
    }
    // Waits for an answer, not for success: a wrong password ends the wait as well, so tests check
    // HasSessionToken themselves.
    void Login(const std::string& user = "dev", const std::string& password = "p@ss word") {
        bool answered = false;
        GameSnapshotController::Authenticate(user, password, [&](auto) { answered = true; });
        Pump([&] { return answered; });
    }
    std::vector<GameSnapshot> List() {
        // The optional tells an empty listing from an answer that has not come yet, so a server
        // without snapshots also ends the wait.
        std::optional<std::vector<GameSnapshot>> list;
        GameSnapshotController::GetOnlineSnapshots([&](std::vector<GameSnapshot> answer) { list = std::move(answer); });
        Pump([&] { return list.has_value(); });
        return list.value_or(std::vector<GameSnapshot>{});
    }
    // The operation must call the callback it is given on failure as well as on success, or Pump
    // times out.
    void Run(const std::function<void(GameSnapshotController::DoneCallback)>& operation) {
        bool finished = false;
        operation([&] { finished = true; });
        Pump([&] { return finished; });
    }
    // Looks for the text anywhere in a line, so false means that no line logged since the set-up
    // contains it.
    bool Logged(const std::string& text) const {
        for (const auto& line : logs) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
    std::string SavedFile() const {
        return engine::Files::ReadText(DataPath() / SavedData::SAVED_DATA_FILE).value_or("missing");
    }
    // The player's own pairs of the saved-data file (every start adds to the session counters).
    std::map<std::string, std::string> PlayerPairs() const {
        // A file that cannot be parsed gives no pairs, and both keys then read "missing" instead
        // of throwing.
        auto pairs = SavedData::ParseFileText(SavedFile()).value_or(Wrenfield::SavedDataParserPairs{}).ToDictionary();
        std::map<std::string, std::string> kept;
        for (const char* key : {"coins", "player_id"}) kept[key] = pairs.count(key) ? pairs.at(key) : "missing";
        return kept;
    }
    void SetBehaviour(const std::string& text) {
        // value() throws on a name that ParseBehaviour does not know, so a misspelt behaviour
        // cannot pass unnoticed.
        service->SetBehaviour(devserver::SnapshotService::ParseBehaviour(text).value());
    }

    // Declared before the server so that the folder outlives the service working on it.
    testing_support::TempFolder store;
    devserver::DevServer server;
    devserver::SnapshotService* service = nullptr;
    std::vector<engine::SubscriptionId> subscriptions;
    engine::SubscriptionId logSubscription = 0;
    std::vector<std::string> messages, notAuthenticated, deleted, logs;
    int transportFailures = 0;
};

TEST_F(OnlineSnapshotsTest, BeforeALoginNothingIsSent) {
    // Built by hand, because a listing would already need a session.
    const GameSnapshot remote{SnapshotStorageType::Online, {}, "s1", server.BaseUrl() + "/saved_data_manager/download"};
    Run([](auto done) { GameSnapshotController::CreateSnapshotOnline("s1", done); });
    Run([&](auto done) { GameSnapshotController::LoadOnline(remote, done); });
    Run([&](auto done) { GameSnapshotController::RemoveSnapshotOnline(remote, done); });
    EXPECT_TRUE(List().empty());
    // Four entries: one for each of the three operations and one for the listing. The request
    // count of zero shows that the client itself refused.
    EXPECT_EQ(notAuthenticated, std::vector<std::string>(4, "Not authenticated"));
    EXPECT_EQ(service->Requests().Count(), 0u);
    EXPECT_EQ(PlayerPairs().at("coins"), "120");
}

TEST_F(OnlineSnapshotsTest, UploadListDownloadAndDeleteWithTheDevelopmentLogin) {
    Login("dev", "wrong");
    EXPECT_FALSE(GameSnapshotController::HasSessionToken());
    Login();
    ASSERT_TRUE(GameSnapshotController::HasSessionToken());
    // Both credentials are sent escaped and neither is ever logged.
    EXPECT_FALSE(Logged("p@ss word"));
    // The escaped form of the same password, with %40 for the @ and %20 for the space.
    EXPECT_FALSE(Logged("p%40ss%20word"));
    const std::string token = GameSnapshotController::session_token();

    Run([](auto done) { GameSnapshotController::CreateSnapshotOnline("s1", done); });
    EXPECT_EQ(messages.back(), "Successfully uploaded game snapshot to server.");
    const auto requests = service->Requests().All();
    EXPECT_EQ(requests.back().target, "/saved_data_manager/upload?" + token + "&bundle_id=" + BUNDLE_ID);
    ASSERT_EQ(service->Uploads().size(), 1u);
    EXPECT_EQ(service->Uploads()[0].field, "s1");
    EXPECT_EQ(service->Uploads()[0].filename, "s1.zip");
    EXPECT_EQ(service->Uploads()[0].content_type, "application/zip");
    // The temporary snapshot was deleted once, and no temporary folder stays behind.
    ASSERT_EQ(deleted.size(), 1u);
    // The local copy made for the upload has a 36-character name of its own; "s1" is only the name
    // it is uploaded under.
    EXPECT_EQ(deleted[0].size(), 36u);
    EXPECT_TRUE(engine::Files::ListFolders(GameSnapshotController::snapshots_folder_path()).value().empty());
    const std::vector<fs::path> folders = engine::Files::ListFolders(DataPath()).value();
    for (const fs::path& folder : folders) {
        EXPECT_EQ(folder.filename(), "game_snapshots");
    }

    const auto list = List();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "s1");
    EXPECT_EQ(list[0].storage_type, SnapshotStorageType::Online);

    // The local value now differs from the uploaded one, so reading 120 after the load shows that
    // it came from the snapshot.
    SavedData::SetString("coins", "5");
    SavedData::Save();
    SavedData::WaitForPendingSaves();
    Run([&](auto done) { GameSnapshotController::LoadOnline(list[0], done); });
    EXPECT_EQ(messages.back(), "Loaded 's1' snapshot");
    EXPECT_EQ(SavedData::GetString("coins"), "120");

    // The server holds no snapshot of this name, so the deletion fails, but its request still
    // shows the space escaped as %20.
    GameSnapshot spaced = list[0];
    spaced.name = "my snap";
    Run([&](auto done) { GameSnapshotController::RemoveSnapshotOnline(spaced, done); });
    EXPECT_EQ(messages.back(), "Failed deleting snapshot");
    EXPECT_NE(service->Requests().All().back().target.find("&file=my%20snap"), std::string::npos);
    Run([&](auto done) { GameSnapshotController::RemoveSnapshotOnline(list[0], done); });
    EXPECT_EQ(deleted.back(), "s1");
    EXPECT_TRUE(List().empty());
}

TEST_F(OnlineSnapshotsTest, BadDownloadsLeaveThePlayersData) {
    Login();
    // An archive the server holds that is no zip, and one whose saved data is cut short.
    const fs::path bundle = store.Path() / BUNDLE_ID;
    // Archives placed here are listed by the service for this bundle id, and the file name without
    // .zip becomes the snapshot's name.
    fs::create_directories(bundle);
    ASSERT_TRUE(engine::Files::WriteText(bundle / "junk.zip", "this is not an archive"));
    {
        engine::ZipWriter writer;
        // The archive opens, but its JSON ends before the value, so the failure comes from parsing
        // and not from unpacking.
        writer.AddText("saved_data.json", "{\"coins\":");
        ASSERT_TRUE(writer.Save(bundle / "cut.zip"));
    }
    {
        // A small download that would unpack past what a snapshot may hold.
        engine::ZipWriter writer;
        // The saved data is valid here, so only the second entry, one byte over the limit, can
        // stop the load. Its zeros compress to very little, which keeps the download small.
        writer.AddText("saved_data.json", SavedFile());
        writer.AddBytes("huge.bin", std::vector<std::uint8_t>(Utils::ZipUtils::MAX_EXTRACTED_BYTES + 1, 0));
        ASSERT_TRUE(writer.Save(bundle / "huge.zip"));
    }
    const auto before = PlayerPairs();
    // Rules out a baseline that is itself unreadable: PlayerPairs would give "missing" before and
    // after, and the two would compare equal.
    ASSERT_EQ(before.at("coins"), "120");
    const auto list = List();
    ASSERT_EQ(list.size(), 3u);
    for (const GameSnapshot& snapshot : list) {
        SCOPED_TRACE(snapshot.name);
        Run([&](auto done) { GameSnapshotController::LoadOnline(snapshot, done); });
        // The console says why, and nothing of the download is left.
        EXPECT_EQ(messages.back().rfind("Failed to load '" + snapshot.name + "': ", 0), 0u) << messages.back();
        // The oversized archive must fail because of the limit and not for some other reason.
        if (snapshot.name == "huge") EXPECT_NE(messages.back().find("more than"), std::string::npos) << messages.back();
        EXPECT_EQ(PlayerPairs(), before);
        EXPECT_EQ(SavedData::GetString("coins"), "120");
        // A listing that fails counts as empty here.
        EXPECT_TRUE(engine::Files::ListFolders(GameSnapshotController::snapshots_folder_path(), ".loading-*")
                        .value_or(std::vector<fs::path>{})
                        .empty());
        EXPECT_FALSE(fs::exists(engine::Application::DataPath() / "huge.bin"));
    }

    struct Case {
        const char* behaviour;
        const char* message;
    };
    // Which of the three archives list[0] is does not matter, because the switched behaviour
    // decides the answer before any archive is looked into.
    for (const Case& c : {Case{"charset", "Unknown content-type for received file."},
                          Case{"text", "Unknown content-type for received file."},
                          Case{"failed", "Server failed to return a snapshot."}}) {
        SCOPED_TRACE(c.behaviour);
        SetBehaviour(c.behaviour);
        Run([&](auto done) { GameSnapshotController::LoadOnline(list[0], done); });
        EXPECT_EQ(messages.back(), c.message);
    }
    // Kept out of the table because this refusal arrives through NotAuthenticatedActionEvent and
    // not as a message.
    SetBehaviour("unauthenticated");
    Run([&](auto done) { GameSnapshotController::LoadOnline(list[0], done); });
    EXPECT_EQ(notAuthenticated.back(), "Not authenticated");
    EXPECT_EQ(PlayerPairs(), before);

    // A login answer without a token clears the one held.
    SetBehaviour("failed");
    // The wait inside Login ends here too, since the callback also runs when the answer carries no
    // token.
    Login();
    EXPECT_FALSE(GameSnapshotController::HasSessionToken());
}

TEST_F(OnlineSnapshotsTest, AnArchiveHoldingAKeptFileLoads) {
    Login();
    // The data folder already has a file of this name, so the load must replace it; the last check
    // finds the snapshot's text in its place.
    ASSERT_TRUE(engine::Files::WriteText(DataPath() / "app_config.json", "{\"cached\":1}"));
    const fs::path bundle = store.Path() / BUNDLE_ID;
    fs::create_directories(bundle);
    {
        engine::ZipWriter writer;
        writer.AddFile("saved_data.json", DataPath() / SavedData::SAVED_DATA_FILE);
        writer.AddText("app_config.json", "{\"from\":\"snapshot\"}");
        ASSERT_TRUE(writer.Save(bundle / "full.zip"));
    }
    // List is an argument, so it pumps to its end before the load starts; at(0) throws if the
    // listing is empty.
    Run([&](auto done) { GameSnapshotController::LoadOnline(List().at(0), done); });
    EXPECT_EQ(messages.back(), "Loaded 'full' snapshot");
    EXPECT_EQ(engine::Files::ReadText(DataPath() / "app_config.json").value(), "{\"from\":\"snapshot\"}");
}

TEST_F(OnlineSnapshotsTest, PlainHttpToAnotherHostIsRefused) {
    struct Case {
        const char* address;
        bool allowed;
    };
    // Plain http passes only for the loopback names and addresses. 127.0.0.1.example.com begins
    // like one of them but is another host, so comparing only the start of the address would let
    // it through.
    for (const Case& c : {Case{"https://saved.example.com", true}, Case{"http://127.0.0.1:9", true},
                          Case{"http://localhost:9", true}, Case{"http://[::1]:9", true},
                          Case{"http://saved.example.com", false}, Case{"http://127.0.0.1.example.com", false},
                          Case{"ftp://127.0.0.1", false}, Case{"not an address", false}}) {
        EXPECT_EQ(GameSnapshotController::IsAllowedServerAddress(c.address), c.allowed) << c.address;
    }
    engine::BuildSettings::Set(GameSnapshotController::SERVER_SETTING, "http://saved.example.com");
    bool answered = false;
    // Stays empty both when the callback is not called and when it brings no login; the answered
    // flag tells the two apart.
    std::optional<Wrenfield::SavedDataManager::Data::LoginResponse> answer;
    GameSnapshotController::Authenticate("dev", "p@ss word", [&](auto login) {
        answered = true;
        answer = login;
    });
    EXPECT_TRUE(answered);  // at once: nothing was sent
    EXPECT_FALSE(answer.has_value());
    EXPECT_EQ(transportFailures, 1);
    EXPECT_TRUE(Logged("refused to send to 'http://saved.example.com'"));
    EXPECT_FALSE(Logged("p@ss"));
}

}  // namespace
