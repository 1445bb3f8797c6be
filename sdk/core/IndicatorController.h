// IndicatorController: one of the player's saved on/off switches (music, sounds,
// vibration, notifications). Two flags live in one saved int under
// "WrenIndicator_<type>": `enabled` (the switch is offered) and `value` (it is on).
//
//   auto& music = IndicatorManager::GetController(IndicatorType::Music);
//   music.OnValueChanged += [](bool on) { ... };
//   music.SetValue(false);          // saves the state, raises OnValueChanged(false)
//
// The saved state is read once, when the controller is made. Main thread only.
#pragma once

#include <string>

#include "engine/core/Event.h"

namespace Wrenfield::Indicators {

enum class IndicatorType { Music = 0, Sounds = 1, Vibration = 2, Notifications = 3 };

// "Music", "Sounds", "Vibration", "Notifications": part of the saved key.
const char* IndicatorTypeName(IndicatorType type);

class IndicatorController {
public:
    enum IndicatorSaveFlags : int { enabled = 1, value = 2 };

    static constexpr const char* INDICATOR_SAVE_PREFIX = "WrenIndicator_";
    static constexpr int DEFAULT_STATE = enabled | value;

    IndicatorController(IndicatorType type, int defaultState);
    IndicatorController(const IndicatorController&) = delete;
    IndicatorController& operator=(const IndicatorController&) = delete;

    IndicatorType Type() const { return type_; }
    const std::string& saved_data_key() const { return savedDataKey_; }
    int state() const { return state_; }

    bool Enabled() const { return (state_ & enabled) != 0; }
    void SetEnabled(bool on);
    bool Value() const { return (state_ & value) != 0; }
    void SetValue(bool on);

    // Sets or clears one flag and saves the state; false (nothing saved) when it
    // already had that setting.
    bool SetFlag(IndicatorSaveFlags flag, bool wanted);

    engine::Event<bool> OnValueChanged;
    engine::Event<bool> OnEnabledChanged;

private:
    IndicatorType type_;
    std::string savedDataKey_;
    int state_;
};

}  // namespace Wrenfield::Indicators
