// UiRayCaster: one UI ray caster as touch routing sees it: the UI objects under a screen
// point, top-most first. The scene's UI casters are handed to the router behind this
// seam (and stand-ins in tests).
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"

class UiRayCaster {
public:
    virtual ~UiRayCaster() = default;
    // Appends the objects hit at `screenPosition` to `results`, top-most first.
    virtual void Raycast(const engine::Vector2& screenPosition, std::vector<engine::GameObject*>& results) = 0;
};
