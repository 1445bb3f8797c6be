#include "game/framework/decor/ShipMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace {

float AnyOf(const std::vector<float>& values) {
    return values[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(values.size())))];
}

}  // namespace

void ShipMover::Awake() { shipTransform = &GetTransform(); }

void ShipMover::Update() {
    if (timeUntilSwitch > 0.0f) timeUntilSwitch -= engine::Time::DeltaTime();
    if (timeUntilSwitch <= 0.0f && canSwapDirection) {
        if (!switchSpeedAfterTime.empty()) timeUntilSwitch = AnyOf(switchSpeedAfterTime);
        if (!speeds.empty()) currentSpeed = AnyOf(speeds);
        FixOrientation();
    }
    engine::Vector3 position = shipTransform->LocalPosition();
    if ((position.x >= maxX && currentSpeed > 0.0f) || (position.x <= minX && currentSpeed < 0.0f)) {
        currentSpeed = -currentSpeed;
        FixOrientation();
    }
    position.x += currentSpeed;
    shipTransform->SetLocalPosition(position);
}

// The art faces left at a positive x scale.
void ShipMover::FixOrientation() {
    engine::Vector3 scale = shipTransform->LocalScale();
    if ((currentSpeed > 0.0f && scale.x > 0.0f) || (currentSpeed < 0.0f && scale.x < 0.0f)) {
        scale.x = -scale.x;
        shipTransform->SetLocalScale(scale);
    }
}

void Saveable::Update() {
    timer += engine::Time::DeltaTime();
    if (timer >= 1.0f) timer = 0.0f;
}
