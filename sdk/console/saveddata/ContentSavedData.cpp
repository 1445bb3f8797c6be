/*
 * Shows saved snapshots as a sortable list of rows and passes the user's actions to
 * GameSnapshotController. Setup connects the buttons once, while OnEnable and OnDisable add and
 * remove the subscriptions that matter while the tab is shown. CreateSnapshotEntries requests the
 * list, and its callback leads through ShowSnapshots, which replaces the rows, to Sort, which
 * orders them. Saving, deleting, refreshing and logging in lead back to that same request, so the
 * rows are rebuilt rather than patched. The entries vector points at the row components under
 * snapshots_group and has to be cleared with them.
 */
#include "sdk/console/saveddata/ContentSavedData.h"

#include <algorithm>
#include <cctype>

#include "engine/app/BuildSettings.h"
#include "engine/core/Prefabs.h"
#include "sdk/console/saveddata/CreateSnapshotPopup.h"
#include "sdk/console/saveddata/LoginForm.h"
#include "sdk/console/ui/ConfirmationDialogPopup.h"

namespace Wrenfield::Utils::Debug::Console {

using SavedDataManager::GameSnapshot;
using SavedDataManager::GameSnapshotController;
using SavedDataManager::SnapshotStorageType;

namespace {

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// Names compare without regard to letter case first, then as written.
bool NameBefore(const std::string& a, const std::string& b) {
    // Takes unsigned char because tolower is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    const auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    std::string la(a.size(), ' ');
    std::string lb(b.size(), ' ');
    std::transform(a.begin(), a.end(), la.begin(), lower);
    std::transform(b.begin(), b.end(), lb.begin(), lower);
    // The second comparison settles names that differ only in case: "Save" comes before "save", so
    // the order does not depend on the input.
    return la != lb ? la < lb : a < b;
}

}  // namespace

std::string SavedDataSnapshotEntry::GetFormattedLabel(const GameSnapshot& shown) {
    const engine::DateTime& d = shown.creation_date;
    std::string name = shown.name;
    const auto first = name.find_first_not_of("/\\");
    // Strips slashes at both ends but keeps inner ones: "/a/b/" becomes "a/b". A name made of
    // slashes alone becomes empty.
    name = first == std::string::npos ? "" : name.substr(first, name.find_last_not_of("/\\") - first + 1);
    return std::to_string(d.Year()) + "-" + TwoDigits(d.Month()) + "-" + TwoDigits(d.Day()) + " " + TwoDigits(d.Hour()) +
           ":" + TwoDigits(d.Minute()) + ":" + TwoDigits(d.Second()) + " " + name;
}

// Meant for one call per row, since a repeated call would add the click handlers again. Returns
// the row itself so that ShowSnapshots can store it directly.
SavedDataSnapshotEntry* SavedDataSnapshotEntry::Init(ContentSavedData* tab, const GameSnapshot& shown) {
    content = tab;
    snapshot = shown;
    confirmation_popup = tab ? tab->popup : nullptr;
    if (label) label->SetText(GetFormattedLabel(shown));
    if (load_button) load_button->onClick += [this] { OnClickLoad(); };
    if (delete_button) delete_button->onClick += [this] { OnClickDelete(); };
    return this;
}

void SavedDataSnapshotEntry::OnClickLoad() { GameSnapshotController::Load(snapshot); }

void SavedDataSnapshotEntry::OnClickDelete() {
    if (!confirmation_popup) return;
    // The dialog may be answered after the list was rebuilt and this row destroyed, so the handler
    // keeps its own copy and does not capture this.
    const GameSnapshot target = snapshot;
    confirmation_popup->Present("Delete '" + snapshot.name + "' snapshot?", "Cancel", "Delete", nullptr,
                                [target] { GameSnapshotController::RemoveSnapshot(target); });
}

void ContentSavedData::Setup() {
    // A second call would add the button handlers again, and one click would then act twice.
    if (connected) return;
    connected = true;
    if (create_button) {
        create_button->onClick += [this] {
            if (create_snapshot_popup) create_snapshot_popup->Show();
        };
    }
    if (refresh_button) refresh_button->onClick += [this] { OnRefreshEntriesClicked(); };
    if (reset_button) reset_button->onClick += [this] { OnResetClicked(); };
    // Newest first, without raising a change.
    if (sort_parameter_dropdown) {
        sort_parameter_dropdown->ClearOptions();
        sort_parameter_dropdown->AddOptions({"Name", "Date"});
        // The enum value serves as the option index, here and in OnSortByChanged, so the option
        // texts must stand in the order of the enum.
        sort_parameter_dropdown->SetValueWithoutNotify(static_cast<int>(SortByParameter::Date));
    }
    if (sort_order_dropdown) {
        sort_order_dropdown->ClearOptions();
        sort_order_dropdown->AddOptions({"ASC", "DSC"});
        sort_order_dropdown->SetValueWithoutNotify(static_cast<int>(SortByOrder::DSC));
    }
    // storage_type has to be set before Setup runs, because the login and server failure handlers
    // are connected for online storage alone.
    if (storage_type == SnapshotStorageType::Online) {
        if (login_screen) {
            login_screen->Show();
            login_screen->LoggedInEvent.Subscribe(this, [this] { CreateSnapshotEntries(); });
        }
        GameSnapshotController::FailedCommunicatingWithServerEvent.Subscribe(
            this, [this] { SetInfoText("Failed communicating with server.", engine::Color{1, 0, 0, 1}); });
    }
}

SnapshotStorageType ContentSavedData::ConfiguredStorage() {
    // A setting other than exactly "online" selects local storage.
    return engine::BuildSettings::Get(STORAGE_SETTING) == "online" ? SnapshotStorageType::Online
                                                                     : SnapshotStorageType::Local;
}

void ContentSavedData::OnDestroy() {
    // This subscription is made in Setup rather than OnEnable, so it outlives a disabled tab and
    // is removed here.
    GameSnapshotController::FailedCommunicatingWithServerEvent.UnsubscribeAll(this);
}

void ContentSavedData::OnSortByChanged() {
    // Both dropdowns are read again whichever one changed, so the handlers can ignore the index
    // they receive.
    if (sort_parameter_dropdown) sort_parameter = static_cast<SortByParameter>(sort_parameter_dropdown->Value());
    if (sort_order_dropdown) sort_order = static_cast<SortByOrder>(sort_order_dropdown->Value());
    Sort();
}

void ContentSavedData::OnEnable() {
    if (sort_parameter_dropdown) sort_parameter_dropdown->onValueChanged.Subscribe(this, [this](int) { OnSortByChanged(); });
    if (sort_order_dropdown) sort_order_dropdown->onValueChanged.Subscribe(this, [this](int) { OnSortByChanged(); });
    if (create_snapshot_popup) {
        create_snapshot_popup->ConfirmedEvent.Subscribe(this, [this](const std::string& name) { OnSaveSnapshot(name); });
    }
    GameSnapshotController::MessageEvent.Subscribe(
        this, [this](const GameSnapshotController::Message& m) { SetInfoText(m.text, m.GetTextColor()); });
    GameSnapshotController::OnSnapshotDeletedEvent.Subscribe(this, [this](const GameSnapshot& s) { OnSnapshotDeleted(s); });
    // Online snapshots need a session; without a token the list waits for the login event
    // connected in Setup.
    if (storage_type == SnapshotStorageType::Local || GameSnapshotController::HasSessionToken()) CreateSnapshotEntries();
}

void ContentSavedData::OnDisable() {
    // The rows go with the subscriptions; the next OnEnable requests a fresh list.
    DestroySnapshotEntries();
    if (sort_parameter_dropdown) sort_parameter_dropdown->onValueChanged.UnsubscribeAll(this);
    if (sort_order_dropdown) sort_order_dropdown->onValueChanged.UnsubscribeAll(this);
    if (create_snapshot_popup) create_snapshot_popup->ConfirmedEvent.UnsubscribeAll(this);
    GameSnapshotController::MessageEvent.UnsubscribeAll(this);
    GameSnapshotController::OnSnapshotDeletedEvent.UnsubscribeAll(this);
}

void ContentSavedData::CreateSnapshotEntries() {
    // The online list arrives later; a tab destroyed meanwhile is not touched.
    engine::Ref<ContentSavedData> self = this;
    GameSnapshotController::GetSnapshots(storage_type, [self](std::vector<GameSnapshot> snapshots) {
        if (ContentSavedData* tab = self.Get()) tab->ShowSnapshots(snapshots);
    });
}

void ContentSavedData::ShowSnapshots(const std::vector<GameSnapshot>& snapshots) {
    // Old rows are removed when the answer arrives, not when it is requested, so two answers in a
    // row do not list the snapshots twice.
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
    // Cleared first, so that no pointer to a destroyed row remains for Sort to follow.
    entries.clear();
    if (!snapshots_group) return;
    // A copy of the child list, so the loop does not depend on how deactivating or destroying a
    // row changes the original.
    const std::vector<engine::Transform*> children = snapshots_group->GetTransform().Children();
    for (engine::Transform* child : children) {
        child->GetGameObject().SetActive(false);
        engine::Object::Destroy(&child->GetGameObject());
    }
}

void ContentSavedData::OnSaveSnapshot(const std::string& name) {
    ResetInfoText();
    // Trims white space at both ends: "  my save " is stored as "my save". A blank name becomes
    // empty and is still passed on.
    const auto first = name.find_first_not_of(" \t\r\n\f\v");
    const std::string trimmed =
        first == std::string::npos ? "" : name.substr(first, name.find_last_not_of(" \t\r\n\f\v") - first + 1);
    GameSnapshotController::CreateSnapshot(trimmed, storage_type);
    // The upload reports through the service's messages; the list follows a moment later.
    if (storage_type == SnapshotStorageType::Online && GetGameObject().ActiveInHierarchy()) {
        StartCoroutine(RebuildAfter(ONLINE_CREATE_WAIT_SECONDS));
    } else {
        CreateSnapshotEntries();
    }
}

engine::Routine ContentSavedData::RebuildAfter(double seconds) {
    // Waits in real time, so a paused or slowed game clock does not hold up the list.
    co_await engine::WaitForSecondsRealtime(seconds);
    CreateSnapshotEntries();
}

void ContentSavedData::Sort() {
    const bool byName = sort_parameter == SortByParameter::Name;
    const bool ascending = sort_order == SortByOrder::ASC;
    std::stable_sort(entries.begin(), entries.end(), [&](SavedDataSnapshotEntry* a, SavedDataSnapshotEntry* b) {
        // Descending order swaps the operands instead of negating the result; negation would call
        // equal items smaller than each other, which stable_sort does not allow. The pointers are
        // parameters, so the swap leaves the vector alone. For dates 1 and 2 the test for 2 before
        // 1 becomes 1 < 2, so 2 comes first.
        if (!ascending) std::swap(a, b);
        return byName ? NameBefore(a->snapshot.name, b->snapshot.name)
                      : a->snapshot.creation_date < b->snapshot.creation_date;
    });
    // Sorting the vector does not move anything on screen; the sibling index carries the new order
    // over to the row objects.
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
    // The event also reports deletions from the other storage, which do not affect this list.
    if (deleted.storage_type != storage_type) return;
    SetInfoText("Deleted '" + deleted.name + "' snapshot", engine::Color{0, 1, 0, 1});
    // Requests the list again after setting the message; the rebuild does not touch the info text,
    // so the confirmation stays visible.
    CreateSnapshotEntries();
}

}  // namespace Wrenfield::Utils::Debug::Console
