// UIPulsate: pulses its object's scale around the scale it had when created:
// initial x (1 + amplitude x sin(frequency x time)), while enabled.
//
//   pulse->IsEnabled(false);   // the scale stays where the pulse left it
//   pulse->Reset();            // back to the start of the wave at the next frame
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Utility {

class UIPulsate : public engine::Behaviour {
public:
    float amplitude = 0.05f;
    float frequency = 4.0f;  // radians per second

    bool IsEnabled() const { return isEnabled; }
    void IsEnabled(bool enabled) { isEnabled = enabled; }
    void Reset() { time = 0.0f; }
    float Time() const { return time; }

    void Awake() override;
    void Update() override;

private:
    engine::Vector3 initialScale{1.0f, 1.0f, 1.0f};
    float time = 0.0f;
    bool isEnabled = false;
};

}  // namespace Utility
