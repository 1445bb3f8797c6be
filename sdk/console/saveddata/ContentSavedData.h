// ContentSavedData: the console's "Saved Data" tab, the front end of the game
// snapshots: one row per snapshot (newest first), a name dialog to create one, load
// and delete buttons on each row (delete asks first), refresh and reset buttons and an
// info line showing the snapshot service's messages.
//
//   tab->OnSaveSnapshot("  snap ");      // creates "snap" and lists it
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/core/snapshots/GameSnapshotController.h"

class ConfirmationDialogPopup;

namespace Wrenfield::Utils::Debug::Console {

class ContentSavedData;
class CreateSnapshotPopup;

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
    enum class SortByParameter { Name = 0, Date = 1 };
    enum class SortByOrder { ASC = 0, DSC = 1 };

    SavedDataManager::SnapshotStorageType storage_type = SavedDataManager::SnapshotStorageType::Local;
    std::string rowTemplate = ROW_TEMPLATE;
    ConfirmationDialogPopup* popup = nullptr;
    engine::Ref<engine::ui::Text> info_text;
    engine::Ref<engine::GameObject> snapshots_group;
    CreateSnapshotPopup* create_snapshot_popup = nullptr;
    engine::Ref<engine::ui::Button> create_button, refresh_button, reset_button;
    SortByParameter sort_parameter = SortByParameter::Date;
    SortByOrder sort_order = SortByOrder::DSC;
    std::vector<SavedDataSnapshotEntry*> entries;

    void Setup();
    void Awake() override { Setup(); }
    void OnEnable() override;
    void OnDisable() override;

    void CreateSnapshotEntries();
    void DestroySnapshotEntries();
    void OnSaveSnapshot(const std::string& name);
    void Sort();
    void OnResetClicked();
    void OnRefreshEntriesClicked();
    void SetInfoText(const std::string& text, const engine::Color& color);
    void ResetInfoText();

private:
    void OnSnapshotDeleted(const SavedDataManager::GameSnapshot& deleted);
    bool connected = false;
};

}  // namespace Wrenfield::Utils::Debug::Console
