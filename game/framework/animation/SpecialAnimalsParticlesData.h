// SpecialAnimalsParticlesData: the particle effect each special kind carries, a data asset
// read from JSON: {"specialAnimalsParticles": [{"name": "Goth", "babyType": 24,
// "babyParticlesPlayer": "Particles/GothSparkles"}, ...]}. A particle player is named by
// the prefab that builds it.
#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/framework/BabyTypes.h"

struct SpecialAnimalParticles {
    std::string name;  // editor label
    BabyTypes babyType = BabyTypes::None;
    std::string babyParticlesPlayer;  // prefab name
};

class SpecialAnimalsParticlesData {
public:
    static std::shared_ptr<const SpecialAnimalsParticlesData> Load(std::string_view resourcePath);
    static std::shared_ptr<const SpecialAnimalsParticlesData> FromJson(
        const nlohmann::json& json, std::string_view assetName = "SpecialAnimalsParticlesData");

    // The player of the kind's first entry; false (and an empty name) without one.
    bool TryGettingSpecialAnimalParticlesPlayer(BabyTypes kind, std::string& player) const;

    std::vector<SpecialAnimalParticles> specialAnimalsParticles;
};
