// UnlockableItem: the base of the things a room gains and keeps (toys, beds, machines, the
// door, ...). A touchable world object that knows the room's camera, keeps its depth in
// step with its height (z = y x 2.7475), and tells a tap on it from a swipe across it.
//
//   class Lamp : public UnlockableItem {
//       void Update() override { CheckForTouchEnd(); }     // a tap ends in OnTouchEnd(false)
//   };
//   lamp->Init();                                          // the room, once it is loaded
//   lamp->StartCoroutine(lamp->NextFrameAction([&] { Blink(); }));
#pragma once

#include <functional>

#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/framework/GameLists.h"
#include "game/framework/input/Collideable.h"
#include "game/framework/input/HoverFeedback.h"
#include "game/framework/input/Touchable.h"

class AnimalBehaviour;

class UnlockableItem : public Touchable {
public:
    static constexpr float SWIPE_DELTA = 30.0f;  // screen pixels on either axis

    // --- set with the item's template ------------------------------------------------
    HoverFeedback* hoverFeedback = nullptr;
    Collideable* collideable = nullptr;  // the object whose 2D collider takes the item's touches

    engine::Camera* mainCam = nullptr;   // the room's camera, set by Init

    HoverFeedback* Hover() const { return hoverFeedback; }
    engine::Transform* ItemTransform() const { return itemTransform_; }
    void SetItemTransform(engine::Transform* transform) { itemTransform_ = transform; }

    // Called by the room once the item is loaded; subclasses call it first.
    virtual void Init();
    // Whether the room widens to take the item in (the room's span covers its loaded items).
    virtual bool WidensRoom() const { return true; }
    // A creature dragged onto the item and let go: the item takes it in as it can (a toy
    // seats it, a bed lays it down); false when the item refused it. The base takes nothing
    // and refuses nothing.
    virtual bool TakeDroppedAnimal(AnimalBehaviour& creature);
    // Whether the item is where that activity starts (the feeding chair: Eating). The games
    // list finds an activity's toy by it.
    virtual bool StartsActivity(ActivitiesList) const { return false; }
    // Places the item at the depth of its height; subclasses that override it call it.
    void Awake() override;

    // Called each frame by items that take taps: a finger lifted over the item within
    // SWIPE_DELTA of where it came down ends the touch with OnTouchEnd(false).
    void CheckForTouchEnd();
    // Whether the active touch has left the item: over nothing, over another object's
    // collider, or more than SWIPE_DELTA pixels from where it came down.
    bool HasSwipedOnItem() const;
    // Waits one frame, then runs `action` when one is given; start it on the item.
    engine::Routine NextFrameAction(std::function<void()> action);

private:
    engine::Transform* itemTransform_ = nullptr;
};
