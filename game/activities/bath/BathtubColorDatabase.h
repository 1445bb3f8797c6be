// BathtubColorDatabase: the bath water's colour gradients: the default water, the empty tub,
// and one gradient per water paint a bath bomb gives (drawn across or down the water).
//
//   auto colors = BathtubColorDatabase::Load();
//   if (const BathtubColorEntry* purple = colors.FindColorEntry(WaterPaintType::Purple)) Paint(purple->gradient);
#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Gradient.h"
#include "game/activities/bath/BathItemData.h"

struct BathtubColorEntry {
    WaterPaintType waterPaint = WaterPaintType::None;
    engine::Gradient gradient;
    bool isHorizontal = false;
};

class BathtubColorDatabase {
public:
    static constexpr const char* ASSET = "data/bath/BathtubColors";

    engine::Gradient defaultWaterColor;
    engine::Gradient emptyGradient;
    std::vector<BathtubColorEntry> bathtubColorEntries;

    const engine::Gradient& DefaultWaterGradient() const { return defaultWaterColor; }
    const engine::Gradient& EmptyGradient() const { return emptyGradient; }
    // The first entry of that paint; none (logged unless quiet) when the database has none.
    const BathtubColorEntry* FindColorEntry(WaterPaintType type, bool quiet = false) const;

    static BathtubColorDatabase FromJson(const nlohmann::json& json, std::string_view asset);
    static BathtubColorDatabase Load(std::string_view asset = ASSET);
};
