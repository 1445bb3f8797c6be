// PortalController: the portal item that starts the portal mini-game with a dropped
// creature. Until the portal is built it accepts nothing (CheckCollision is false).
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/framework/input/HoverFeedback.h"
#include "game/framework/input/WrenTouch.h"
#include "game/world/rooms/RoomCallLog.h"

class PortalController : public engine::Behaviour {
public:
    bool CheckCollision(const std::string& objectName) const { return !objectName.empty() && objectName == acceptedName; }
    void OnTouch(const std::shared_ptr<WrenTouch>&) { RoomCallLog::Record("PortalController.OnTouch"); }
    HoverFeedback* hoverFeedback = nullptr;
    std::string acceptedName;  // empty until the portal exists
};
