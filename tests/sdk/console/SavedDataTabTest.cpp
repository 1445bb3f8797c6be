/*
 * Covers the snapshot tab from its name check and row label up to the whole path of creating,
 * sorting and deleting, with real folders under the data path. The tests press the tab's own
 * buttons and then compare the rows on screen with what lies on disk. The online variant is chosen
 * by build settings, which have to be in place before the tab is opened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "sdk/console/saveddata/ContentSavedData.h"
#include "sdk/console/saveddata/CreateSnapshotPopup.h"
#include "sdk/console/saveddata/LoginForm.h"
#include "sdk/console/ui/ConsoleUi.h"
#include "sdk/console/ui/ConfirmationDialogPopup.h"
#include "sdk/core/snapshots/GameSnapshotController.h"
#include "tests/sdk/console/ConsoleFixture.h"

namespace {

using testing_support::ConsoleTest;
using namespace Wrenfield::Utils::Debug::Console;
using Wrenfield::SavedDataManager::GameSnapshot;
using Wrenfield::SavedDataManager::GameSnapshotController;

class SavedDataTabTest : public ConsoleTest {
protected:
    // The console has to exist and be unlocked before the tab can be shown. The result is
    // dereferenced unchecked, so a missing tab ends the test run rather than one expectation.
    ContentSavedData& OpenTab() {
        OpenConsole();
        Unlock();
        ShowTab("Saved Data");
        return *engine::FindObjectOfType<ContentSavedData>();
    }
    // Returns the names in child order, which is the order on screen. Rows already scheduled for
    // destruction are still children until the frame ends, so they are skipped.
    static std::vector<std::string> Labels(ContentSavedData& tab) {
        std::vector<std::string> labels;
        for (engine::Transform* child : tab.snapshots_group->GetTransform().Children()) {
            auto* row = child->GetGameObject().GetComponent<SavedDataSnapshotEntry>();
            if (row && !child->GetGameObject().IsDestroyScheduled()) labels.push_back(row->snapshot.name);
        }
        return labels;
    }
};

TEST(CreateSnapshotPopupTest, OnlyPlainNamesCanBeConfirmed) {
    for (const char* bad : {"", "   ", "a/b", "a\\b"}) EXPECT_FALSE(CreateSnapshotPopup::ValidateInput(std::string(bad))) << bad;
    // The explicit length keeps the zero byte in the string; without it the text would end there
    // and be the valid name "a".
    EXPECT_FALSE(CreateSnapshotPopup::ValidateInput(std::string("a\0b", 3)));
    EXPECT_FALSE(CreateSnapshotPopup::ValidateInput(std::nullopt));
    EXPECT_TRUE(CreateSnapshotPopup::ValidateInput(std::string("  snap ")));
}

TEST(SavedDataSnapshotEntryTest, LabelIsTheDateThenTheName) {
    GameSnapshot snapshot;
    snapshot.name = "/s1/";
    snapshot.creation_date = *engine::DateTime::Create(2026, 3, 4, 5, 6, 7);
    // Slashes around the name are left out of the label, so "/s1/" reads "s1".
    EXPECT_EQ(SavedDataSnapshotEntry::GetFormattedLabel(snapshot), "2026-03-04 05:06:07 s1");
}

TEST_F(SavedDataTabTest, CreateListsNewestFirstAndDeleteAsksFirst) {
    ContentSavedData& tab = OpenTab();
    ASSERT_NE(tab.create_snapshot_popup, nullptr);
    tab.create_button->onClick();
    CreateSnapshotPopup& popup = *tab.create_snapshot_popup;
    ASSERT_TRUE(popup.GetGameObject().ActiveSelf());
    popup.input_field->SetText("   ");
    EXPECT_FALSE(popup.confirm_button->IsInteractable());
    popup.input_field->SetText("  snap ");
    ASSERT_TRUE(popup.confirm_button->IsInteractable());
    popup.confirm_button->onClick();
    EXPECT_FALSE(popup.GetGameObject().ActiveSelf());
    // The folder name is the typed text without its outer spaces.
    EXPECT_TRUE(engine::Files::FolderExists(DataPath() / "game_snapshots" / "snap"));
    EXPECT_EQ(Labels(tab), std::vector<std::string>{"snap"});

    // Newest first by default, by name on request.
    GameSnapshotController::CreateSnapshotLocal("a-old");
    // This snapshot was made behind the tab's back, so the list has to be read again.
    tab.OnRefreshEntriesClicked();
    ASSERT_EQ(tab.entries.size(), 2u);
    for (SavedDataSnapshotEntry* entry : tab.entries) {
        // Both were created moments apart, so fixed dates a day apart make the order certain:
        // "snap" on 2 January, "a-old" on the 1st.
        entry->snapshot.creation_date = *engine::DateTime::Create(2026, 1, entry->snapshot.name == "snap" ? 2 : 1);
    }
    tab.Sort();
    EXPECT_EQ(Labels(tab), (std::vector<std::string>{"snap", "a-old"}));
    ASSERT_TRUE(tab.sort_parameter_dropdown && tab.sort_order_dropdown);
    EXPECT_EQ(tab.sort_parameter_dropdown->Options().at(tab.sort_parameter_dropdown->Value()).text, "Date");
    EXPECT_EQ(tab.sort_order_dropdown->Options().at(tab.sort_order_dropdown->Value()).text, "DSC");
    // Descending by name gives the same order as newest first, since "snap" sorts after "a-old";
    // only the switch to ascending turns the rows round. Sort is not called again, as a new
    // dropdown value sorts by itself.
    tab.sort_parameter_dropdown->SetValue(0);  // Name
    EXPECT_EQ(Labels(tab), (std::vector<std::string>{"snap", "a-old"}));
    tab.sort_order_dropdown->SetValue(0);  // ASC
    EXPECT_EQ(Labels(tab), (std::vector<std::string>{"a-old", "snap"}));

    SavedDataSnapshotEntry* row = tab.entries.front();
    ConfirmationDialogPopup& dialog = *tab.popup;
    // Copied because the row goes away with its snapshot, while the name is still needed for the
    // checks after it.
    const std::string name = row->snapshot.name;
    row->delete_button->onClick();
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_EQ(dialog.label->GetText(), "Delete '" + name + "' snapshot?");
    EXPECT_EQ(dialog.cancel_label->GetText(), "Cancel");
    EXPECT_EQ(dialog.confirm_label->GetText(), "Delete");
    dialog.Cancel();
    EXPECT_TRUE(engine::Files::FolderExists(DataPath() / "game_snapshots" / name));
    row->delete_button->onClick();
    dialog.Confirm();
    Frame();
    EXPECT_FALSE(engine::Files::FolderExists(DataPath() / "game_snapshots" / name));
    EXPECT_EQ(tab.info_text->GetText(), "Deleted '" + name + "' snapshot");
    EXPECT_EQ(Labels(tab).size(), 1u);
}

TEST_F(SavedDataTabTest, OnlineTabStartsWithTheLoginFormWhichRefusesBlankFields) {
    engine::BuildSettings::Set(ContentSavedData::STORAGE_SETTING, "online");
    engine::BuildSettings::Set(GameSnapshotController::SERVER_SETTING, "http://127.0.0.1:9");
    int failures = 0;
    // The handler holds a reference to a local variable, so it has to be unsubscribed before the
    // test returns.
    const auto failed = GameSnapshotController::FailedCommunicatingWithServerEvent.Subscribe([&] { ++failures; });
    ContentSavedData& tab = OpenTab();
    EXPECT_EQ(tab.storage_type, Wrenfield::SavedDataManager::SnapshotStorageType::Online);
    ASSERT_NE(tab.login_screen, nullptr);
    LoginForm& form = *tab.login_screen;
    EXPECT_TRUE(form.GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(tab.entries.empty());

    form.username_input->SetText("dev");
    form.password_input->SetText("   ");
    EXPECT_EQ(form.password_input->GetText(), "   ");
    form.login_button->onClick();
    EXPECT_EQ(form.InfoText(), "Username/password cannot be empty.");
    EXPECT_EQ(form.info_message->GetColor(), (engine::Color{1, 0, 0, 1}));
    // Gives a request, had one been sent, some frames to report its failure.
    Frames(5);
    EXPECT_EQ(failures, 0);  // nothing was sent

    // The password field shows stars only.
    form.password_input->SetText("pw");
    EXPECT_EQ(Wrenfield::Utils::Debug::Console::ConsoleUi::Part<engine::ui::Text>(
                  form.password_input->GetGameObject(), "Text")->GetText(), "**");
    GameSnapshotController::FailedCommunicatingWithServerEvent.Unsubscribe(failed);
}

}  // namespace
