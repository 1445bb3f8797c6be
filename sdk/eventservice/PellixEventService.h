// PellixEventService: plugs the analytics client into a run. The executable calls
// RegisterInitializers once at start-up; the intro scene's builder calls
// AddClientToScene to place the client component.
//
//   Wrenfield::EventService::PellixEventService::RegisterInitializers();
//
// Before the first scene: the build setting "build_bundle_id" (when set) becomes the
// bundle id the client expects, BasePackageConnector.Init and PellixAdTracker.Init run.
// After it: the built-in events' tracker object is created. The client component goes
// into the intro scene after the SDK root, which has loaded the saved-data store by then.
#pragma once

namespace Wrenfield::EventService {

class PellixEventService {
public:
    static constexpr const char* EXPECTED_BUNDLE_ID_SETTING = "build_bundle_id";
    static constexpr const char* CLIENT_OBJECT_NAME = "PellixWrapper";

    static void RegisterInitializers();
    // Creates the object holding the client component in the scene being built.
    static void AddClientToScene();
};

}  // namespace Wrenfield::EventService
