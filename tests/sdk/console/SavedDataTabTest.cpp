#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "sdk/console/saveddata/ContentSavedData.h"
#include "sdk/console/saveddata/CreateSnapshotPopup.h"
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
    ContentSavedData& OpenTab() {
        OpenConsole();
        Unlock();
        for (const auto& tab : Console().console->custom_tabs) {
            if (tab && tab->Name() == "Tab-Saved Data") Console().console->ShowCustomTab(tab.Get());
        }
        Frame();
        return *engine::FindObjectOfType<ContentSavedData>();
    }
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
    EXPECT_FALSE(CreateSnapshotPopup::ValidateInput(std::string("a\0b", 3)));
    EXPECT_FALSE(CreateSnapshotPopup::ValidateInput(std::nullopt));
    EXPECT_TRUE(CreateSnapshotPopup::ValidateInput(std::string("  snap ")));
}

TEST(SavedDataSnapshotEntryTest, LabelIsTheDateThenTheName) {
    GameSnapshot snapshot;
    snapshot.name = "/s1/";
    snapshot.creation_date = *engine::DateTime::Create(2026, 3, 4, 5, 6, 7);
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
    EXPECT_TRUE(engine::Files::FolderExists(DataPath() / "game_snapshots" / "snap"));
    EXPECT_EQ(Labels(tab), std::vector<std::string>{"snap"});

    // Newest first by default, by name on request.
    GameSnapshotController::CreateSnapshotLocal("a-old");
    tab.OnRefreshEntriesClicked();
    ASSERT_EQ(tab.entries.size(), 2u);
    for (SavedDataSnapshotEntry* entry : tab.entries) {
        entry->snapshot.creation_date = *engine::DateTime::Create(2026, 1, entry->snapshot.name == "snap" ? 2 : 1);
    }
    tab.Sort();
    EXPECT_EQ(Labels(tab), (std::vector<std::string>{"snap", "a-old"}));
    tab.sort_parameter = ContentSavedData::SortByParameter::Name;
    tab.sort_order = ContentSavedData::SortByOrder::ASC;
    tab.Sort();
    EXPECT_EQ(Labels(tab), (std::vector<std::string>{"a-old", "snap"}));

    SavedDataSnapshotEntry* row = tab.entries.front();
    ConfirmationDialogPopup& dialog = *tab.popup;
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

}  // namespace
