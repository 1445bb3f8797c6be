/*
 * Starts the SDK's services from one surviving root component and drives them each frame. Awake
 * claims the root role and calls Init; later callbacks first check that role. The ad overlay
 * follows the ad state read in Update.
 */
#include "sdk/core/Wrenfield.h"

#include "engine/app/Application.h"
#include "engine/core/Transform.h"
#include "sdk/ads/AdServices.h"
#include "sdk/core/ABTesting.h"
#include "sdk/core/AdsPerMinuteTracker.h"
#include "sdk/core/AppConfig.h"
#include "sdk/core/FPSTrackerController.h"
#include "sdk/core/SDKDebug.h"
#include "sdk/core/SavedData.h"
#include "sdk/core/SystemUtils.h"
#include "sdk/core/WrenLogger.h"

namespace Wrenfield {
namespace {

// Looks at direct children, not deeper ones, and returns the first exact match or nullptr.
engine::GameObject* DirectChildNamed(engine::GameObject& parent, const std::string& name) {
    for (engine::Transform* child : parent.GetTransform().Children()) {
        if (child->GetGameObject().Name() == name) return &child->GetGameObject();
    }
    return nullptr;
}

}  // namespace

void Wrenfield::SetOverlay(bool active) {
    engine::GameObject* cover = overlay.Get();
    // Update calls this every frame, so SetActive runs just on a change; a missing overlay is
    // ignored.
    if (cover && cover->ActiveSelf() != active) cover->SetActive(active);
}

std::string Wrenfield::StartupMessage() {
    return "Bundle ID: " + SystemUtils::GetBundleID() + ", platform: " + engine::Application::Platform() +
           ", package version: " + AppConfig::PACKAGE_VERSION;
}

void Wrenfield::Awake() {
    // A duplicate destroys its object and leaves before touching rootInstance or starting the
    // services again.
    if (rootInstance) {
        engine::Object::DestroyImmediate(&GetGameObject());
        return;
    }
    overlay = DirectChildNamed(GetGameObject(), AD_OVERLAY_NAME);
    SetOverlay(false);

    rootInstance = this;
    engine::GameObject& self = GetGameObject();
    // Detached first, so the object kept across scene loads is a root of its own.
    if (self.GetTransform().Parent() != nullptr) self.GetTransform().SetParent(nullptr);
    engine::Object::DontDestroyOnLoad(&self);
    Init();
}

void Wrenfield::Init() {
    Logging::WrenLogger::Log(StartupMessage());
    SavedData::Init(false);
    AppConfig::Init();
    ABTesting::Init();
    AdServices::Init();
    AdsPerMinuteTracker::Init();
    FPSTrackerController::Init();
    SDKDebug::InitDebugService(SDKDebug::ServiceName::StatsTracker);
}

void Wrenfield::Update() {
    // Keeps a component that is not the root from updating the shared services a second time.
    if (rootInstance.Get() != this) return;
    SavedData::Update();
    AppConfig::Update();
    AdServices::Update();
    AdsPerMinuteTracker::Update();
    FPSTrackerController::Update();
    // Read after AdServices::Update, so the overlay reflects this frame's state.
    SetOverlay(AdServices::state() == AdServices::STATE_SHOWING_AD);
}

void Wrenfield::OnApplicationPause(bool paused) {
    if (rootInstance.Get() != this) return;
    AdsPerMinuteTracker::OnApplicationQuit();
    AdServices::OnApllicationPause(paused);
}

void Wrenfield::OnApplicationQuit() {
    if (rootInstance.Get() != this) return;
    AdsPerMinuteTracker::OnApplicationQuit();
    // Saved last, so anything the tracker stores in SavedData on quitting is included.
    SavedData::Save();
}

}  // namespace Wrenfield
