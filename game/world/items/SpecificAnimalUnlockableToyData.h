// Data.SpecificAnimalUnlockableToyData: a room item that belongs to one creature kind (its
// shaker display, runner bed, make-up mirror, greenhouse) and the gift box it comes in.
//
//   {"toyPosition": [12, 0, 1], "loadPath": "Toys/RunnerBed", "babyType": "fox",
//    "toyType": "RunnerBed", "giftBoxType": 2}
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/framework/BabyTypes.h"
#include "game/framework/EnumNames.h"
#include "game/framework/GiftsDataManager.h"
#include "game/framework/data/ToyData.h"

enum class SpecificAnimalUnlockableItems : int { ShakerDisplay = 0, RunnerBed = 1, MakeUpMirror = 2, Greenhouse = 3 };

template <>
struct EnumNames<SpecificAnimalUnlockableItems> {
    using I = SpecificAnimalUnlockableItems;
    static constexpr std::array<std::pair<I, std::string_view>, 4> entries{{
        {I::ShakerDisplay, "ShakerDisplay"}, {I::RunnerBed, "RunnerBed"}, {I::MakeUpMirror, "MakeUpMirror"},
        {I::Greenhouse, "Greenhouse"},
    }};
};

namespace Data {

struct SpecificAnimalUnlockableToyData : ToyDataBase {
    BabyTypes babyType = BabyTypes::None;
    SpecificAnimalUnlockableItems toyType = SpecificAnimalUnlockableItems::ShakerDisplay;
    GiftboxType giftBoxType = GiftboxType::Coins;

    BabyTypes BabyType() const { return babyType; }
    SpecificAnimalUnlockableItems ToyType() const { return toyType; }
    GiftboxType GiftBoxType() const { return giftBoxType; }

    // Null (logged) when `json` is not an object; a bad member is logged and keeps its default.
    static std::shared_ptr<SpecificAnimalUnlockableToyData> FromJson(const nlohmann::json& json,
                                                                     std::string_view asset);
};

}  // namespace Data
