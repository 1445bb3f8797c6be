#include "game/framework/animation/PuppyAnimationsData.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/framework/animation/AnimationAssetJson.h"

std::shared_ptr<const PuppyAnimationsData> PuppyAnimationsData::Load(std::string_view resourcePath) {
    const auto json = engine::Resources::LoadJson(resourcePath);
    if (!json) {
        engine::Log::Error("PuppyAnimationsData: no asset at '" + std::string(resourcePath) + "'");
        return nullptr;
    }
    return FromJson(*json, resourcePath);
}

std::shared_ptr<const PuppyAnimationsData> PuppyAnimationsData::FromJson(const nlohmann::json& json,
                                                                         std::string_view assetName) {
    if (!json.is_object()) {
        engine::Log::Error(std::string(assetName) + ": not a JSON object");
        return nullptr;
    }
    const animation_json::Reader read{assetName};
    auto data = std::make_shared<PuppyAnimationsData>();
#define READ_PUPPY(field, Property) data->field = read.Ani(json, #field);
    PUPPY_ANIMATIONS(READ_PUPPY)
#undef READ_PUPPY
    data->idles = read.AniList(json, "idles");
    return data;
}
