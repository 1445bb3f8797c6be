/*
 * Fills, saves and loads the record of one creature kind. The long constructor hands both stages
 * to SetAnimalLifeType, which accepts the baby stage as text, and the egg times follow separately
 * through SetSavedTime. WriteJson and ReadJson must name the same fields: one added to a single
 * side does not survive a save and reload.
 */
#include "game/framework/AnimalData.h"

#include "engine/text/Invariant.h"

// The remaining fields keep the defaults from their declarations, so the baby stage is None and
// there are no egg times.
AnimalData::AnimalData(int spawnId, BabyTypes type, BabyLifeTypes lifeType)
    : SpawnId(spawnId), Type(type), LifeType(lifeType) {}

AnimalData::AnimalData(int spawnId, BabyTypes type, BabyLifeTypes lifeType, std::string_view babyLifeTypeText,
                       bool isEggPlaced, bool hasAdultAppeared, int hatchCounter, int feedToGrowCounter,
                       AnimalBabyState babyState, AnimalBabyStatus babyStatus)
    : SpawnId(spawnId),
      Type(type),
      HatchCounter(hatchCounter),
      FeedToGrowCounter(feedToGrowCounter),
      BabyState(babyState),
      BabyStatus(babyStatus),
      IsEggPlaced(isEggPlaced),
      HasAdultAppeared(hasAdultAppeared) {
    SetAnimalLifeType(lifeType, babyLifeTypeText);
}

// LifeType is always replaced, BabyLifeType only when the text can be read. The text is tried as
// an enumerator name first and then as a number; with neither, the earlier baby stage stays.
void AnimalData::SetAnimalLifeType(BabyLifeTypes lifeType, std::string_view babyLifeTypeText) {
    LifeType = lifeType;
    if (auto named = ParseEnum<BabyLifeTypes>(babyLifeTypeText)) {
        BabyLifeType = *named;
        return;
    }
    int number = 0;
    // The number is checked against the defined stages before it is stored, so an unknown one
    // changes nothing.
    if (engine::text::TryParseInt(babyLifeTypeText, number) && IsDefined(static_cast<BabyLifeTypes>(number))) {
        BabyLifeType = static_cast<BabyLifeTypes>(number);
    }
}

// The times are kept as text and are not checked here; an absent one stays empty instead of
// becoming some default date.
void AnimalData::SetSavedTime(std::optional<std::string> startTime, std::optional<std::string> hatchTime,
                              int skipMinutes) {
    EggStartTime = std::move(startTime);
    EggHatchTime = std::move(hatchTime);
    SkipMinutes = skipMinutes;
}

// These names are the saved format, so renaming one cuts it off from records already written.
void AnimalData::WriteJson(json_form::Json& out) const {
    using json_form::Field;
    Field(out, "SpawnId", SpawnId);
    Field(out, "Type", Type);
    Field(out, "LifeType", LifeType);
    Field(out, "BabyLifeType", BabyLifeType);
    Field(out, "HatchCounter", HatchCounter);
    Field(out, "FeedToGrowCounter", FeedToGrowCounter);
    Field(out, "BabyState", BabyState);
    Field(out, "BabyStatus", BabyStatus);
    Field(out, "IsEggPlaced", IsEggPlaced);
    Field(out, "HasAdultAppeared", HasAdultAppeared);
    Field(out, "EggStartTime", EggStartTime);
    Field(out, "EggHatchTime", EggHatchTime);
    Field(out, "SkipMinutes", SkipMinutes);
}

void AnimalData::ReadJson(const json_form::Json& in) {
    using json_form::ReadField;
    ReadField(in, "SpawnId", SpawnId);
    ReadField(in, "Type", Type);
    ReadField(in, "LifeType", LifeType);
    ReadField(in, "BabyLifeType", BabyLifeType);
    ReadField(in, "HatchCounter", HatchCounter);
    ReadField(in, "FeedToGrowCounter", FeedToGrowCounter);
    ReadField(in, "BabyState", BabyState);
    ReadField(in, "BabyStatus", BabyStatus);
    ReadField(in, "IsEggPlaced", IsEggPlaced);
    ReadField(in, "HasAdultAppeared", HasAdultAppeared);
    ReadField(in, "EggStartTime", EggStartTime);
    ReadField(in, "EggHatchTime", EggHatchTime);
    ReadField(in, "SkipMinutes", SkipMinutes);
}
