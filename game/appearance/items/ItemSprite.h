// ItemSprite and ItemTextures: the pictures of wearable items. There is no art: a picture
// is a placeholder shape (shape, colour, label) of a size in pixels, and its texture is a
// small placeholder texture of the picture's colour, resident in the ItemTextures cache
// while some material shows it.
//
//   auto sprite = ItemSprite::FromJson(json, "Clothes/Hat/cap#1", &error);
//   std::shared_ptr<engine::Texture> tex = ItemTextures::Load(*sprite);   // resident now
//   ItemTextures::Release(tex);                                             // and gone again
//   bool resident = ItemTextures::IsResident("Clothes/Hat/cap#1");
//
// JSON form of a picture: {"shape": "ellipse", "color": "#E53935", "width": 110,
// "height": 40, "label": "cap", "texture": "Clothes/Shared/red", "textureSize": 64}; every key but
// "color" has a default ("texture" names a texture shared with other pictures).
#pragma once

#include "engine/render/PlaceholderLook.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/AttachmentLook.h"

struct ItemSprite {
    std::string texturePath;      // the texture's key in ItemTextures
    engine::AttachmentLook look;  // shape, colour and label; the size comes from the pixels
    float width = 100.0f;         // pixels; attachments drawn from it are a hundredth of that
    float height = 100.0f;
    int textureSize = 0;          // pixels of its square texture; 0: the small default

    static std::optional<ItemSprite> FromJson(const nlohmann::json& json, std::string texturePath, std::string* error);
    // The picture as a UI look of its own size in pixels (item and set buttons, rewards).
    engine::PlaceholderLook UiLook() const;
};

// A source material of item skins from data: {"name": "CreatureItem", "shader": "Skeleton/Item"};
// anything else gives a default material.
std::shared_ptr<engine::Material> ItemMaterialFromJson(const nlohmann::json& json);

class ItemTextures {
public:
    // The sprite's texture, made resident when it is not.
    static std::shared_ptr<engine::Texture> Load(const ItemSprite& sprite);
    // Drops the texture from the cache (nothing for one the cache does not hold).
    static void Release(const std::shared_ptr<engine::Texture>& texture);
    static bool IsResident(std::string_view texturePath);
    static bool IsResident(const std::shared_ptr<engine::Texture>& texture);
    // How often the texture of that path was made resident.
    static int LoadCount(std::string_view texturePath);
    static std::size_t ResidentCount();
    static void ResetForTests();
};
