// RestricedArea: a stretch of a room's floor where creatures may stand only at some
// heights (a kitchen counter, a bed), set with the room. Both ranges are inclusive.
#pragma once

#include "engine/math/Vector2.h"

struct RestricedArea {
    bool isActive = true;  // switched by the kitchen as it opens; the room's tests ignore it
    engine::Vector2 areaBounds;      // x = left end, y = right end
    engine::Vector2 yRangeInArea;    // x = lowest, y = highest allowed height
    float zPos = 0.0f;               // depth given to a creature spawning inside
    bool spawnablesAllowed = true;   // random trash may lie here
    bool isOnlyAppliedToTrash = false;

    bool IsActive() const { return isActive; }
    void SetIsActive(bool active) { isActive = active; }
    engine::Vector2 AreaBounds() const { return areaBounds; }
    engine::Vector2 YRangeInArea() const { return yRangeInArea; }
    float ZPos() const { return zPos; }
    bool SpawnablesAllowed() const { return spawnablesAllowed; }
    bool IsOnlyAppliedToTrash() const { return isOnlyAppliedToTrash; }

    bool Contains(float x) const { return x >= areaBounds.x && x <= areaBounds.y; }
    bool AllowsHeight(float y) const { return y >= yRangeInArea.x && y <= yRangeInArea.y; }
};
