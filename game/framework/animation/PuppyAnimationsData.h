// PuppyAnimationsData: the pet puppy's animations, a data asset read from JSON with one
// member per field ({"sleepStart": {"track": 0, "refAni": "sleep_start"}, ...,
// "idles": [{...}, ...]}).
#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string_view>
#include <vector>

#include "game/framework/animation/SpineAni.h"

#define PUPPY_ANIMATIONS(X)                                                                                   \
    X(sleepStart, SleepStart) X(sleep, Sleep) X(sleepEnd, SleepEnd) X(walk, Walk) X(inTheAir, InTheAir)         \
    X(land, Land) X(cuddle, Cuddle) X(command, Command) X(pet, Pet)

class PuppyAnimationsData {
public:
    // Null (logged) when the asset is missing or not a JSON object.
    static std::shared_ptr<const PuppyAnimationsData> Load(std::string_view resourcePath);
    static std::shared_ptr<const PuppyAnimationsData> FromJson(const nlohmann::json& json,
                                                               std::string_view assetName = "PuppyAnimationsData");

#define PUPPY_FIELD(field, Property) \
    SpineAni field;                  \
    const SpineAni& Property() const { return field; }
    PUPPY_ANIMATIONS(PUPPY_FIELD)
#undef PUPPY_FIELD
    std::vector<SpineAni> idles;
    const std::vector<SpineAni>& Idles() const { return idles; }
};
