/*
 * Builds the puppy's animation table from JSON: one single-animation read for each entry in
 * PUPPY_ANIMATIONS, then the list of idles.
 */
#include "game/framework/animation/PuppyAnimationsData.h"

#include <string>

#include "game/framework/animation/AnimationAssetJson.h"

std::shared_ptr<const PuppyAnimationsData> PuppyAnimationsData::Load(std::string_view resourcePath) {
    return animation_json::Load<PuppyAnimationsData>(resourcePath, "PuppyAnimationsData");
}

std::shared_ptr<const PuppyAnimationsData> PuppyAnimationsData::FromJson(const nlohmann::json& json,
                                                                         std::string_view assetName) {
    if (!animation_json::IsTable(json, assetName)) return nullptr;
    const animation_json::Reader read{assetName};
    auto data = std::make_shared<PuppyAnimationsData>();
// #field is both the member and its JSON key, so renaming an entry in PUPPY_ANIMATIONS also
// changes the key looked up in the asset.
#define READ_PUPPY(field, Property) data->field = read.Ani(json, #field);
    PUPPY_ANIMATIONS(READ_PUPPY)
#undef READ_PUPPY
    data->idles = read.AniList(json, "idles");
    return data;
}
