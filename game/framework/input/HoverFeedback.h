// HoverFeedback: marks an object that swells while a dragged creature hovers over it or a
// finger rests on it; HoverFeedbackController: the room's one controller that keeps at
// most one feedback active. Until the swelling is built these keep the flags that toys
// and dragging states set and count the controller's stops; nothing is animated.
//
//   if (toy->Hover()) { toy->Hover()->SetCanHover(false); controller->StopActiveHover(); }
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "game/framework/input/WrenTouch.h"

class HoverFeedback : public engine::Behaviour {
public:
    bool CanHover() const { return canHover; }
    void SetCanHover(bool can) { canHover = can; }
    bool Hovering() const { return hovering; }
    void SetHovering(bool hover) { hovering = hover; }
    // The 2D collider that dragged creatures are looked for under (on the feedback's object).
    engine::Collider2D* FeedbackCollider() const { return GetGameObject().GetComponent<engine::Collider2D>(); }

    bool hoveringTouch = false;                // hovering was started by a touch on the object
    std::shared_ptr<WrenTouch> hoverTouch;     // that touch
    bool canHover = true;
    bool hovering = false;
};

class HoverFeedbackController : public engine::Behaviour {
public:
    // Clears the active feedback's hovering flag and forgets it.
    void StopActiveHover() {
        ++stopCalls;
        if (activeHoverFeedback) activeHoverFeedback->SetHovering(false);
        activeHoverFeedback = nullptr;
    }

    // A target the room's dragged creatures and touches may swell.
    void AddNewHoverFeedback(HoverFeedback* feedback) {
        if (feedback != nullptr) hoverFeedbacks.push_back(feedback);
    }

    HoverFeedback* activeHoverFeedback = nullptr;
    std::vector<HoverFeedback*> hoverFeedbacks;
    int stopCalls = 0;
};
