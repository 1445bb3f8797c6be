#include "game/restaurant/map/FoodGameMapScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/SceneFlow.h"
#include "game/world/SceneTransitionController.h"

namespace {

constexpr const char* LAYOUT = "data/restaurant/scenes/FoodGameMap";

}  // namespace

void FoodMapController::Start() {
    if (SceneTransitionController* transition = SceneTransitionController::Instance()) {
        transition->HideLoadingScreen(0.0f, true);
    }
}

void FoodMapController::OpenScene(Scenes scene) {
    if (leaving_) return;
    leaving_ = true;
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::ButtonClick);
    if (scene != TempDataManager::instance().PreviousRoomScene()) TempDataManager::instance().SelectedFoodLevel.reset();
    SceneTransitionController* transition = SceneTransitionController::Instance();
    if (transition == nullptr) {
        engine::Log::Error("FoodGameMap: no scene transition to open " + EnumName(scene));
        leaving_ = false;
        return;
    }
    auto id = std::make_shared<engine::SubscriptionId>();
    *id = transition->onScreenShown += [transition, id, scene] {
        transition->onScreenShown -= *id;
        transition->StartSceneLoad(scene);
    };
    transition->ShowLoadingScreen(true, 0.0f);
}

void BuildFoodGameMap(engine::Scene&) {
    AddLastingServices();
    const nlohmann::json layout = PrefabLayout::Load(LAYOUT);
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5.0f);
    camera->SetBackgroundColor(engine::Color::FromHtml(layout.value("background", "#C5E1A5")).value_or(engine::Color::White()));

    engine::GameObject* canvas = engine::ui::CreateUiObject("FoodGameMapUI");
    canvas->AddComponent<engine::ui::Canvas>()->SetSortingOrder(5);
    canvas->AddComponent<engine::ui::GraphicRaycaster>();
    auto* map = canvas->AddComponent<FoodMapController>();
    PrefabLayout::UiPart("Title", canvas->GetTransform(), PrefabLayout::Part(layout, "title"));
    for (const auto& entry : layout.value("buttons", nlohmann::json::array())) {
        const auto scene = entry.is_object() ? ParseEnum<Scenes>(entry.value("scene", std::string())) : std::nullopt;
        if (!scene) {
            engine::Log::Error("FoodGameMap: a button names no scene");
            continue;
        }
        engine::GameObject* go = PrefabLayout::UiPart(entry.value("name", EnumName(*scene) + "Button"), canvas->GetTransform(), entry, true);
        go->AddComponent<engine::ui::Button>()->onClick += [map, target = *scene] { map->OpenScene(target); };
    }
    const nlohmann::json& home = PrefabLayout::Part(layout, "home");
    engine::GameObject* homeObject = PrefabLayout::UiPart("HomeButton", canvas->GetTransform(), home, true);
    homeObject->AddComponent<engine::ui::Button>()->onClick += [map] {
        map->OpenScene(TempDataManager::instance().PreviousRoomScene());
    };
    engine::Log::Info("Room scene: " + EnumName(Scenes::FoodGameMap));
}
