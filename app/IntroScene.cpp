#include "app/IntroScene.h"

#include <vector>

#include "engine/app/BuildSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/math/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectTransform.h"
#include "game/world/hub/DeepLinkHandler.h"
#include "sdk/adnetworks/brisko/Brisko.h"
#include "sdk/analytics/FirebaseWrapper.h"
#include "sdk/analytics/SingularWrapper.h"
#include "sdk/console/performance/PerformanceMonitor.h"
#include "sdk/console/ui/ConsolePrefabs.h"
#include "sdk/core/DeepLinkingManager.h"
#include "sdk/core/FileWrapper.h"
#include "sdk/core/IntroSceneController.h"
#include "sdk/core/SceneFPSTracker.h"
#include "sdk/core/WrenTools.h"
#include "sdk/core/Wrenfield.h"
#include "sdk/eventservice/PellixEventService.h"

namespace app {
namespace {

// Above the game's canvases, below the browser's page.
constexpr int AD_OVERLAY_SORTING_ORDER = 31000;

}  // namespace

void BuildIntroScene(engine::Scene&) {
    engine::GameObject* root = engine::GameObject::Create(SDK_ROOT_NAME);
    // The cover over the game while an ad shows: a dimmed sheet on top of every canvas
    // that also takes the touches. The root only switches it on and off.
    engine::GameObject* overlay =
        engine::ui::CreateUiObject(Wrenfield::Wrenfield::AD_OVERLAY_NAME, &root->GetTransform());
    overlay->AddComponent<engine::ui::Canvas>()->SetSortingOrder(AD_OVERLAY_SORTING_ORDER);
    overlay->AddComponent<engine::ui::GraphicRaycaster>();
    engine::GameObject* sheet = engine::ui::CreateUiObject("Sheet", &overlay->GetTransform());
    engine::ui::RectOf(*sheet).Stretch();
    sheet->AddComponent<engine::ui::Image>()->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    root->AddComponent<Wrenfield::Wrenfield>();
    // The maker's ad network client: the native ad library sends its callbacks to the root by name.
    root->AddComponent<Wrenfield::Ads::Brisko>();
    // The developer console lives under the root for the run and opens over every scene.
    Wrenfield::Utils::Debug::Console::ConsolePrefabs::Register();
    engine::Prefabs::Instantiate(Wrenfield::Utils::Debug::Console::ConsolePrefabs::CONSOLE, &root->GetTransform());
    // The frame rate of the first scenes, measured once per install (shown on screen
    // instead while the console is open).
    engine::GameObject::Create("SceneFPSTracker", &root->GetTransform())->AddComponent<Wrenfield::SceneFPSTracker>();
    // The frame-time strip, for development builds that ask for it.
    if (engine::BuildSettings::Get(PerformanceMonitor::LAUNCHER_SETTING) == "1") {
        engine::GameObject::Create("PerformanceMonitor")->AddComponent<PerformanceMonitor>();
    }

    // The configuration cache and other whole-file writes go through the file wrapper.
    engine::GameObject::Create("FileWrapper")->AddComponent<Wrenfield::FileWrapper>();
    engine::GameObject::Create("IntroSceneController")->AddComponent<Wrenfield::IntroSceneController>();
    Wrenfield::EventService::PellixEventService::AddClientToScene();
    engine::GameObject::Create("WrenTools")->AddComponent<Wrenfield::WrenTools>();
    engine::GameObject::Create("FirebaseWrapper")->AddComponent<Wrenfield::FirebaseWrapper>();
    engine::GameObject::Create("SingularWrapper")->AddComponent<Wrenfield::SingularWrapper>();
    // Links that open a scene of the game.
    auto* sceneOpener = engine::GameObject::Create("DeepLinkHandler")->AddComponent<DeepLinkHandler>();
    engine::GameObject::Create("DeepLinking")
        ->AddComponent<Wrenfield::DeepLinking::DeepLinkingManager>(
            Wrenfield::DeepLinking::DeepLinkConfigObject::LoadAsset(),
            std::vector<Wrenfield::DeepLinking::IDeepLinkController*>{sceneOpener});
}

}  // namespace app
