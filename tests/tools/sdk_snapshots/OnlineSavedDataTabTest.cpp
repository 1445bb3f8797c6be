/*
 * Drives the console's online snapshot tab through its widgets, against a development server with
 * a temporary store. The fixture resets the snapshot controller, starts the server and selects
 * online storage before the console opens; the test then clicks buttons and pumps frames until
 * texts and entries change. The controller's state is static and outlives a test, so it is reset
 * at both ends and again between the upload and the opening of the tab.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "sdk/console/saveddata/ContentSavedData.h"
#include "sdk/console/saveddata/LoginForm.h"
#include "sdk/console/ui/ConfirmationDialogPopup.h"
#include "sdk/core/snapshots/GameSnapshotController.h"
#include "tests/sdk/console/ConsoleFixture.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/SnapshotService.h"

namespace {

using namespace Wrenfield::Utils::Debug::Console;
using Wrenfield::SavedDataManager::GameSnapshotController;

class OnlineSavedDataTabTest : public testing_support::ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        GameSnapshotController::ResetForTests();
        server.Add<devserver::SnapshotService>(store.Path(), "dev", "dev-pass");
        ASSERT_GT(server.Start(), 0);
        engine::BuildSettings::Set(GameSnapshotController::SERVER_SETTING, server.BaseUrl());
        engine::BuildSettings::Set(ContentSavedData::STORAGE_SETTING, "online");
    }
    void TearDown() override {
        GameSnapshotController::ResetForTests();
        server.Stop();
        ConsoleTest::TearDown();
    }
    // Gives up after 5000 frames, at least five seconds. ASSERT_TRUE returns only from Pump, so
    // after a timeout the test is marked as failed but the caller's next lines still run.
    void Pump(const std::function<bool()>& done) {
        for (int i = 0; i < 5000 && !done(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done());
    }
    ContentSavedData& OpenTab() {
        OpenConsole();
        Unlock();
        ShowTab("Saved Data");
        return *engine::FindObjectOfType<ContentSavedData>();
    }
    static void LogIn(LoginForm& form, const std::string& password) {
        form.username_input->SetText("dev");
        form.password_input->SetText(password);
        form.login_button->onClick();
    }

    // Declared before the server, and so destroyed after it, because the snapshot service works on
    // this folder.
    testing_support::TempFolder store;
    devserver::DevServer server;
};

TEST_F(OnlineSavedDataTabTest, TheLoginFormLogsInAndTheServersSnapshotsAreListed) {
    // An earlier run uploaded "s1"; this run starts without a session.
    bool uploaded = false;
    // The upload starts inside the login's callback because it needs the session that the login
    // opens.
    GameSnapshotController::Authenticate("dev", "dev-pass", [&](auto) {
        GameSnapshotController::CreateSnapshotOnline("s1", [&] { uploaded = true; });
    });
    Pump([&] { return uploaded; });
    GameSnapshotController::ResetForTests();

    ContentSavedData& tab = OpenTab();
    LoginForm& form = *tab.login_screen;
    ASSERT_TRUE(form.GetGameObject().ActiveInHierarchy());

    LogIn(form, "wrong");
    // The click sets this text at once, before any frame. The next wait depends on that: it would
    // otherwise end immediately on an older text.
    EXPECT_EQ(form.InfoText(), "Authenticating...");
    Pump([&] { return form.InfoText() != "Authenticating..."; });
    EXPECT_EQ(form.InfoText(), "Authentication failed.");
    EXPECT_EQ(form.username_input->GetText(), "");
    EXPECT_EQ(form.password_input->GetText(), "");

    LogIn(form, "dev-pass");
    Pump([&] { return form.InfoText() != "Authenticating..."; });
    EXPECT_EQ(form.InfoText(), "Authenticated successfully.");
    Pump([&] { return !tab.entries.empty(); });
    EXPECT_EQ(tab.entries.at(0)->snapshot.name, "s1");
    Pump([&] { return !form.GetGameObject().ActiveInHierarchy(); });

    // Deleting asks first, then the server's copy goes.
    tab.entries.at(0)->delete_button->onClick();
    EXPECT_EQ(tab.popup->label->GetText(), "Delete 's1' snapshot?");
    tab.popup->Confirm();
    Pump([&] { return tab.info_text->GetText() == "Deleted 's1' snapshot"; });
    Pump([&] { return tab.entries.empty(); });
}

}  // namespace
