#include "app/IntroScene.h"

#include "engine/core/GameObject.h"
#include "sdk/core/IntroSceneController.h"
#include "sdk/core/Wrenfield.h"

namespace app {

void BuildIntroScene(engine::Scene&) {
    engine::GameObject* root = engine::GameObject::Create(SDK_ROOT_NAME);
    // The cover's look comes with the UI; the root only switches it on and off.
    engine::GameObject::Create(Wrenfield::Wrenfield::AD_OVERLAY_NAME, &root->GetTransform());
    root->AddComponent<Wrenfield::Wrenfield>();

    engine::GameObject::Create("IntroSceneController")->AddComponent<Wrenfield::IntroSceneController>();
}

}  // namespace app
