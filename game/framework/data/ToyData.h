// Configuration assets of the room's toys and items: where each stands, where its gift box
// goes, where its object is loaded from, and what unlocks it. Read from JSON data assets;
// the game never changes them.
//
//   {"toyPosition": [3, 0, 1], "giftXOffset": 1.2, "loadPath": "Toys/Trampoline",
//    "toyType": "Trampoline"}                                   a JumperUnlockableToyData
// Enumeration values may be written as numbers or as value names.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/math/Vector3.h"
#include "game/framework/EnumNames.h"
#include "game/framework/GiftsDataManager.h"

enum class UnlockableItemType : int {
    Bed1 = 0, Trampoline = 1, RockingCrocodile = 2, Toilet = 3, SandPit = 4, BunSwing = 5, Bed2 = 6,
    BuildingBlocks = 7, Bed3 = 8, ChangingStation = 9, Karaoke = 10, Tiger = 11, Slide = 12, Bed4 = 13,
    Walker = 14, Bathtub = 15, Bed5 = 16, Ball = 17, Seesaw = 18, DemaskingMachine = 19, FeedingChair = 20,
    ButterflyLamp = 21, TeethSink = 22, Greenhouse = 23,
};
enum class SecondRoomUnlockableItemType : int {
    VacuumCleaner = 0, Octopus = 1, TeaTable = 2, SmoothieMaker = 3, WashingMachine = 4, Toilet = 5, Bath = 6,
};
enum class ToyUnlockedByAnimalType : int {
    WardrobeUnlocked = 0, MakeUpUnlocked = 1, MatchingMachine = 2, PlayPen = 3, ShakerDisplay = 4,
};
enum class SpecialUnlockableItems : int {
    DemaskingMachine = 0, PortalToy = 1, ChristmasTree = 2, MermaidBed = 3, KitchenDoor = 4, Kitchen = 5,
    Easel = 6, RunnerBed = 7,
};

template <>
struct EnumNames<UnlockableItemType> {
    using T = UnlockableItemType;
    static constexpr std::array<std::pair<T, std::string_view>, 24> entries{{
        {T::Bed1, "Bed1"}, {T::Trampoline, "Trampoline"}, {T::RockingCrocodile, "RockingCrocodile"},
        {T::Toilet, "Toilet"}, {T::SandPit, "SandPit"}, {T::BunSwing, "BunSwing"}, {T::Bed2, "Bed2"},
        {T::BuildingBlocks, "BuildingBlocks"}, {T::Bed3, "Bed3"}, {T::ChangingStation, "ChangingStation"},
        {T::Karaoke, "Karaoke"}, {T::Tiger, "Tiger"}, {T::Slide, "Slide"}, {T::Bed4, "Bed4"}, {T::Walker, "Walker"},
        {T::Bathtub, "Bathtub"}, {T::Bed5, "Bed5"}, {T::Ball, "Ball"}, {T::Seesaw, "Seesaw"},
        {T::DemaskingMachine, "DemaskingMachine"}, {T::FeedingChair, "FeedingChair"},
        {T::ButterflyLamp, "ButterflyLamp"}, {T::TeethSink, "TeethSink"}, {T::Greenhouse, "Greenhouse"},
    }};
};
template <>
struct EnumNames<SecondRoomUnlockableItemType> {
    using T = SecondRoomUnlockableItemType;
    static constexpr std::array<std::pair<T, std::string_view>, 7> entries{{
        {T::VacuumCleaner, "VacuumCleaner"}, {T::Octopus, "Octopus"}, {T::TeaTable, "TeaTable"},
        {T::SmoothieMaker, "SmoothieMaker"}, {T::WashingMachine, "WashingMachine"}, {T::Toilet, "Toilet"},
        {T::Bath, "Bath"},
    }};
};
template <>
struct EnumNames<ToyUnlockedByAnimalType> {
    using T = ToyUnlockedByAnimalType;
    static constexpr std::array<std::pair<T, std::string_view>, 5> entries{{
        {T::WardrobeUnlocked, "WardrobeUnlocked"}, {T::MakeUpUnlocked, "MakeUpUnlocked"},
        {T::MatchingMachine, "MatchingMachine"}, {T::PlayPen, "PlayPen"}, {T::ShakerDisplay, "ShakerDisplay"},
    }};
};
template <>
struct EnumNames<SpecialUnlockableItems> {
    using T = SpecialUnlockableItems;
    static constexpr std::array<std::pair<T, std::string_view>, 8> entries{{
        {T::DemaskingMachine, "DemaskingMachine"}, {T::PortalToy, "PortalToy"}, {T::ChristmasTree, "ChristmasTree"},
        {T::MermaidBed, "MermaidBed"}, {T::KitchenDoor, "KitchenDoor"}, {T::Kitchen, "Kitchen"}, {T::Easel, "Easel"},
        {T::RunnerBed, "RunnerBed"},
    }};
};

// Reading the assets: a member of the wrong type is logged with the asset's name and keeps
// its default, so one bad value costs only itself.
namespace asset_json {

void Bad(std::string_view asset, std::string_view member, std::string_view why);
float Float(const nlohmann::json& object, const char* member, float fallback, std::string_view asset);
int Int(const nlohmann::json& object, const char* member, int fallback, std::string_view asset);
bool Bool(const nlohmann::json& object, const char* member, bool fallback, std::string_view asset);
std::string Text(const nlohmann::json& object, const char* member, std::string_view asset);
engine::Vector3 Vector(const nlohmann::json& object, const char* member, std::string_view asset);

template <typename E>
E Enum(const nlohmann::json& object, const char* member, E fallback, std::string_view asset) {
    auto it = object.find(member);
    if (it == object.end()) return fallback;
    if (it->is_number_integer()) return static_cast<E>(it->get<int>());
    if (it->is_string()) {
        if (auto value = ParseEnum<E>(it->get<std::string>())) return *value;
    }
    Bad(asset, member, "is no value of its list");
    return fallback;
}

}  // namespace asset_json

struct ToyDataBase {
    engine::Vector3 toyPosition;
    float giftZOffset = 0.0f;
    float giftXOffset = 0.0f;
    engine::Vector3 positionOffset;
    std::string loadPath;

    virtual ~ToyDataBase() = default;
    engine::Vector3 ToyPosition() const { return toyPosition; }
    float GiftZOffset() const { return giftZOffset; }
    float GiftXOffset() const { return giftXOffset; }
    engine::Vector3 GiftPositionOffset() const { return positionOffset; }
    const std::string& LoadPath() const { return loadPath; }

    // Fills the shared members from `json`; derived kinds read their own after it.
    void ReadBase(const nlohmann::json& json, std::string_view asset);
};

struct InteractiveItemData : ToyDataBase {};
struct InteractiveSpawnableItemData : InteractiveItemData {
    engine::Vector3 spawnOffset;
    engine::Vector3 SpawnOffset() const { return spawnOffset; }
};
struct JumperUnlockableToyData : ToyDataBase {
    UnlockableItemType toyType = UnlockableItemType::Bed1;
    UnlockableItemType ToyType() const { return toyType; }
};
struct AnimalUnlockableToyData : ToyDataBase {
    int numberOfAnimals = 0;
    ToyUnlockedByAnimalType type = ToyUnlockedByAnimalType::WardrobeUnlocked;
    ::GiftboxType giftbox = ::GiftboxType::Coins;
    int UnlockRequirement() const { return numberOfAnimals; }
    ToyUnlockedByAnimalType ToyType() const { return type; }
    ::GiftboxType GiftboxType() const { return giftbox; }
};
struct MatchingGameUnlockableToyData : ToyDataBase {
    SecondRoomUnlockableItemType toyType = SecondRoomUnlockableItemType::VacuumCleaner;
    SecondRoomUnlockableItemType ToyType() const { return toyType; }
};
struct SpecialUnlockableToyData : ToyDataBase {
    SpecialUnlockableItems type = SpecialUnlockableItems::DemaskingMachine;
    SpecialUnlockableItems ToyType() const { return type; }
};

// Reads one asset of the given kind ("kind": "JumperUnlockableToyData", ...).
std::shared_ptr<ToyDataBase> ToyDataFromJson(const nlohmann::json& json, std::string_view asset);

// Where eggs may be laid: floor x positions tried in order, and the depth range.
struct EggSpawnPositionsData {
    std::vector<float> positions;
    float minZ = 0.0f;
    float maxZ = 0.0f;

    const std::vector<float>& PositionsX() const { return positions; }
    float MinZ() const { return minZ; }
    float MaxZ() const { return maxZ; }
    static EggSpawnPositionsData FromJson(const nlohmann::json& json, std::string_view asset);
};
