/*
 * Derives each frame's scale from the one stored in Awake, not from the current one, so the swings
 * do not build up.
 */
#include "game/framework/buttons/UIPulsate.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Utility {

void UIPulsate::Awake() {
    initialScale = GetTransform().LocalScale();
    isEnabled = true;
}

void UIPulsate::Update() {
    if (!isEnabled) return;
    time += engine::Time::DeltaTime();
    GetTransform().SetLocalScale(initialScale * (1.0f + amplitude * std::sin(frequency * time)));
}

}  // namespace Utility
