/*
 * Turns a JSON table into a set of animal animations and answers the lookups that depend on the
 * kind of animal. FromJson fills the common fields through macro lists and then appends the
 * per-kind entries in file order. The idle and walking queries search those entries through
 * FirstOverride; the walking ones can fall back to the common pair, the idle one cannot.
 */
#include "game/framework/animation/AnimalAnimationsData.h"

#include <string>

#include "engine/core/Random.h"
#include "game/framework/animation/AnimationAssetJson.h"

std::shared_ptr<const AnimalAnimationsData> AnimalAnimationsData::Load(std::string_view resourcePath) {
    return animation_json::Load<AnimalAnimationsData>(resourcePath, "AnimalAnimationsData");
}

std::shared_ptr<const AnimalAnimationsData> AnimalAnimationsData::FromJson(const nlohmann::json& json,
                                                                           std::string_view assetName) {
    // Anything but a table gives a null result; problems further down still give a data object.
    if (!animation_json::IsTable(json, assetName)) return nullptr;
    const animation_json::Reader read{assetName};
    auto data = std::make_shared<AnimalAnimationsData>();
// #field turns the member's name into the JSON key, so renaming a member also changes the key that
// the assets must use. The Property argument is not used here.
#define READ_SINGLE(field, Property) data->field = read.Ani(json, #field);
    ANIMAL_SINGLE_ANIMATIONS(READ_SINGLE)
    READ_SINGLE(laughPacifier, _)
    ANIMAL_PARTY_AND_FOOD_ANIMATIONS(READ_SINGLE)
#undef READ_SINGLE
#define READ_PAIR(field, Property) data->field = read.Pair(json, #field);
    ANIMAL_DIRECTIONAL_ANIMATIONS(READ_PAIR)
#undef READ_PAIR

    if (const auto list = json.find("specialAnimalsAnimations"); list != json.end() && !list->is_null()) {
        // A missing or null list is accepted silently. A value of another type is reported, and
        // the data is returned without overrides.
        if (!list->is_array()) {
            read.Bad("specialAnimalsAnimations", "is not a list");
        } else {
            for (const auto& item : *list) {
                SpecialAnimalAnimations entry;
                entry.name = read.Text(item, "name");
                entry.babyType = read.Kind(item, "babyType");
                entry.idleAnimationsWithoutPacifier = read.AniList(item, "idleAnimationsWithoutPacifier");
                entry.idleAnimationsWithPacifier = read.AniList(item, "idleAnimationsWithPacifier");
                entry.walkingAnimationsData = read.Pair(item, "walkingAnimationsData");
                entry.walkingArmsUpAnimationsData = read.Pair(item, "walkingArmsUpAnimationsData");
                data->specialAnimalsAnimations.push_back(std::move(entry));
            }
        }
    }
    return data;
}

const AnimalDirectionalAnimationData& AnimalAnimationsData::GetRandomRattleAnimation() const {
    // The default branch takes 3 and any other value, so every path returns a pair.
    switch (engine::Random::Range(0, 4)) {
        case 0: return RattleShake01();
        case 1: return RattleShake02();
        case 2: return RattleShake03();
        default: return RattleShake04();
    }
}

// For duplicate kinds the entry listed first wins. The pointer leads into this object's own
// vector, so it must not outlive the object.
const SpecialAnimalAnimations* AnimalAnimationsData::FirstOverride(BabyTypes kind) const {
    for (const auto& entry : specialAnimalsAnimations) {
        if (entry.babyType == kind) return &entry;
    }
    return nullptr;
}

bool AnimalAnimationsData::TryGettingSpecialAnimalIdleAnimations(BabyTypes kind, bool withPacifier,
                                                                 std::vector<SpineAni>& idles) const {
    // Cleared first, so a kind without an entry leaves no idles from an earlier call.
    idles.clear();
    const SpecialAnimalAnimations* entry = FirstOverride(kind);
    if (entry == nullptr) return false;
    // The chosen list is copied as it is. True can therefore come with an empty list, and callers
    // should check the size before picking from it.
    idles = withPacifier ? entry->idleAnimationsWithPacifier : entry->idleAnimationsWithoutPacifier;
    return true;
}

// The member pointer selects which pair of the entry to use, so walking and arms-up walking share
// one rule. False with a null pair means that the kind has no entry.
bool AnimalAnimationsData::OverridePair(BabyTypes kind, AnimalDirectionalAnimationData SpecialAnimalAnimations::*own,
                                        const AnimalDirectionalAnimationData& common,
                                        const AnimalDirectionalAnimationData*& pair) const {
    pair = nullptr;
    const SpecialAnimalAnimations* entry = FirstOverride(kind);
    if (entry == nullptr) return false;
    // An entry's pair counts only when both directions are set. With just one set, the whole
    // common pair is used, so the two are never mixed, and the result is still true.
    pair = (entry->*own).BothSet() ? &(entry->*own) : &common;
    return true;
}

bool AnimalAnimationsData::TryGettingSpecialAnimalDirectionalWalkingAnimationsData(
    BabyTypes kind, const AnimalDirectionalAnimationData*& pair) const {
    return OverridePair(kind, &SpecialAnimalAnimations::walkingAnimationsData, walkDirectional, pair);
}

bool AnimalAnimationsData::TryGettingSpecialAnimalDirectionalWalkingArmsUpAnimationsData(
    BabyTypes kind, const AnimalDirectionalAnimationData*& pair) const {
    return OverridePair(kind, &SpecialAnimalAnimations::walkingArmsUpAnimationsData, walkDirectionalArmsUp, pair);
}
