// MatchingSchemeData: the matching machine's combinations: two parent kinds and the kind
// their pair gives. Shared by the machine, the egg shop's hints and the matching hint.
//
//   {"combinations": [{"name": "Cupid", "resultType": "cupid", "type1": "strawberry", "type2": "princess"}]}
//   BabyTypes egg = scheme.TryMatch(BabyTypes::princess, BabyTypes::strawberry);  // cupid
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/framework/BabyTypes.h"

struct AnimalCombination {
    std::string name;
    BabyTypes resultType = BabyTypes::None;
    BabyTypes type1 = BabyTypes::None;
    BabyTypes type2 = BabyTypes::None;
};

struct MatchingSchemeData {
    static constexpr const char* ASSET = "data/hub/MatchingSchemeData";

    std::vector<AnimalCombination> combinations;

    // The result of the first combination whose parents are {a, b}, in either order; None
    // when no combination holds both.
    BabyTypes TryMatch(BabyTypes a, BabyTypes b) const;
    bool TryGetAnimalCombination(BabyTypes result, AnimalCombination& combination) const;

    // A combination that does not read is logged and left out.
    static MatchingSchemeData FromJson(const nlohmann::json& json, std::string_view asset);
    // The game's asset, read once; empty (logged) when it is missing.
    static const MatchingSchemeData& Game();
};
