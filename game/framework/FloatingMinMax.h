// FloatingMinMax: a saved range of amplitudes and speeds for floating motion.
#pragma once

#include "engine/core/Random.h"

struct FloatingMinMax {
    float minAmplitude = 1.0f;
    float maxAmplitude = 1.0f;
    float minSpeed = 1.0f;
    float maxSpeed = 1.0f;

    // The minimum when both bounds are equal, else uniform between them.
    float GenerateAmplitude() const { return Generate(minAmplitude, maxAmplitude); }
    float GenerateSpeed() const { return Generate(minSpeed, maxSpeed); }

private:
    static float Generate(float minimum, float maximum) {
        return minimum == maximum ? minimum : engine::Random::Range(minimum, maximum);
    }
};
