// Prefabs: builders of one object tree, registered by name and instantiated at will.
//
//   Prefabs::Register("Coin", [](GameObject& root) { root.AddComponent<Coin>(); });
//   GameObject* coin = Prefabs::Instantiate("Coin", position, Quaternion::Identity(), parent);
//
// As with scenes, lifecycle calls are held until the builder returns: every Awake of
// the new tree runs before any of its Starts.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Transform;

using PrefabBuilder = std::function<void(GameObject& root)>;

class Prefabs {
public:
    static void Register(std::string name, PrefabBuilder builder);
    static bool Has(std::string_view name);
    // The root is named after the prefab; an unknown name logs an error and gives nullptr.
    static GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);
    static GameObject* Instantiate(std::string_view name, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent = nullptr);
};

}  // namespace engine
