/*
 * Turns dish and ingredient JSON into shared, read-only objects. Load looks in a map by path
 * first; on a miss it reads the JSON and hands it to the type's FromJson, which fills a fresh
 * object through a Reader and gives null if the Reader noted an error. Parsing a dish calls
 * IngredientData::Load for its ingredient names, so dishes that name the same ingredient share one
 * object. The icon in pixels and the per-layer position lists are worked out later, when asked
 * for.
 */
#include "game/framework/data/FoodData.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {

// Readers that leave the field as it is when the member is absent and report a member of
// the wrong shape.
struct Reader {
    const nlohmann::json& json;
    std::string error;

    // An explicit null counts as absent, so {"type": null} leaves the default in place without an
    // error. The pointer leads into `json` and is good only as long as that is.
    const nlohmann::json* Find(const char* key) {
        auto it = json.find(key);
        return it == json.end() || it->is_null() ? nullptr : &*it;
    }
    // Only the first problem is kept, and reading goes on after it. FromJson looks at `error` once
    // at the end, so one wrong member costs the whole asset.
    void Fail(const char* key, const char* what) {
        if (error.empty()) error = std::string("'") + key + "' " + what;
    }
    void Number(const char* key, float& out) {
        if (const auto* v = Find(key)) {
            if (v->is_number()) out = v->get<float>(); else Fail(key, "is not a number");
        }
    }
    void Flag(const char* key, bool& out) {
        if (const auto* v = Find(key)) {
            if (v->is_boolean()) out = v->get<bool>(); else Fail(key, "is not true or false");
        }
    }
    void Vec(const char* key, engine::Vector2& out) {
        if (const auto* v = Find(key)) {
            // The size is tested before the elements are indexed, so [0.5] or [1, 2, 3] ends in
            // Fail and `out` keeps its value.
            if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number()) {
                out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
            } else {
                Fail(key, "is not a pair of numbers");
            }
        }
    }
    void Colour(const char* key, engine::Color& out) {
        if (const auto* v = Find(key)) {
            auto colour = v->is_string() ? engine::Color::FromHtml(v->get<std::string>()) : std::nullopt;
            if (colour) out = *colour; else Fail(key, "is not a colour");
        }
    }
    void Look(const char* key, engine::PlaceholderLook& out) {
        if (const auto* v = Find(key)) {
            std::string why;
            auto look = engine::PlaceholderLook::FromJson(*v, &why);
            if (look) out = *look; else Fail(key, "is not a look");
        }
    }
};

// Each T gets its own map, so loading ingredients while a dish is being parsed does not touch the
// map of dishes. Only successes are stored: a name that failed is read and logged again at the
// next call.
template <typename T>
std::shared_ptr<const T> LoadKept(std::string_view folder, std::string_view name, const char* what) {
    static std::map<std::string, std::shared_ptr<const T>, std::less<>> kept;
    const std::string path = std::string(folder) + std::string(name);
    if (auto it = kept.find(path); it != kept.end()) return it->second;
    auto json = engine::Resources::LoadJson(path);
    if (!json) {
        engine::Log::Error(std::string(what) + " '" + std::string(name) + "' does not load from " + path);
        return nullptr;
    }
    std::string error;
    std::shared_ptr<const T> asset = T::FromJson(*json, name, &error);
    if (!asset) {
        engine::Log::Error(std::string(what) + " '" + std::string(name) + "': " + error);
        return nullptr;
    }
    kept.emplace(path, asset);
    return asset;
}

}  // namespace

// Without its own icon, copies the plate picture and scales its size, corner radius, outline and
// label size, leaving the rest as copied. At 100 pixels per unit a size of 0.8 becomes 80 pixels
// and an outline of 0.02 becomes 2.
engine::PlaceholderLook IngredientData::UiSprite() const {
    if (uiSprite) return *uiSprite;
    engine::PlaceholderLook icon = sprite;
    icon.size = sprite.size * PIXELS_PER_UNIT;
    icon.cornerRadius = sprite.cornerRadius * PIXELS_PER_UNIT;
    icon.outlineWidth = sprite.outlineWidth * PIXELS_PER_UNIT;
    icon.label.size = sprite.label.size * PIXELS_PER_UNIT;
    return icon;
}

std::shared_ptr<const IngredientData> IngredientData::Load(std::string_view name) {
    return LoadKept<IngredientData>(FOLDER, name, "Ingredient");
}

std::shared_ptr<IngredientData> IngredientData::FromJson(const nlohmann::json& json, std::string_view name,
                                                        std::string* error) {
    if (!json.is_object()) {
        if (error) *error = "is not an object";
        return nullptr;
    }
    auto data = std::make_shared<IngredientData>();
    data->name = std::string(name);
    Reader read{json, {}};
    if (const auto* type = read.Find("type")) {
        auto parsed = type->is_string() ? ParseEnum<FoodIngredientType>(type->get<std::string>()) : std::nullopt;
        if (parsed) data->type = *parsed; else read.Fail("type", "is no ingredient type");
    }
    read.Number("visualThickness", data->visualThickness);
    read.Look("sprite", data->sprite);
    read.Number("inGameScale", data->inGameScale);
    read.Flag("isSauce", data->isSauce);
    read.Vec("splashOffset", data->splashOffset);
    read.Colour("splashColor1", data->splashColor1);
    read.Colour("splashColor2", data->splashColor2);
    // Presence is tested first because the optional must stay empty when the member is absent; a
    // default look in it would stop UiSprite() from falling back to the plate picture. A look that
    // does not read still sets it, but then the error discards the whole ingredient.
    if (read.Find("uiSprite")) {
        engine::PlaceholderLook icon;
        read.Look("uiSprite", icon);
        data->uiSprite = icon;
    }
    read.Number("uiScale", data->uiScale);
    read.Number("uiSpacingX", data->uiSpacingX);
    if (!read.error.empty()) {
        if (error) *error = read.error;
        return nullptr;
    }
    return data;
}

const std::vector<std::vector<engine::Vector2>>& FoodData::HorizontalPlacements() const {
    // An empty result also counts as built, so a dish without layers is not rebuilt at each call.
    // Later changes to horizontalPlacements do not show here, so the layers must be complete
    // before the first call.
    if (!builtPlacements_) {
        builtPlacements_.emplace();
        for (const PlacementData& layer : horizontalPlacements) builtPlacements_->push_back(layer.Postions());
    }
    return *builtPlacements_;
}

// Layers of 3 and 2 positions give 5; a dish without layers gives 0.
int FoodData::PlacementCapacity() const {
    int capacity = 0;
    for (const auto& layer : HorizontalPlacements()) capacity += static_cast<int>(layer.size());
    return capacity;
}

std::shared_ptr<const FoodData> FoodData::Load(std::string_view name) { return LoadKept<FoodData>(FOLDER, name, "Dish"); }

std::shared_ptr<FoodData> FoodData::FromJson(const nlohmann::json& json, std::string_view name, std::string* error) {
    if (!json.is_object()) {
        if (error) *error = "is not an object";
        return nullptr;
    }
    auto food = std::make_shared<FoodData>();
    food->name = std::string(name);
    Reader read{json, {}};
    if (const auto* type = read.Find("type")) {
        auto parsed = type->is_string() ? ParseEnum<FoodType>(type->get<std::string>()) : std::nullopt;
        if (parsed) food->type = *parsed; else read.Fail("type", "is no dish");
    }
    // Pairs each JSON member with the list it fills, so all five share one loop. Order and repeats
    // within a list are kept.
    const std::pair<const char*, IngredientList*> lists[] = {
        {"fills", &food->fills}, {"drinks", &food->drinks}, {"tops", &food->tops},
        {"bottoms", &food->bottoms}, {"bases", &food->bases}};
    for (const auto& [key, list] : lists) {
        const auto* names = read.Find(key);
        if (names == nullptr) continue;
        if (!names->is_array()) {
            read.Fail(key, "is not a list of ingredient names");
            continue;
        }
        for (const auto& entry : *names) {
            if (!entry.is_string()) {
                read.Fail(key, "holds something that is no ingredient name");
                continue;
            }
            // An ingredient that does not load is passed over without Fail, unlike an entry of the
            // wrong shape, so the dish still loads with a shorter list.
            if (auto ingredient = IngredientData::Load(entry.get<std::string>())) list->push_back(std::move(ingredient));
        }
    }
    read.Look("offerImage", food->offerImage);
    read.Flag("isHorizontalPlacement", food->isHorizontalPlacement);
    read.Flag("allowMultipleTops", food->allowMultipleTops);
    read.Flag("useFirstFillAsBase", food->useFirstFillAsBase);
    if (const auto* layers = read.Find("horizontalPlacements")) {
        if (!layers->is_array()) read.Fail("horizontalPlacements", "is not a list of layers");
        // For a value of the wrong shape an empty array is walked instead, so the loop body does
        // not run after the failure is noted.
        for (const auto& layer : layers->is_array() ? *layers : nlohmann::json::array()) {
            PlacementData placement;
            // For a layer that is not an object, end() is only a filler; the is_object test below
            // comes first, so it is not dereferenced.
            const auto positions = layer.is_object() ? layer.find("_positions") : layer.end();
            if (!layer.is_object() || positions == layer.end() || !positions->is_array()) {
                read.Fail("horizontalPlacements", "holds a layer without '_positions'");
                continue;
            }
            for (const auto& p : *positions) {
                if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number()) {
                    placement._positions.push_back({p[0].get<float>(), p[1].get<float>()});
                } else {
                    read.Fail("horizontalPlacements", "holds a position that is not a pair of numbers");
                }
            }
            food->horizontalPlacements.push_back(std::move(placement));
        }
    }
    if (!read.error.empty()) {
        if (error) *error = read.error;
        return nullptr;
    }
    return food;
}
