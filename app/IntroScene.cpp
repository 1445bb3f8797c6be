#include "app/IntroScene.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "sdk/analytics/FirebaseWrapper.h"
#include "sdk/analytics/SingularWrapper.h"
#include "sdk/core/DeepLinkingManager.h"
#include "sdk/core/IntroSceneController.h"
#include "sdk/core/WrenTools.h"
#include "sdk/core/Wrenfield.h"
#include "sdk/eventservice/PellixEventService.h"

namespace app {

void BuildIntroScene(engine::Scene&) {
    engine::GameObject* root = engine::GameObject::Create(SDK_ROOT_NAME);
    // The cover's look comes with the UI; the root only switches it on and off.
    engine::GameObject::Create(Wrenfield::Wrenfield::AD_OVERLAY_NAME, &root->GetTransform());
    root->AddComponent<Wrenfield::Wrenfield>();

    engine::GameObject::Create("IntroSceneController")->AddComponent<Wrenfield::IntroSceneController>();
    Wrenfield::EventService::PellixEventService::AddClientToScene();
    engine::GameObject::Create("WrenTools")->AddComponent<Wrenfield::WrenTools>();
    engine::GameObject::Create("FirebaseWrapper")->AddComponent<Wrenfield::FirebaseWrapper>();
    engine::GameObject::Create("SingularWrapper")->AddComponent<Wrenfield::SingularWrapper>();
    engine::GameObject::Create("DeepLinking")
        ->AddComponent<Wrenfield::DeepLinking::DeepLinkingManager>(
            Wrenfield::DeepLinking::DeepLinkConfigObject::LoadAsset(),
            std::vector<Wrenfield::DeepLinking::IDeepLinkController*>{});
}

}  // namespace app
