// IndicatorManager: the four indicators, made on first use from their saved states.
//
//   using namespace Wrenfield::Indicators;
//   if (IndicatorManager::GetController(IndicatorType::Sounds).Value()) PlayClick();
//
// Defaults on a fresh install: music, sounds and notifications enabled and on;
// vibration on but not offered. Main thread only.
#pragma once

#include <map>
#include <memory>

#include "sdk/core/IndicatorController.h"

namespace Wrenfield::Indicators {

class IndicatorManager {
public:
    // Throws std::out_of_range("Indicator not added to list") for a value that names no
    // indicator.
    static IndicatorController& GetController(IndicatorType type);
    static const std::map<IndicatorType, std::unique_ptr<IndicatorController>>& indicators();

    // Builds the controllers again from the saved states (tests; a restored snapshot).
    static void Reload();
};

}  // namespace Wrenfield::Indicators
