/*
 * Turns a JSON list into particle entries and finds one by animal kind. Entries keep their file
 * order and lookup scans from the front, so that order decides between duplicates of a kind.
 */
#include "game/framework/animation/SpecialAnimalsParticlesData.h"

#include "game/framework/animation/AnimationAssetJson.h"

std::shared_ptr<const SpecialAnimalsParticlesData> SpecialAnimalsParticlesData::Load(std::string_view resourcePath) {
    return animation_json::Load<SpecialAnimalsParticlesData>(resourcePath, "SpecialAnimalsParticlesData");
}

std::shared_ptr<const SpecialAnimalsParticlesData> SpecialAnimalsParticlesData::FromJson(const nlohmann::json& json,
                                                                                         std::string_view assetName) {
    if (!animation_json::IsTable(json, assetName)) return nullptr;
    const animation_json::Reader read{assetName};
    auto data = std::make_shared<SpecialAnimalsParticlesData>();
    const auto list = json.find("specialAnimalsParticles");
    // An absent or null list gives an empty table without a report; only a document that is not a
    // table gives null.
    if (list == json.end() || list->is_null()) return data;
    if (!list->is_array()) {
        // A value of the wrong type is reported, yet the caller still gets an empty table.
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
    // Cleared first so that a reused string does not keep the player of an earlier lookup.
    player.clear();
    for (const auto& entry : specialAnimalsParticles) {
        if (entry.babyType == kind) {
            player = entry.babyParticlesPlayer;
            return true;
        }
    }
    return false;
}
