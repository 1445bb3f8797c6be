/*
 * Turns an item picture's JSON into a sprite, derives its UI look and its material, and keeps one
 * shared placeholder texture per texture path. Parsing creates no texture: that happens on the
 * first load of a path, and later loads return the same object until it is released. Residency and
 * load counts sit in one process-wide cache that the texture functions share.
 */
#include "game/appearance/items/ItemSprite.h"

#include <algorithm>

#include "engine/render/Texture2D.h"
#include "engine/render/VectorDrawing.h"

namespace {

// `resident` holds the textures now cached, while `loads` counts creations per path and outlives a
// release, so a reload shows as a second load. std::less<> lets both maps be searched with a
// string_view without building a string.
struct Cache {
    std::map<std::string, std::shared_ptr<engine::Texture>, std::less<>> resident;
    std::map<std::string, int, std::less<>> loads;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Placeholder textures are tiny: the look draws the picture, the texture only has to exist.
constexpr int TEXTURE_SIZE = 4;

}  // namespace

// On a rejected picture the result is nullopt and the reason goes to `error`, which may be null;
// on success `error` is left untouched.
std::optional<ItemSprite> ItemSprite::FromJson(const nlohmann::json& json, std::string texturePath, std::string* error) {
    auto fail = [&](std::string message) -> std::optional<ItemSprite> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    if (!json.is_object()) return fail("a picture is not an object");
    ItemSprite sprite;
    // Pictures that name one "texture" share it, as pictures cut from one atlas page would.
    sprite.texturePath = json.value("texture", std::move(texturePath));
    const std::string shape = json.value("shape", std::string("rounded"));
    const auto parsedShape = engine::LookShapeFromName(shape);
    if (!parsedShape) return fail("unknown shape '" + shape + "'");
    sprite.look.shape = *parsedShape;
    const auto color = engine::Color::FromHtml(json.value("color", std::string()));
    if (!color) return fail("a picture needs an HTML colour");
    sprite.look.color = *color;
    sprite.look.label = json.value("label", std::string());
    // A drawing (a resource path under drawings/) is painted over the picture's rectangle.
    if (auto it = json.find("drawing"); it != json.end()) {
        if (!it->is_string() || it->get<std::string>().empty()) return fail("'drawing' must be a resource path");
        sprite.look.drawing = engine::VectorDrawing::Find(it->get<std::string>());
    }
    const auto number = [&](const char* key, float fallback) {
        const auto it = json.find(key);
        return it != json.end() && it->is_number() ? it->get<float>() : fallback;
    };
    sprite.width = number("width", 100.0f);
    sprite.height = number("height", 100.0f);
    // Written as a negated "greater than" so that NaN is refused along with zero and negative
    // sizes.
    if (!(sprite.width > 0.0f) || !(sprite.height > 0.0f)) return fail("a picture needs a positive size");
    // The look is a hundredth of the picture's size: the default 100 by 100 gives 1 by 1.
    sprite.look.size = {sprite.width * 0.01f, sprite.height * 0.01f};
    // Pictures that are painted on (make-up) give their texture a size: a paint mask is
    // as large as the texture it reveals.
    const int textureSize = static_cast<int>(number("textureSize", 0.0f));
    // Larger values are capped, so 4096 becomes 2048; zero or less leaves the field at its
    // default.
    if (textureSize > 0) sprite.textureSize = std::min(textureSize, 2048);
    return sprite;
}

// Unlike the look's own size, the UI size keeps the picture's unscaled width and height.
engine::PlaceholderLook ItemSprite::UiLook() const {
    engine::PlaceholderLook ui;
    switch (look.shape) {
        case engine::LookShape::Rectangle: ui.shape = engine::Shape::Rectangle; break;
        case engine::LookShape::RoundedRectangle:
            ui.shape = engine::Shape::RoundedRectangle;
            // A quarter of the shorter side: 200 by 80 gives a radius of 20.
            ui.cornerRadius = std::min(width, height) * 0.25f;
            break;
        case engine::LookShape::Ellipse: ui.shape = engine::Shape::Ellipse; break;
        case engine::LookShape::Triangle: ui.shape = engine::Shape::Triangle; break;
        case engine::LookShape::Capsule: ui.shape = engine::Shape::Capsule; break;
    }
    ui.color = look.color;
    ui.size = {width, height};
    ui.label.text = look.label;
    ui.drawing = look.drawing;
    // Four tenths of the height, held between 12 and 28: height 50 gives 20, height 20 is raised
    // to 12 and height 100 is cut to 28.
    ui.label.size = std::max(12.0f, std::min(28.0f, height * 0.4f));
    return ui;
}

// Missing or non-string fields read as empty, and an empty shader falls back to the default sprite
// shader. No texture is set here.
std::shared_ptr<engine::Material> ItemMaterialFromJson(const nlohmann::json& json) {
    auto text = [&](const char* key) {
        const auto it = json.is_object() ? json.find(key) : json.end();
        return json.is_object() && it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    const std::string shader = text("shader");
    auto material = std::make_shared<engine::Material>(shader.empty() ? std::string("Sprites/Default") : shader);
    material->SetName(text("name"));
    return material;
}

// The path alone is the key: the first sprite loaded for it fixes the texture's size and colour,
// and a later sprite with the same path but another colour gets that first texture.
std::shared_ptr<engine::Texture> ItemTextures::Load(const ItemSprite& sprite) {
    Cache& cache = TheCache();
    auto it = cache.resident.find(sprite.texturePath);
    if (it != cache.resident.end()) return it->second;
    const int size = sprite.textureSize > 0 ? sprite.textureSize : TEXTURE_SIZE;
    auto texture = std::make_shared<engine::Texture2D>(size, size);
    std::vector<engine::Color> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), sprite.look.color);
    texture->SetPixels(pixels);
    texture->Apply();
    // Reached just when a texture is created, so cache hits don't raise the count.
    ++cache.loads[sprite.texturePath];
    cache.resident.emplace(sprite.texturePath, texture);
    return texture;
}

// Finds the entry by object identity, not by path. The cache merely drops its own reference: other
// holders keep the texture alive, and the next load of the path creates a new one.
void ItemTextures::Release(const std::shared_ptr<engine::Texture>& texture) {
    if (!texture) return;
    auto& resident = TheCache().resident;
    for (auto it = resident.begin(); it != resident.end(); ++it) {
        if (it->second == texture) {
            resident.erase(it);
            // Load stores each texture under a single path, so the search can end here; the erased
            // iterator must not be advanced.
            return;
        }
    }
}

bool ItemTextures::IsResident(std::string_view texturePath) { return TheCache().resident.contains(texturePath); }

bool ItemTextures::IsResident(const std::shared_ptr<engine::Texture>& texture) {
    for (const auto& [path, held] : TheCache().resident) {
        if (held == texture) return true;
    }
    return false;
}

// Counts creations since the last reset; a path never loaded gives 0.
int ItemTextures::LoadCount(std::string_view texturePath) {
    const auto& loads = TheCache().loads;
    auto it = loads.find(texturePath);
    return it == loads.end() ? 0 : it->second;
}

std::size_t ItemTextures::ResidentCount() { return TheCache().resident.size(); }

// Clears the load counts as well as the resident textures.
void ItemTextures::ResetForTests() { TheCache() = Cache{}; }
