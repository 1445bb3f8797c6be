/*
 * Registers the analytics client's start-up steps with the engine and places its component in a
 * scene. Each step is a named callback tied to a phase: four run before the scene loads, one after
 * it. AddClientToScene is separate from these and is called by whoever builds the scene.
 */
#include "sdk/eventservice/PellixTabController.h"
#include "sdk/eventservice/PellixEventService.h"

#include "engine/app/BuildSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Initializers.h"
#include "sdk/core/SystemUtils.h"
#include "sdk/eventservice/BasePackageConnector.h"
#include "sdk/eventservice/DefaultEventsTracker.h"
#include "sdk/eventservice/PellixAdTracker.h"
#include "sdk/eventservice/PellixWrapper.h"

namespace Wrenfield::EventService {

void PellixEventService::RegisterInitializers() {
    using engine::InitPhase;
    using engine::Initializers;
    Initializers::Add(InitPhase::BeforeSceneLoad, "pellix.client", [] {
        // Without the setting the call is left out, so SystemUtils is not handed an empty bundle
        // id.
        if (engine::BuildSettings::Has(EXPECTED_BUNDLE_ID_SETTING)) {
            SystemUtils::SetBuildBundleId(engine::BuildSettings::Get(EXPECTED_BUNDLE_ID_SETTING));
        }
    });
    Initializers::Add(InitPhase::BeforeSceneLoad, "BasePackageConnector.Init", [] { BasePackageConnector::Init(); });
    // This registers only the recipe for the tab; the tab object itself is built when the prefab
    // is instantiated.
    Initializers::Add(InitPhase::BeforeSceneLoad, "pellix.console_tab", [] { PellixTabController::RegisterPrefab(); });
    Initializers::Add(InitPhase::BeforeSceneLoad, "PellixAdTracker.Init", [] { PellixAdTracker::Init(); });
    Initializers::Add(InitPhase::AfterSceneLoad, "DefaultEventsTracker.Init", [] { DefaultEventsTracker::Init(); });
}

void PellixEventService::AddClientToScene() {
    // Each call makes another object with its own client component, so a scene should call it
    // once.
    engine::GameObject::Create(CLIENT_OBJECT_NAME)->AddComponent<PellixWrapper>();
}

}  // namespace Wrenfield::EventService
