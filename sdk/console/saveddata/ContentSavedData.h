// ContentSavedData: the console's "Saved Data" tab, the front end of the game
// snapshots: one row per snapshot (newest first; two choosers sort by name or date,
// either way), a name dialog to create one, load and delete buttons on each row (delete
// asks first), refresh and reset buttons and an info line showing the snapshot
// service's messages. Its storage is local, or the saved-data server when the build
// setting "snapshot_storage" is "online": that tab starts with its login form up.
//
//   tab->OnSaveSnapshot("  snap ");      // creates "snap" and lists it
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "sdk/core/snapshots/GameSnapshotController.h"

class ConfirmationDialogPopup;

namespace Wrenfield::Utils::Debug::Console {

class ContentSavedData;
class CreateSnapshotPopup;
class LoginForm;

class SavedDataSnapshotEntry final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> label;
    engine::Ref<engine::ui::Button> load_button;
    engine::Ref<engine::ui::Button> delete_button;
    ContentSavedData* content = nullptr;
    SavedDataManager::GameSnapshot snapshot;
    ConfirmationDialogPopup* confirmation_popup = nullptr;

    SavedDataSnapshotEntry* Init(ContentSavedData* tab, const SavedDataManager::GameSnapshot& shown);
    void OnClickLoad();
    void OnClickDelete();
    // "yyyy-MM-dd HH:mm:ss name", the name without separators at either end.
    static std::string GetFormattedLabel(const SavedDataManager::GameSnapshot& shown);
};

class ContentSavedData final : public engine::Behaviour {
public:
    static constexpr const char* ROW_TEMPLATE = "DebugConsole_SavedDataSnapshotEntry";
    // Build setting: "online" lists the saved-data server's snapshots; anything else local ones.
    static constexpr const char* STORAGE_SETTING = "snapshot_storage";
    static constexpr double ONLINE_CREATE_WAIT_SECONDS = 1.0;
    enum class SortByParameter { Name = 0, Date = 1 };
    enum class SortByOrder { ASC = 0, DSC = 1 };

    SavedDataManager::SnapshotStorageType storage_type = SavedDataManager::SnapshotStorageType::Local;
    std::string rowTemplate = ROW_TEMPLATE;
    ConfirmationDialogPopup* popup = nullptr;
    engine::Ref<engine::ui::Text> info_text;
    engine::Ref<engine::GameObject> snapshots_group;
    CreateSnapshotPopup* create_snapshot_popup = nullptr;
    engine::Ref<engine::ui::Button> create_button, refresh_button, reset_button;
    engine::Ref<engine::ui::Dropdown> sort_parameter_dropdown, sort_order_dropdown;
    LoginForm* login_screen = nullptr;
    SortByParameter sort_parameter = SortByParameter::Date;
    SortByOrder sort_order = SortByOrder::DSC;
    std::vector<SavedDataSnapshotEntry*> entries;

    void Setup();
    void Awake() override { Setup(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void CreateSnapshotEntries();
    void DestroySnapshotEntries();
    void OnSaveSnapshot(const std::string& name);
    void Sort();
    void OnResetClicked();
    void OnRefreshEntriesClicked();
    void SetInfoText(const std::string& text, const engine::Color& color);
    void ResetInfoText();
    void OnSortByChanged();
    // The storage the build settings ask for.
    static SavedDataManager::SnapshotStorageType ConfiguredStorage();

private:
    void OnSnapshotDeleted(const SavedDataManager::GameSnapshot& deleted);
    void ShowSnapshots(const std::vector<SavedDataManager::GameSnapshot>& snapshots);
    engine::Routine RebuildAfter(double seconds);
    bool connected = false;
};

}  // namespace Wrenfield::Utils::Debug::Console
