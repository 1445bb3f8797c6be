/*
 * Builds one row per debug service and lets each row switch that service's test mode. Init makes
 * rows for the services already registered and then subscribes for later ones; both ways lead
 * through InitDebugEntry. A row loads its flag from saved data, and a click flips it, stores it
 * and updates the log rows with the same filter. The rows share one static list, and the tab keeps
 * a single static instance.
 */
#include "sdk/console/tabs/ContentSDKDebugging.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "sdk/console/tabs/LogEntry.h"
#include "sdk/core/SavedData.h"

namespace Wrenfield::Utils::Debug::Console {

void SDKDebuggingEntry::Setup() {
    if (setUp) return;
    setUp = true;
    if (btn) btn->onClick += [this] { Toggle(); };
}

void SDKDebuggingEntry::OnDestroy() {
    // Drops this row and also the references that no longer hold one, so the shared list doesn't
    // grow with dead rows.
    std::erase_if(rows, [this](const engine::Ref<SDKDebuggingEntry>& row) { return !row || row.Get() == this; });
}

void SDKDebuggingEntry::Init(SDKDebug::ServiceName service) {
    if (textTitle) textTitle->SetText(ServiceNameToString(service));
    std::erase_if(rows, [](const engine::Ref<SDKDebuggingEntry>& row) { return !row; });
    rows.emplace_back(this);
    filter = service;
    isEnabled = SavedData::GetInt(SDKDebug::TestModeKey(service), 0) == 1;
    ShowState();
}

void SDKDebuggingEntry::Toggle() {
    isEnabled = !isEnabled;
    SavedData::SetInt(SDKDebug::TestModeKey(filter), isEnabled ? 1 : 0);
    ShowState();
    for (const auto& row : SDKDebuggingLogEntry::instances()) {
        // Only log rows that exist at the click are switched here; rows of other services keep
        // their state.
        if (row && row->filter == static_cast<int>(filter)) row->GetGameObject().SetActive(isEnabled);
    }
}

void SDKDebuggingEntry::ShowState() {
    if (textButton) textButton->SetText(isEnabled ? "Enabled" : "Disabled");
    if (img) img->SetColor(isEnabled ? engine::Color(0, 1, 0, 1) : engine::Color(1, 0, 0, 1));
}

void ContentSDKDebugging::Init() {
    // A second tab removes its own component and returns before it makes rows or subscribes, so
    // the first one stays in charge.
    if (tabInstance && tabInstance.Get() != this) {
        engine::Object::Destroy(this);
        return;
    }
    tabInstance = this;
    for (SDKDebug::ServiceName service : SDKDebug::activated_debug_services()) InitDebugEntry(service);
    if (registrations == 0) {
        registrations = SDKDebug::OnServiceRegistered += [this](SDKDebug::ServiceName service) { InitDebugEntry(service); };
    }
}

void ContentSDKDebugging::InitDebugEntry(SDKDebug::ServiceName service) {
    engine::GameObject* row =
        engine::Prefabs::Instantiate(rowTemplate, tList ? &tList->GetTransform() : nullptr);
    if (SDKDebuggingEntry* entry = row ? row->GetComponent<SDKDebuggingEntry>() : nullptr) entry->Init(service);
}

void ContentSDKDebugging::OnEnable() {
    if (scroll_rect) scroll_rect->SetHorizontalNormalizedPosition(0.0f);
}

void ContentSDKDebugging::OnDestroy() {
    // The handler captures this, so it must be removed before the tab goes, or a later
    // registration would call into a destroyed object.
    if (registrations != 0) SDKDebug::OnServiceRegistered -= registrations;
    registrations = 0;
    // A rejected second tab also gets here and must not clear the reference to the first.
    if (tabInstance.Get() == this) tabInstance = nullptr;
}

}  // namespace Wrenfield::Utils::Debug::Console
