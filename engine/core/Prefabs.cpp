/*
 * Maps names to builder functions and makes a new object tree from one on request. Instantiate
 * creates the root, attaches it to the parent, lets the builder fill it and then places it, all
 * within one BuildScope.
 */
#include "engine/core/Prefabs.h"

#include <exception>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The transparent std::less<> lets find take a string_view without making a string first.
std::map<std::string, PrefabBuilder, std::less<>>& Builders() {
    static std::map<std::string, PrefabBuilder, std::less<>> builders;
    return builders;
}

}  // namespace

void Prefabs::Register(std::string name, PrefabBuilder builder) { Builders()[std::move(name)] = std::move(builder); }

bool Prefabs::Has(std::string_view name) { return Builders().find(name) != Builders().end(); }

GameObject* Prefabs::Instantiate(std::string_view name, Transform* parent) {
    return Instantiate(name, Vector3::Zero(), Quaternion::Identity(), parent);
}

GameObject* Prefabs::Instantiate(std::string_view name, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent) {
    auto it = Builders().find(name);
    if (it == Builders().end()) {
        Log::Error("Prefab '" + std::string(name) + "' is not registered");
        return nullptr;
    }
    // A copy, so a builder that registers its own name again does not replace the function while
    // it is running.
    PrefabBuilder build = it->second;
    GameObject* root = nullptr;
    {
        BuildScope scope;
        root = GameObject::Create(std::string(name));
        if (parent != nullptr) root->GetTransform().SetParent(parent, false);
        try {
            build(*root);
        } catch (const std::exception& e) {
            // The partly built tree is kept: the root is still placed and returned, so a non-null
            // result does not mean that the builder finished.
            Log::Exception("Building prefab '" + std::string(name) + "' failed: " + e.what());
        }
        // Placed after building, so the builder works in the prefab's own space.
        root->GetTransform().SetPosition(position);
        root->GetTransform().SetRotation(rotation);
    }
    return root;
}

}  // namespace engine
