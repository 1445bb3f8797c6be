#include "sdk/console/saveddata/ContentSavedData.h"

#include <algorithm>

#include "engine/core/Prefabs.h"
#include "sdk/console/saveddata/CreateSnapshotPopup.h"
#include "sdk/console/ui/ConfirmationDialogPopup.h"

namespace Wrenfield::Utils::Debug::Console {

using SavedDataManager::GameSnapshot;
using SavedDataManager::GameSnapshotController;

namespace {

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

std::string SavedDataSnapshotEntry::GetFormattedLabel(const GameSnapshot& shown) {
    const engine::DateTime& d = shown.creation_date;
    std::string name = shown.name;
    const auto first = name.find_first_not_of("/\\");
    name = first == std::string::npos ? "" : name.substr(first, name.find_last_not_of("/\\") - first + 1);
    return std::to_string(d.Year()) + "-" + TwoDigits(d.Month()) + "-" + TwoDigits(d.Day()) + " " + TwoDigits(d.Hour()) +
           ":" + TwoDigits(d.Minute()) + ":" + TwoDigits(d.Second()) + " " + name;
}

SavedDataSnapshotEntry* SavedDataSnapshotEntry::Init(ContentSavedData* tab, const GameSnapshot& shown) {
    content = tab;
    snapshot = shown;
    confirmation_popup = tab ? tab->popup : nullptr;
    if (label) label->SetText(GetFormattedLabel(shown));
    if (load_button) load_button->onClick += [this] { OnClickLoad(); };
    if (delete_button) delete_button->onClick += [this] { OnClickDelete(); };
    return this;
}

void SavedDataSnapshotEntry::OnClickLoad() {
    if (snapshot.storage_type == SavedDataManager::SnapshotStorageType::Local) GameSnapshotController::LoadLocal(snapshot);
}

void SavedDataSnapshotEntry::OnClickDelete() {
    if (!confirmation_popup) return;
    const GameSnapshot target = snapshot;
    confirmation_popup->Present("Delete '" + snapshot.name + "' snapshot?", "Cancel", "Delete", nullptr, [target] {
        if (target.storage_type == SavedDataManager::SnapshotStorageType::Local) {
            GameSnapshotController::RemoveSnapshotLocal(target);
        }
    });
}

void ContentSavedData::Setup() {
    if (connected) return;
    connected = true;
    if (create_button) {
        create_button->onClick += [this] {
            if (create_snapshot_popup) create_snapshot_popup->Show();
        };
    }
    if (refresh_button) refresh_button->onClick += [this] { OnRefreshEntriesClicked(); };
    if (reset_button) reset_button->onClick += [this] { OnResetClicked(); };
}

void ContentSavedData::OnEnable() {
    if (create_snapshot_popup) {
        create_snapshot_popup->ConfirmedEvent.Subscribe(this, [this](const std::string& name) { OnSaveSnapshot(name); });
    }
    GameSnapshotController::MessageEvent.Subscribe(
        this, [this](const GameSnapshotController::Message& m) { SetInfoText(m.text, m.GetTextColor()); });
    GameSnapshotController::OnSnapshotDeletedEvent.Subscribe(this, [this](const GameSnapshot& s) { OnSnapshotDeleted(s); });
    CreateSnapshotEntries();
}

void ContentSavedData::OnDisable() {
    DestroySnapshotEntries();
    if (create_snapshot_popup) create_snapshot_popup->ConfirmedEvent.UnsubscribeAll(this);
    GameSnapshotController::MessageEvent.UnsubscribeAll(this);
    GameSnapshotController::OnSnapshotDeletedEvent.UnsubscribeAll(this);
}

void ContentSavedData::CreateSnapshotEntries() {
    // The online list needs the server; this tab lists local snapshots.
    const std::vector<GameSnapshot> snapshots = storage_type == SavedDataManager::SnapshotStorageType::Local
                                                    ? GameSnapshotController::GetLocalSnapshots()
                                                    : std::vector<GameSnapshot>{};
    DestroySnapshotEntries();
    if (!snapshots_group) return;
    for (const GameSnapshot& snapshot : snapshots) {
        engine::GameObject* row = engine::Prefabs::Instantiate(rowTemplate, &snapshots_group->GetTransform());
        auto* entry = row ? row->GetComponent<SavedDataSnapshotEntry>() : nullptr;
        if (entry) entries.push_back(entry->Init(this, snapshot));
    }
    Sort();
}

void ContentSavedData::DestroySnapshotEntries() {
    entries.clear();
    if (!snapshots_group) return;
    const std::vector<engine::Transform*> children = snapshots_group->GetTransform().Children();
    for (engine::Transform* child : children) {
        child->GetGameObject().SetActive(false);
        engine::Object::Destroy(&child->GetGameObject());
    }
}

void ContentSavedData::OnSaveSnapshot(const std::string& name) {
    ResetInfoText();
    const auto first = name.find_first_not_of(" \t\r\n\f\v");
    const std::string trimmed =
        first == std::string::npos ? "" : name.substr(first, name.find_last_not_of(" \t\r\n\f\v") - first + 1);
    if (storage_type == SavedDataManager::SnapshotStorageType::Local) GameSnapshotController::CreateSnapshotLocal(trimmed);
    CreateSnapshotEntries();
}

void ContentSavedData::Sort() {
    const bool byName = sort_parameter == SortByParameter::Name;
    const bool ascending = sort_order == SortByOrder::ASC;
    std::stable_sort(entries.begin(), entries.end(), [&](SavedDataSnapshotEntry* a, SavedDataSnapshotEntry* b) {
        if (!ascending) std::swap(a, b);
        return byName ? a->snapshot.name < b->snapshot.name : a->snapshot.creation_date < b->snapshot.creation_date;
    });
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i]->GetTransform().SetSiblingIndex(static_cast<int>(i));
}

void ContentSavedData::OnResetClicked() {
    ResetInfoText();
    GameSnapshotController::ResetSavedData();
}

void ContentSavedData::OnRefreshEntriesClicked() {
    ResetInfoText();
    CreateSnapshotEntries();
}

void ContentSavedData::SetInfoText(const std::string& text, const engine::Color& color) {
    if (!info_text) return;
    info_text->SetText(text);
    info_text->SetColor(color);
}

void ContentSavedData::ResetInfoText() { SetInfoText("", engine::Color{1, 1, 1, 1}); }

void ContentSavedData::OnSnapshotDeleted(const GameSnapshot& deleted) {
    if (deleted.storage_type != storage_type) return;
    SetInfoText("Deleted '" + deleted.name + "' snapshot", engine::Color{0, 1, 0, 1});
    CreateSnapshotEntries();
}

}  // namespace Wrenfield::Utils::Debug::Console
