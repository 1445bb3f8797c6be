/*
 * Switches two flags held in one saved int; both setters go through SetFlag, which stores a change
 * before the setter raises its event.
 */
#include "sdk/core/IndicatorController.h"

#include "sdk/core/SavedData.h"

namespace Wrenfield::Indicators {

const char* IndicatorTypeName(IndicatorType type) {
    switch (type) {
        case IndicatorType::Music: return "Music";
        case IndicatorType::Sounds: return "Sounds";
        case IndicatorType::Vibration: return "Vibration";
        case IndicatorType::Notifications: return "Notifications";
    }
    return "";
}

// savedDataKey_ must stay declared before state_ in the class, since state_ is loaded under that
// key.
IndicatorController::IndicatorController(IndicatorType type, int defaultState)
    : type_(type),
      savedDataKey_(std::string(INDICATOR_SAVE_PREFIX) + IndicatorTypeName(type)),
      state_(SavedData::GetInt(savedDataKey_, defaultState)) {}

void IndicatorController::SetEnabled(bool on) {
    if (SetFlag(enabled, on)) OnEnabledChanged(on);
}

void IndicatorController::SetValue(bool on) {
    if (SetFlag(value, on)) OnValueChanged(on);
}

bool IndicatorController::SetFlag(IndicatorSaveFlags flag, bool wanted) {
    const bool current = (state_ & flag) != 0;
    if (wanted == current) return false;
    // Changes one bit and keeps the other: clearing value (2) in state 3 gives 3 & ~2 = 1, so
    // enabled stays set.
    state_ = wanted ? (state_ | flag) : (state_ & ~flag);
    SavedData::SetInt(savedDataKey_, state_);
    return true;
}

}  // namespace Wrenfield::Indicators
