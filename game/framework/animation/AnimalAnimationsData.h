// AnimalAnimationsData: which animation of the creatures' shared skeleton plays for each
// action, with per-kind overrides of idles and walking for the special kinds. A data asset:
// the references are edited with the scenes and read from JSON.
//
//   auto table = AnimalAnimationsData::Load("data/AnimalAnimationsData");
//   controller.PlayAnimation(table->Happy(), false);
//   controller.PlayAnimation(table->WalkDirectional().GetDirectionAnimation(facing), true);
//   std::vector<SpineAni> idles;
//   if (table->TryGettingSpecialAnimalIdleAnimations(kind, withPacifier, idles)) ...
//
// JSON: one member per field below, named like the field ({"happy": {"track": 1,
// "refAni": "happy"}, "walkDirectional": {"left": {...}, "right": {...}}, ...}), and
// "specialAnimalsAnimations": [{"name", "babyType", "idleAnimationsWithoutPacifier",
// "idleAnimationsWithPacifier", "walkingAnimationsData", "walkingArmsUpAnimationsData"}].
#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/framework/BabyTypes.h"
#include "game/framework/animation/AnimalDirectionalAnimationData.h"
#include "game/framework/animation/SpineAni.h"

// One override entry: the idles and walking of one special kind.
struct SpecialAnimalAnimations {
    std::string name;  // editor label
    BabyTypes babyType = BabyTypes::None;
    std::vector<SpineAni> idleAnimationsWithoutPacifier;
    std::vector<SpineAni> idleAnimationsWithPacifier;
    AnimalDirectionalAnimationData walkingAnimationsData;
    AnimalDirectionalAnimationData walkingArmsUpAnimationsData;

    BabyTypes BabyType() const { return babyType; }
    const std::vector<SpineAni>& IdleAnimationsWithoutPacifier() const { return idleAnimationsWithoutPacifier; }
    const std::vector<SpineAni>& IdleAnimationsWithPacifier() const { return idleAnimationsWithPacifier; }
    const AnimalDirectionalAnimationData& WalkingAnimationsData() const { return walkingAnimationsData; }
    const AnimalDirectionalAnimationData& WalkingArmsUpAnimationsData() const { return walkingArmsUpAnimationsData; }
};

// Single animations, in declaration order: (field, property).
#define ANIMAL_SINGLE_ANIMATIONS(X)                                                                           \
    X(signatureAnim, SignatureAnim) X(eat, Eat) X(eatEnd, EatEnd) X(eatStart, EatStart) X(eatBottle, EatBottle) \
    X(eatBottleEnd, EatBottleEnd) X(eatBottleStart, EatBottleStart) X(eyesClose, EyesClose) X(happy, Happy)     \
    X(headShake, HeadShake) X(idle0, Idle0) X(idle1, Idle1) X(idle2, Idle2) X(idle3, Idle3) X(idle4, Idle4)     \
    X(inLove, InLove) X(inTheAir, InTheAir) X(lay, Lay) X(neutral, Neutral) X(nod, Nod) X(sad, Sad)             \
    X(squat, Squat) X(surprise, Surprise) X(talk, Talk) X(toungeOut, ToungeOut) X(walk, Walk) X(wave, Wave)     \
    X(tongueEyes, TongueEyes) X(airplane, Airplane) X(slide, Slide) X(sing, Sing) X(eatStartSide, EatStartSide) \
    X(whoops, Whoops) X(hungry, Hungry) X(playIdle, PlayIdle) X(youWon, YouWon)                                 \
    X(idlePacifierFront, IdlePacifierFront) X(surprisePacifier, SurprisePacifier) X(sadPacifier, SadPacifier)   \
    X(shakePacifier, ShakePacifier) X(nodPacifier, NodPacifier) X(neutralPacifier, NeutralPacifier)             \
    X(happyPacifier, HappyPacifier) X(inLovePacifier, InLovePacifier) X(hungryPacifier, HungryPacifier)         \
    X(tongueOutPacifier, TongueOutPacifier) X(tongueEyesPacifier, TongueEyesPacifier)                           \
    X(frontPacifierBackToHand, FrontPacifierBackToHand) X(frontPacifierBackToMouth, FrontPacifierBackToMouth)   \
    X(frontPacifierHandToMouth, FrontPacifierHandToMouth) X(frontPacifierHandToBack, FrontPacifierHandToBack)   \
    X(frontPacifierMouthToBack, FrontPacifierMouthToBack) X(frontPacifierMouthToHand, FrontPacifierMouthToHand) \
    X(sit, Sit) X(jump, Jump) X(laugh, Laugh) X(sitPacifier, SitPacifier) X(accentAnim, AccentAnim)

// Direction pairs, in declaration order: (field, property).
#define ANIMAL_DIRECTIONAL_ANIMATIONS(X)                                                                        \
    X(fawn, Fawn) X(headShakeDirectional, HeadShakeDirectional) X(idleDirectional, IdleDirectional)             \
    X(nodDirectional, NodDirectional) X(walkDirectional, WalkDirectional)                                       \
    X(walkDirectionalArmsUp, WalkDirectionalArmsUp) X(crawlDirectional, CrawlDirectional)                       \
    X(waveDirectional, WaveDirectional) X(swing, Swing) X(walkDizzy, WalkDizzy) X(idleSit, IdleSit)             \
    X(interested, InterestedDirectional) X(sittingIdle01, SittingIdle01Directional)                             \
    X(sittingIdle02, SittingIdle02Directional) X(sittingInterested, InterestedSittingDirectional)               \
    X(laying, LayingDirectional) X(sitStartDirectional, SitStartDirectional)                                    \
    X(sitEndDirectional, SitEndDirectional) X(sitDirectional, SitDirectional)                                   \
    X(rideIdleDirectional, RideIdleDirectional) X(rideDirectional01, RideDirectional01)                         \
    X(rideDirectional02, RideDirectional02) X(pacifierBackToHandDirectional, PacifierBackToHandDirectional)     \
    X(pacifierBackToMouthDirectional, PacifierBackToMouthDirectional)                                           \
    X(pacifierMouthToHandDirectional, PacifierMouthToHandDirectional)                                           \
    X(pacifierMouthToBackDirectional, PacifierMouthToBackDirectional)                                           \
    X(pacifierHandToBackDirectional, PacifierHandToBackDirectional)                                             \
    X(pacifierHandToMouthDirectional, PacifierHandToMouthDirectional)                                           \
    X(pacifierBackToHandDirectionalSitting, PacifierBackToHandDirectionalSitting)                               \
    X(pacifierBackToMouthDirectionalSitting, PacifierBackToMouthDirectionalSitting)                             \
    X(pacifierMouthToHandDirectionalSitting, PacifierMouthToHandDirectionalSitting)                             \
    X(pacifierMouthToBackDirectionalSitting, PacifierMouthToBackDirectionalSitting)                             \
    X(pacifierHandToBackDirectionalSitting, PacifierHandToBackDirectionalSitting)                               \
    X(pacifierHandToMouthDirectionalSitting, PacifierHandToMouthDirectionalSitting)                             \
    X(rattleShake01, RattleShake01) X(rattleShake02, RattleShake02) X(rattleShake03, RattleShake03)             \
    X(rattleShake04, RattleShake04) X(puppyCuddle, PuppyCuddle) X(puppyCommand, PuppyCommand)                   \
    X(puppyPet, PuppyPet)

// Birthday and restaurant animations, in declaration order: (field, property).
#define ANIMAL_PARTY_AND_FOOD_ANIMATIONS(X)                                                                 \
    X(blowOutCandles, BlowOutCandles) X(eatCake, EatCake) X(foodBurp, FoodBurp) X(foodCleaning, FoodCleaning) \
    X(foodEat01, FoodEat01) X(foodEat02, FoodEat02) X(foodWait01, FoodWait01) X(foodWait02, FoodWait02)       \
    X(foodSour, FoodSour) X(foodHot, FoodHot) X(foodCold, FoodCold) X(foodTasty01, FoodTasty01)               \
    X(foodTasty02, FoodTasty02)

class AnimalAnimationsData {
public:
    // Null (logged) when the asset is missing or not a JSON object.
    static std::shared_ptr<const AnimalAnimationsData> Load(std::string_view resourcePath);
    static std::shared_ptr<const AnimalAnimationsData> FromJson(const nlohmann::json& json,
                                                                std::string_view assetName = "AnimalAnimationsData");

    // One of RattleShake01 to RattleShake04, uniformly.
    const AnimalDirectionalAnimationData& GetRandomRattleAnimation() const;
    // The idles of the kind's first override entry; false (and an empty list) without one.
    bool TryGettingSpecialAnimalIdleAnimations(BabyTypes kind, bool withPacifier, std::vector<SpineAni>& idles) const;
    // The walking pair of the kind's first override entry, or the common one when the
    // entry's pair is not complete; false without an entry.
    bool TryGettingSpecialAnimalDirectionalWalkingAnimationsData(BabyTypes kind,
                                                                 const AnimalDirectionalAnimationData*& pair) const;
    bool TryGettingSpecialAnimalDirectionalWalkingArmsUpAnimationsData(
        BabyTypes kind, const AnimalDirectionalAnimationData*& pair) const;

    std::vector<SpecialAnimalAnimations> specialAnimalsAnimations;

#define ANIMAL_SINGLE_FIELD(field, Property) \
    SpineAni field;                          \
    const SpineAni& Property() const { return field; }
    ANIMAL_SINGLE_ANIMATIONS(ANIMAL_SINGLE_FIELD)
    SpineAni laughPacifier;  // read directly
    ANIMAL_PARTY_AND_FOOD_ANIMATIONS(ANIMAL_SINGLE_FIELD)
#undef ANIMAL_SINGLE_FIELD

#define ANIMAL_PAIR_FIELD(field, Property) \
    AnimalDirectionalAnimationData field;  \
    const AnimalDirectionalAnimationData& Property() const { return field; }
    ANIMAL_DIRECTIONAL_ANIMATIONS(ANIMAL_PAIR_FIELD)
#undef ANIMAL_PAIR_FIELD

private:
    const SpecialAnimalAnimations* FirstOverride(BabyTypes kind) const;
    // The entry's own pair when both sides are set, else `common`.
    bool OverridePair(BabyTypes kind, AnimalDirectionalAnimationData SpecialAnimalAnimations::*own,
                      const AnimalDirectionalAnimationData& common, const AnimalDirectionalAnimationData*& pair) const;
};
