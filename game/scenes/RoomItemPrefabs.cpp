/*
 * Registers prefab builders for the room's items, keyed by template name. RegisterRoomItemPrefabs
 * hands over a callback that lists cooked foods, ensures the placeholder toy prefab exists,
 * registers the wardrobe and then walks the template asset. The templates come last because that
 * walk skips names already registered, so a dedicated builder keeps its name against a template of
 * the same name.
 */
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

// An item without a toy of its own: the placeholder toy's parts under the item's picture,
// touched anywhere on it.
template <typename T>
void RegisterPlaceholder(const std::string& name, const nlohmann::json& entry) {
    // The lambda keeps its own copy of the entry, because the JSON it comes from is local to
    // RegisterItemTemplates and ends with that call.
    engine::Prefabs::Register(name, [entry](engine::GameObject& root) {
        auto* toy = root.AddComponent<T>();
        nlohmann::json layout = PrefabLayout::Load(PLACEHOLDER_TOY_DATA);
        if (layout.is_object() && layout.contains("look") && layout["look"].is_object()) {
            nlohmann::json& look = layout["look"];
            const std::string drawing = entry.value("drawing", std::string());
            if (!drawing.empty()) {
                look = {{"shape", "RoundedRectangle"}, {"color", "#FFFFFF"}, {"drawing", drawing}, {"pivot", {0.5, 0.0}}};
                const engine::Vector2 size = PrefabLayout::Vec(entry, "size", {1.8f, 1.1f});
                look["size"] = {size.x, size.y};
                // The picture's pivot is the middle of its bottom edge, so the collider is raised
                // by half the height to cover it: the default size of 1.8 by 1.1 gives an offset
                // of 0.55.
                layout["touchCollider"] = {{"offset", {0.0f, size.y / 2.0f}}, {"size", {size.x, size.y}}};
            }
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
        // A missing class counts as ToyBase, and any class other than ToyMirror also ends as a
        // placeholder.
        const std::string kind = entry.value("class", std::string("ToyBase"));
        if (kind == "ToyMirror") {
            RegisterToyMirrorPrefab(name);
        } else {
            RegisterPlaceholder<ToyBase>(name, entry);
        }
    }
}

}  // namespace

void RegisterRoomItemPrefabs() {
    // The feeding chair offers what the garden's recipe book cooks.
    SetCookedFoods([] {
        // The list holds pointers into the recipes, not copies, so it is valid only while that
        // recipe data stays in place.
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
