// ActivityManager: the room's zoomed activities (feeding chair, bath and the like), started
// by an activity toy once its creature sits down. Until activities are built, starting,
// stopping and re-zooming only note their calls, and no activity is ever running.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "game/world/rooms/RoomCallLog.h"

class ActivityToyBase;

class ActivityManager : public engine::Behaviour {
public:
    static bool ActivityActive() { return false; }
    void StartActivity(ActivityToyBase&, const engine::Vector2& centre, const engine::Vector2&, float zoom) {
        RoomCallLog::Record("ActivityManager.StartActivity " + std::to_string(centre.x) + " " + std::to_string(centre.y) +
                            " zoom " + std::to_string(zoom));
    }
    void StopCurrentActivity() { RoomCallLog::Record("ActivityManager.StopCurrentActivity"); }
    void UpdateZoom(const engine::Vector2&, float zoom) {
        RoomCallLog::Record("ActivityManager.UpdateZoom " + std::to_string(zoom));
    }
};
