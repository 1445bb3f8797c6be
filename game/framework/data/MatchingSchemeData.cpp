/*
 * Reads the list of parent pairs and searches it both ways, from two parents to their result and
 * from a result back to its parents. Both searches walk the list in asset order and stop at the
 * first hit, so the order of entries matters when two would fit.
 */
#include "game/framework/data/MatchingSchemeData.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/framework/data/ToyData.h"

BabyTypes MatchingSchemeData::TryMatch(BabyTypes a, BabyTypes b) const {
    for (const AnimalCombination& combination : combinations) {
        // Each kind is compared with both parents, which makes the order of the arguments
        // irrelevant: for strawberry + princess, TryMatch(princess, strawberry) finds a in type2
        // and b in type1.
        const bool hasA = combination.type1 == a || combination.type2 == a;
        const bool hasB = combination.type1 == b || combination.type2 == b;
        if (hasA && hasB) return combination.resultType;
    }
    return BabyTypes::None;
}

// `combination` is written only on success; on false it keeps what the caller had in it.
bool MatchingSchemeData::TryGetAnimalCombination(BabyTypes result, AnimalCombination& combination) const {
    for (const AnimalCombination& candidate : combinations) {
        if (candidate.resultType == result) {
            combination = candidate;
            return true;
        }
    }
    return false;
}

MatchingSchemeData MatchingSchemeData::FromJson(const nlohmann::json& json, std::string_view asset) {
    MatchingSchemeData scheme;
    auto it = json.is_object() ? json.find("combinations") : json.end();
    if (!json.is_object() || it == json.end() || !it->is_array()) {
        engine::Log::Error(std::string(asset) + ": no combinations list");
        return scheme;
    }
    for (const auto& entry : *it) {
        if (!entry.is_object()) {
            engine::Log::Error(std::string(asset) + ": a combination that is not an object is left out");
            continue;
        }
        AnimalCombination combination;
        combination.name = asset_json::Text(entry, "name", asset);
        combination.resultType = asset_json::Enum(entry, "resultType", BabyTypes::None, asset);
        combination.type1 = asset_json::Enum(entry, "type1", BabyTypes::None, asset);
        combination.type2 = asset_json::Enum(entry, "type2", BabyTypes::None, asset);
        // None is TryMatch's answer for "no match", so an entry with None as its result or as a
        // parent must not get into the list.
        if (combination.resultType == BabyTypes::None || combination.type1 == BabyTypes::None ||
            combination.type2 == BabyTypes::None) {
            engine::Log::Error(std::string(asset) + ": combination '" + combination.name + "' names no kind; left out");
            continue;
        }
        scheme.combinations.push_back(combination);
    }
    return scheme;
}

// The static is set up on the first call, and an empty scheme from a missing asset is kept as
// well, so the load is not tried again.
const MatchingSchemeData& MatchingSchemeData::Game() {
    static const MatchingSchemeData scheme = [] {
        auto json = engine::Resources::LoadJson(ASSET);
        if (!json) {
            engine::Log::Error(std::string("MatchingSchemeData: no asset at '") + ASSET + "'");
            return MatchingSchemeData{};
        }
        return FromJson(*json, ASSET);
    }();
    return scheme;
}
