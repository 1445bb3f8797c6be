// SceneHooks: what a higher floor adds at a named moment of a scene that a lower floor
// builds or runs, so that the lower floor never includes it. The scene names its moment and
// runs it; the floor above sets the hooks.
//
//   SceneHooks::Set(MainRoom::START_HOOK, "Cheats", [](engine::GameObject*) { ... });  // game/scenes
//   SceneHooks::Run(MainRoom::START_HOOK);                                          // the room's start
//   SceneHooks::Run(GardeningScene::MANAGERS_HOOK, managers);                      // with an object to add to
//
// A moment's hooks run in the order they were first set; setting a name again replaces its
// hook in place. A moment that nobody hooked runs nothing.
#pragma once

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace SceneHooks {

using Hook = std::function<void(engine::GameObject* at)>;

void Set(const std::string& moment, const std::string& name, Hook hook);
void Run(const std::string& moment, engine::GameObject* at = nullptr);

}  // namespace SceneHooks
