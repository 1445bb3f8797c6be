// Wrenfield: the SDK root. One object of the intro scene that starts the SDK's services
// in their fixed order, keeps itself alive across scene changes and pumps the services
// once a frame. While the ad-service layer shows an ad it switches its child
// "AdOverlay" on as a screen cover; on pause, resume and quit it saves.
//
//   engine::GameObject* root = engine::GameObject::Create("Wrenfield");
//   engine::GameObject::Create(Wrenfield::Wrenfield::AD_OVERLAY_NAME, &root->GetTransform());
//   root->AddComponent<Wrenfield::Wrenfield>();     // the SDK starts here
//
// Start-up: the log line "Bundle ID: <id>, platform: <name>, package version: <v>",
// then SavedData, AppConfig, ABTesting, AdServices, AdsPerMinuteTracker,
// FPSTrackerController and the StatsTracker debug service. Per frame: SavedData,
// AppConfig, AdServices, AdsPerMinuteTracker, FPSTrackerController, then the cover.
// A second root object (the intro scene loaded again) destroys itself when created
// and never starts anything.
//
// Note for code inside namespace Wrenfield that includes this header: the unqualified
// name Wrenfield now means this class; spell the namespace ::Wrenfield.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Wrenfield {

class Wrenfield final : public engine::Behaviour {
public:
    static constexpr const char* AD_OVERLAY_NAME = "AdOverlay";

    // The one root of the run; none before the first root is created.
    static Wrenfield* instance() { return rootInstance.Get(); }
    // The root's direct child "AdOverlay"; none when the root has no such child.
    static engine::GameObject* adOverlay() { return overlay.Get(); }
    // Shows or hides the cover; nothing when there is none or it already is so.
    static void SetOverlay(bool active);

    // The start-up log line.
    static std::string StartupMessage();

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void Init();

    static inline engine::Ref<Wrenfield> rootInstance;
    static inline engine::Ref<engine::GameObject> overlay;
};

}  // namespace Wrenfield
