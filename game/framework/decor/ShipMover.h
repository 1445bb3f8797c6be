// ShipMover: a background ship that sails between minX and maxX (local x), turning at
// the bounds; it picks a new speed from its list after a random time, but only while no
// camera sees it. Speeds are in units per frame.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

class ShipMover : public engine::Behaviour {
public:
    float minX = 0.0f;
    float maxX = 0.0f;
    std::vector<float> switchSpeedAfterTime;
    std::vector<float> speeds;
    float timeUntilSwitch = 0.0f;
    float currentSpeed = 0.0f;
    bool canSwapDirection = true;

    void Awake() override;
    void Update() override;
    void OnBecameVisible() override { canSwapDirection = false; }
    void OnBecameInvisible() override { canSwapDirection = true; }

private:
    void FixOrientation();
    engine::Transform* shipTransform = nullptr;
};

// A placeholder for saved scene state: its timer wraps every second and nothing reads it.
class Saveable : public engine::Behaviour {
public:
    std::string key;
    float timer = 0.0f;

    void Update() override;
};
