/*
 * Fills the scene manager's table of names and builders, and sets hooks that add developer tools
 * to objects made elsewhere. Framework prefabs are registered first, then the hooks, then the
 * scenes. Some scenes are registered here directly with a builder function, while others go
 * through a function of their own feature. The hook bodies do their work when the hook runs, not
 * during registration.
 */
#include "game/scenes/SceneFlow.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/activities/coloring/ColoringScene.h"
#include "game/activities/dressup/DressUpScene.h"
#include "game/activities/facepaint/MakeUpScene.h"
#include "game/activities/postcards/MasksScene.h"
#include "game/activities/teeth/TeethScene.h"
#include "game/debug/GardeningCheatsController.h"
#include "game/debug/combiner/SkinCombinerScene.h"
#include "game/debug/commands/DebugCommandsController.h"
#include "game/debug/overlay/FPSLog.h"
#include "game/framework/Scenes.h"
#include "game/framework/loading/LastingServices.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "game/framework/prefabs/SceneHooks.h"
#include "game/gardening/plants/PlantData.h"
#include "game/gardening/scene/GardeningManager.h"
#include "game/gardening/scene/GardeningScene.h"
#include "game/minigames/basketball/BasketballScene.h"
#include "game/minigames/jumper/JumperScene.h"
#include "game/minigames/merge/MergeScene.h"
#include "game/minigames/popit/PopItScene.h"
#include "game/minigames/runner/RunnerScene.h"
#include "game/scenes/MainRoomScene.h"
#include "game/scenes/SecondRoomScene.h"
#include "game/world/hub/StartMenuScene.h"

void RegisterSceneFlow() {
    RegisterFrameworkPrefabs();
    // The developer's tools live across scenes with the game's own services.
    SceneHooks::Set(LASTING_SERVICES_HOOK, "FPSOverlay", [](engine::GameObject*) { AddFPSOverlay(); });
    SceneHooks::Set(LASTING_SERVICES_HOOK, "DebugCommands", [](engine::GameObject*) {
        // The object made below survives scene changes, so a later run of this hook can find one
        // already there; returning early keeps a second controller from being added.
        if (engine::FindObjectOfType<DebugCommandsController>(true)) return;
        engine::GameObject* commands = engine::GameObject::Create("DebugCommands");
        commands->AddComponent<DebugCommandsController>();
        engine::Object::DontDestroyOnLoad(commands);
    });
    // The garden's cheat column, told the plants once the garden's manager has them.
    SceneHooks::Set(Gardening::GardeningManager::CHEATS_HOOK, "Cheats", [](engine::GameObject* managers) {
        // A hook may be passed no object, or one without the manager, and in both cases the cheats
        // are left out.
        auto* manager = managers ? managers->GetComponent<Gardening::GardeningManager>() : nullptr;
        if (manager == nullptr) return;
        auto* cheats = managers->AddComponent<GardeningCheatsController>();
        // The plants are not known yet when the hook runs, so the manager is given a function to
        // call with them later. It captures the controller's plain pointer, which relies on the
        // controller living as long as the manager; both sit on the same object.
        manager->cheatsInitializer = [cheats](std::vector<Gardening::Plants::GardeningPlant*> plants,
                                              std::vector<Gardening::Plants::PlantData> plantsData) {
            // Both vectors arrive by value, so they can be moved on without a further copy.
            cheats->Initialize(std::move(plants), std::move(plantsData));
        };
    });
    // Scenes are keyed by the text of their enum value, so code that loads one by name has to use
    // the same EnumName result.
    engine::SceneManager::RegisterScene(EnumName(Scenes::LoadingScene), BuildLoadingScene);
    engine::SceneManager::RegisterScene(EnumName(Scenes::MainRoom), BuildMainRoom);
    RegisterSecondRoomScene();
    engine::SceneManager::RegisterScene(EnumName(Scenes::IntroScene), BuildStartMenu);
    engine::SceneManager::RegisterScene(EnumName(Scenes::Gardening), BuildGardening);
    RegisterBasketballScene();
    RegisterJumperScenes();
    RegisterMergeScene();
    RegisterPopItScene();
    RegisterDressUpScene();
    RegisterMasksScene();
    RegisterColoringScene();
    RegisterRunnerScene();
    RegisterMakeUpScene();
    RegisterTeethCleaningScene();
    // A developer's tool, not one of the game's scenes: reached by its deep link.
    engine::SceneManager::RegisterScene(SKIN_COMBINER_SCENE, BuildSkinCombiner);
}
