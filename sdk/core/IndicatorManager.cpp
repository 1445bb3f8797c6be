/*
 * Owns one controller per indicator type in a single map, which the lookups and Reload share.
 */
#include "sdk/core/IndicatorManager.h"

#include <stdexcept>

namespace Wrenfield::Indicators {
namespace {

using Controllers = std::map<IndicatorType, std::unique_ptr<IndicatorController>>;

Controllers Build() {
    Controllers controllers;
    auto add = [&](IndicatorType type, int defaultState) {
        controllers.emplace(type, std::make_unique<IndicatorController>(type, defaultState));
    };
    add(IndicatorType::Music, IndicatorController::DEFAULT_STATE);
    add(IndicatorType::Sounds, IndicatorController::DEFAULT_STATE);
    add(IndicatorType::Vibration, IndicatorController::value);
    add(IndicatorType::Notifications, IndicatorController::DEFAULT_STATE);
    return controllers;
}

Controllers& Instances() {
    // A local static, so the saved states are read at the first call and not during static
    // initialisation.
    static Controllers controllers = Build();
    return controllers;
}

}  // namespace

IndicatorController& IndicatorManager::GetController(IndicatorType type) {
    const auto it = Instances().find(type);
    if (it == Instances().end()) throw std::out_of_range("Indicator not added to list");
    return *it->second;
}

const Controllers& IndicatorManager::indicators() { return Instances(); }

// Assigning the new map destroys the old controllers: references from GetController dangle and
// handlers added to their events are gone, so callers must fetch and subscribe again.
void IndicatorManager::Reload() { Instances() = Build(); }

}  // namespace Wrenfield::Indicators
