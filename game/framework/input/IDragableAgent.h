// IDragableAgent: what the router tracks as dragged by a finger (creatures, the puppy).
//
// The agent sets its record, switches into its dragging state and calls
// InputManager::BeginDraggingAgent; when its drag ends it calls
// InputManager::EndDraggingAgent. OnDragEnd(false), which the router uses to end every
// drag on pause or focus change, drops the agent where it is without acting on what lies
// under it. Agents are components: the router stops following one that is destroyed.
#pragma once

#include <memory>

#include "engine/core/Transform.h"
#include "game/framework/input/WrenTouch.h"

class IDragableAgent {
public:
    virtual ~IDragableAgent() = default;

    virtual std::shared_ptr<WrenTouch> touch() const = 0;
    virtual void setTouch(std::shared_ptr<WrenTouch> touch) = 0;
    virtual engine::Transform* AgentTransform() const = 0;
    virtual void SetAgentTransform(engine::Transform* transform) = 0;
    virtual void OnDragEnd(bool actOnTarget) = 0;
    // Hover feedback is sought under the agent while it is dragged.
    virtual bool HasHoverFeedback() const = 0;
};
