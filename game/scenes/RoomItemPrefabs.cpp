#include "game/scenes/RoomItemPrefabs.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/resources/Resources.h"
#include "game/activities/dressup/WardrobeController.h"
#include "game/activities/facepaint/ToyMirror.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/gardening/recipes/RecipeData.h"
#include "game/toys/base/ToyBase.h"
#include "game/toys/base/ToyPrefabs.h"
#include "game/toys/scenes/SceneToyPrefabs.h"
#include "game/toys/scenes/feeding/FeedingItem.h"

namespace {

constexpr const char* TEMPLATES = "data/rooms/ItemTemplates";

template <typename T>
void RegisterPlaceholder(const std::string& name, const std::string& label, const std::string& color) {
    engine::Prefabs::Register(name, [label, color](engine::GameObject& root) {
        auto* toy = root.AddComponent<T>();
        nlohmann::json layout = PrefabLayout::Load(PLACEHOLDER_TOY_DATA);
        if (layout.is_object() && layout.contains("look") && layout["look"].is_object()) {
            layout["look"]["label"]["text"] = label;
            if (!color.empty()) layout["look"]["color"] = color;
        }
        BuildPlaceholderToy(root, *toy, layout);
    });
}

void RegisterItemTemplates() {
    auto json = engine::Resources::LoadJson(TEMPLATES);
    if (!json || !json->is_object()) {
        engine::Log::Error(std::string("RoomItemPrefabs: no item templates at '") + TEMPLATES + "'");
        return;
    }
    const nlohmann::json templates = json->value("templates", nlohmann::json::object());
    for (const auto& [name, entry] : templates.items()) {
        if (engine::Prefabs::Has(name) || !entry.is_object()) continue;
        const std::string label = entry.value("label", name);
        const std::string color = entry.value("color", std::string());
        const std::string kind = entry.value("class", std::string("ToyBase"));
        if (kind == "ToyMirror") {
            RegisterToyMirrorPrefab(name);
        } else {
            RegisterPlaceholder<ToyBase>(name, label, color);
        }
    }
}

}  // namespace

void RegisterRoomItemPrefabs() {
    // The feeding chair offers what the garden's recipe book cooks.
    SetCookedFoods([] {
        std::vector<const Activity::Feeding::FeedingItemData*> foods;
        for (const Gardening::Recipes::RecipeData& recipe : Gardening::Recipes::RecipesData::Default().recipes) {
            foods.push_back(&recipe.feedingItemData);
        }
        return foods;
    });
    if (!engine::Prefabs::Has(PLACEHOLDER_TOY_PREFAB)) RegisterToyPrefabs();
    RegisterWardrobePrefab();
    RegisterItemTemplates();
}
