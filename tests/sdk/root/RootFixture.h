// The SDK root on a headless engine: a fresh data folder, no network (every download
// fails at once, so the configuration comes from the cache when one is written), and
// every service the root starts back at the start of a run.
//
//   class X : public RootTest {};
//   TEST_F(X, Y) { LoadIntro(); Frames(10); ... }
#pragma once

#include <string>
#include <vector>

#include "engine/app/BuildSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/net/Network.h"
#include "sdk/ads/AdServices.h"
#include "sdk/core/AdsPerMinuteTracker.h"
#include "sdk/core/FPSTrackerController.h"
#include "sdk/core/SDKDebug.h"
#include "sdk/core/Wrenfield.h"

namespace testing_support {

// Parts of the intro scene a test asks for.
struct IntroContent {
    bool overlay = true;
    bool overlayActive = true;
    bool underAParent = false;
};

// Fixture is SdkCoreTest or a fixture built on it.
template <typename Fixture>
class RootTestBase : public Fixture {
protected:
    static constexpr const char* INTRO = "WrenfieldIntro";

    void SetUp() override {
        Fixture::SetUp();
        engine::BuildSettings::Set("config_url_1", "http://127.0.0.1:9/one/");
        engine::BuildSettings::Set("config_url_2", "http://127.0.0.1:9/two/");
        engine::Network::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
        ResetServices();
    }

    void TearDown() override {
        ResetServices();
        Fixture::TearDown();
    }

    static void ResetServices() {
        Wrenfield::AdServices::ResetForTests();
        Wrenfield::AdsPerMinuteTracker::ResetForTests();
        Wrenfield::FPSTrackerController::ResetForTests();
        Wrenfield::SDKDebug::ResetForTests();
    }

    // Registers the intro scene with this content (again, when asked) and loads it.
    void LoadIntro(IntroContent content = {}) {
        engine::SceneManager::RegisterScene(INTRO, [this, content](engine::Scene&) {
            engine::Transform* parent = nullptr;
            if (content.underAParent) parent = &engine::GameObject::Create("Holder")->GetTransform();
            engine::GameObject* root = engine::GameObject::Create("Wrenfield", parent);
            if (content.overlay) {
                engine::GameObject* cover = engine::GameObject::Create(Wrenfield::Wrenfield::AD_OVERLAY_NAME,
                                                                       &root->GetTransform());
                cover->SetActive(content.overlayActive);
            }
            roots.emplace_back(root->AddComponent<Wrenfield::Wrenfield>());
        });
        engine::SceneManager::LoadScene(INTRO);
    }

    // Whether the root's cover is showing now.
    static bool OverlayShown() {
        engine::GameObject* cover = Wrenfield::Wrenfield::adOverlay();
        return cover && cover->ActiveSelf();
    }

    std::vector<engine::Ref<Wrenfield::Wrenfield>> roots;  // every root the intro created
};

}  // namespace testing_support
