// TestAdsController: the scene component that puts up the test network's ad screen,
// a screen naming the ad type and the location with two buttons (close as completed,
// close as not completed). One instance; a later one destroys itself.
//
//   auto* controller = sdkRoot->AddComponent<TestAdsController>();
//   controller->screenTemplate = [] { return BuildTestAdScreen(); };   // from the scene
//   ...
//   TestAdsEvents::CloseCompleted();          // what the screen's first button does
//
// Without a screen template (headless, or before the UI exists) the screen is a bare
// object carrying TestAdsReferences, so the flow and its texts are the same.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Wrenfield {

// On the screen template: the two texts of the screen.
class TestAdsReferences : public engine::Component {
public:
    std::string textAdLocationName;
    std::string textAdTypeName;
};

class TestAdsController : public engine::Behaviour {
public:
    using CloseCallback = std::function<void(bool completed)>;
    // Builds the screen object; it should carry a TestAdsReferences.
    using ScreenTemplate = std::function<engine::GameObject*()>;

    static TestAdsController* instance() { return current.Get(); }

    ScreenTemplate screenTemplate;
    bool showPanel = false;
    engine::Ref<TestAdsReferences> testAdsReferences;
    CloseCallback close_callback;

    void ShowAd(const std::string& adType, const std::string& location);
    void CloseAd(bool completed);
    void SetCloseCallback(CloseCallback callback) { close_callback = std::move(callback); }
    void ShowPanelAd() { showPanel = true; }
    void HidePanelAd() { showPanel = false; }
    bool IsScreenShown() const { return static_cast<bool>(testAdsReferences); }

    // Engine hooks.
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<TestAdsController> current;
};

// The screen's button handlers.
struct TestAdsEvents {
    static void CloseCompleted();
    static void CloseNotCompleted();
};

}  // namespace Wrenfield
