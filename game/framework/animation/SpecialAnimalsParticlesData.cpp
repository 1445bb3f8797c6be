#include "game/framework/animation/SpecialAnimalsParticlesData.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/framework/animation/AnimationAssetJson.h"

std::shared_ptr<const SpecialAnimalsParticlesData> SpecialAnimalsParticlesData::Load(std::string_view resourcePath) {
    const auto json = engine::Resources::LoadJson(resourcePath);
    if (!json) {
        engine::Log::Error("SpecialAnimalsParticlesData: no asset at '" + std::string(resourcePath) + "'");
        return nullptr;
    }
    return FromJson(*json, resourcePath);
}

std::shared_ptr<const SpecialAnimalsParticlesData> SpecialAnimalsParticlesData::FromJson(const nlohmann::json& json,
                                                                                         std::string_view assetName) {
    if (!json.is_object()) {
        engine::Log::Error(std::string(assetName) + ": not a JSON object");
        return nullptr;
    }
    const animation_json::Reader read{assetName};
    auto data = std::make_shared<SpecialAnimalsParticlesData>();
    const auto list = json.find("specialAnimalsParticles");
    if (list == json.end() || list->is_null()) return data;
    if (!list->is_array()) {
        read.Bad("specialAnimalsParticles", "is not a list");
        return data;
    }
    for (const auto& item : *list) {
        data->specialAnimalsParticles.push_back(
            {read.Text(item, "name"), read.Kind(item, "babyType"), read.Text(item, "babyParticlesPlayer")});
    }
    return data;
}

bool SpecialAnimalsParticlesData::TryGettingSpecialAnimalParticlesPlayer(BabyTypes kind, std::string& player) const {
    player.clear();
    for (const auto& entry : specialAnimalsParticles) {
        if (entry.babyType == kind) {
            player = entry.babyParticlesPlayer;
            return true;
        }
    }
    return false;
}
