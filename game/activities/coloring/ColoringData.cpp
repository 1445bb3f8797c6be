/*
 * Reads the picture list and the palette from their JSON assets into shared, read-only objects.
 * Both Load functions go through LoadObject, which answers a failed read with an empty object, so
 * the row loops find nothing and the caller still gets a valid, empty list instead of null. Rows
 * that are not objects are skipped, and absent fields take defaults, so a damaged row does not end
 * the load.
 */
#include "game/activities/coloring/ColoringData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "game/framework/data/ToyData.h"
#include "game/framework/prefabs/PrefabLayout.h"

namespace {

using json = nlohmann::json;

// Returns an object even on failure because the callers use value() on the result, which throws on
// JSON of another type.
json LoadObject(const char* path, const char* what) {
    auto loaded = engine::Resources::LoadJson(path);
    if (!loaded || !loaded->is_object()) {
        engine::Log::Error(std::string("Coloring: no ") + what + " at '" + path + "'");
        return json::object();
    }
    return *loaded;
}

// An absent key quietly means white; a key that is present but unreadable also gives white, but is
// reported against the asset.
engine::Color ColourOf(const json& part, const char* key, const char* asset) {
    const auto it = part.find(key);
    if (it == part.end()) return engine::Color::White();
    if (it->is_string()) {
        if (auto colour = engine::Color::FromHtml(it->get<std::string>())) return *colour;
    }
    asset_json::Bad(asset, key, "is no colour");
    return engine::Color::White();
}

}  // namespace

std::shared_ptr<const ColoringDrawingsData> ColoringDrawingsData::Load(const char* path) {
    auto data = std::make_shared<ColoringDrawingsData>();
    const json asset = LoadObject(path, "pictures");
    for (const json& row : asset.value("drawings", json::array())) {
        if (!row.is_object()) continue;
        DrawingData drawing;
        drawing.templateName = asset_json::Text(row, "template", path);
        drawing.paintingIndex = asset_json::Int(row, "paintingIndex", 0, path);
        drawing.drawingSprite = PrefabLayout::Look(row, "drawingSprite");
        drawing.frameSprite = PrefabLayout::Look(row, "frameSprite");
        // A picture that says nothing about its lock starts locked, while palette entries below
        // default to unlocked.
        drawing.isLockedByDefault = asset_json::Bool(row, "isLockedByDefault", true, path);
        drawing.buttonSize = PrefabLayout::Vec(row, "buttonSize", drawing.buttonSize);
        drawing.positionOffset = PrefabLayout::Vec(row, "positionOffset", {});
        drawing.drawingPlace = asset_json::Enum(row, "drawingPlace", RoomID::Main, path);
        data->drawings.push_back(std::move(drawing));
    }
    return data;
}

const DrawingData* ColoringDrawingsData::GetPaintingDataByIndex(int index) const {
    const auto it = std::find_if(drawings.begin(), drawings.end(),
                                 [index](const DrawingData& drawing) { return drawing.paintingIndex == index; });
    // The pointer leads into the drawings vector, so it is good only while the loaded data is kept
    // alive.
    return it != drawings.end() ? &*it : nullptr;
}

std::shared_ptr<const ColoringPaletteData> ColoringPaletteData::Load(const char* path) {
    auto data = std::make_shared<ColoringPaletteData>();
    const json asset = LoadObject(path, "palette");
    for (const json& row : asset.value("drawingColors", json::array())) {
        if (!row.is_object()) continue;
        data->drawingColors.push_back({ColourOf(row, "color", path), asset_json::Bool(row, "isLocked", false, path)});
    }
    for (const json& row : asset.value("drawingEffects", json::array())) {
        if (!row.is_object()) continue;
        PaletteEffectData effect;
        effect.color = ColourOf(row, "color", path);
        effect.isLocked = asset_json::Bool(row, "isLocked", false, path);
        effect.iconScale = PrefabLayout::Vec(row, "iconScale", {});
        effect.iconOffset = PrefabLayout::Vec(row, "iconOffset", {});
        // An effect paints a two-colour gradient into every stamp: a glittering stroke.
        const json& material = PrefabLayout::Part(row, "material");
        // Each effect gets a material of its own, so setting its gradient leaves the other effects
        // unchanged.
        effect.material = std::make_shared<engine::Material>(asset_json::Text(row, "name", path));
        effect.material->SetColor("_TopColor", ColourOf(material, "top", path));
        effect.material->SetColor("_BottomColor", ColourOf(material, "bottom", path));
        data->drawingEffects.push_back(std::move(effect));
    }
    // This is only logged; the palette is still returned. An empty colour list counts too, so a
    // missing asset logs twice: once in LoadObject and once here.
    if (std::none_of(data->drawingColors.begin(), data->drawingColors.end(), [](const auto& c) { return !c.isLocked; })) {
        engine::Log::Error(std::string("Coloring: the palette at '") + path + "' has no unlocked colour");
    }
    return data;
}
