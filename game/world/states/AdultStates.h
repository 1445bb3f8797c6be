// The adult creature's states, one class per AnimalState value that has a state object
// (the table is in StateTables.h). Their work lives in states/adult/, grouped by what it
// does: everyday life (spawn, idle, walk), carrying and falling, needs (meals, hunger,
// droppings) and stays (dialogues, toys, beds, pods, the party).
//
//   creature->SetState(AnimalState::Waiting);   // one idle animation, then SetWalkstate
//
// A state stores its host first and keeps nothing else but its own counters: the host
// holds what several states share (destination, timers, the animation controller).
#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/animation/SpineAnimationsController.h"
#include "game/world/states/StateBehaviour.h"

class AnimalBehaviour;
namespace engine {
class GameObject;
}

namespace StateMachine::AnimalStateBehaviours {

// A state whose frame, physics and exit steps do nothing unless it says otherwise.
class AnimalStateBase : public StateBehaviour<AnimalBehaviour> {
public:
    void UpdateState() override {}
    void FixedUpdateState() override {}
    void OnStateExit() override {}
};

// --- everyday life ------------------------------------------------------------------------

// The first state of a creature: its record, body, skin, animations and size, then
// ShowAffection. The host enters it with its kind through the two-argument entry.
class AnimalInitState : public AnimalStateBase {
public:
    void OnStateEnter(AnimalBehaviour& host) override;  // logs: the kind is missing
    void OnStateEnter(AnimalBehaviour& host, BabyTypes kind);
};

// In love for `affectionTime` (counted on the host, never reset), then Waiting.
class AnimalShowAffectionState : public AnimalStateBase {
public:
    void OnStateEnter(AnimalBehaviour& host) override;
    void UpdateState() override;
};

// One idle animation, then the host's SetWalkstate; a trash countdown that ran out asks
// for a dropping.
class AnimalWaitingState : public AnimalStateBase {
public:
    void OnStateEnter(AnimalBehaviour& host) override;
    void UpdateState() override;
    void OnStateExit() override;
};

// To a random floor point (or the ball), pushed each physics step; at the point or when it
// stops: Walking again or Waiting.
class AnimalWalkingState : public AnimalStateBase {
public:
    static constexpr float ARRIVE_DISTANCE = 0.3f;
    static constexpr float STOPPED_SPEED = 0.01f;
    static constexpr float MIN_DEPTH = -6.5f;
    static constexpr float MAX_DEPTH = 3.0f;

    void OnStateEnter(AnimalBehaviour& host) override;
    void UpdateState() override;
    void FixedUpdateState() override;
    void OnStateExit() override;

private:
    void PlayWalkingAnimation(float directionX);
    void FollowBall();
};

// Walk <-> crawl: one sit-down or stand-up animation, then Walking.
class AnimalTransitioningWalkState : public AnimalStateBase {
public:
    void OnStateEnter(AnimalBehaviour& host) override;
    void UpdateState() override;
};

// Pacifier in or out (the flag changes at entry), then Walking.
class AnimalTransitionPacifierState : public AnimalStateBase {
public:
    void OnStateEnter(AnimalBehaviour& host) override;
    void UpdateState() override;
};

// --- carried, thrown, falling -----------------------------------------------------------------

// Held by a finger: the camera pans near the screen's edges and the creature hangs under
// the finger. The end of the drag throws it (GetBackUp) and offers it to what lies under
// the finger.
class AnimalDraggingState : public AnimalStateBase {
public:
    static constexpr float EDGE_BAND = 128.0f;     // pixels
    static constexpr float EDGE_PAN_SPEED = 16.0f; // units per second at the edge
    static constexpr float FOLLOW_GAIN = 20.0f;
    static constexpr float HANG_BELOW = 0.5f;

    void OnStateEnter(AnimalBehaviour& host) override;
    void UpdateState() override;
    void FixedUpdateState() override;
    virtual void OnDragEnd(bool checkIfShouldEquip);
    std::string ToString() const { return "Dragging"; }

    // How far the camera moves this frame for a finger at screen x on a screen that wide.
    static float EdgePan(float fingerX, float screenWidth, float deltaTime);

private:
    // The drop target under the finger, offered the creature in a fixed order: the
    // machines' pods, the portal, then the touchable item (toy, bed, multi-seat toy).
    static void ReleaseOnto(AnimalBehaviour& host, const engine::Vector3& finger, bool checkIfShouldEquip);
    static void TryEquipItem(AnimalBehaviour& host, engine::GameObject& target);
};

// Falling after a release: lands on "Bottom" or, still and grounded, walks on; still in
// the air it is kicked loose.
class AnimalGetBackUpState : public AnimalStateBase {
public:
    void UpdateState() override;
    void CheckForGroundCollision(engine::GameObject& other);
};

// Moved by the room to a new place; falls back to the floor (the host ends it).
class AnimalTeleportedState : public AnimalStateBase {
public:
    void OnStateEnter(AnimalBehaviour& host) override;
};

class AnimalMidAirState : public AnimalStateBase {
public:
    void OnStateEnter(AnimalBehaviour& host) override;
};

// Tumbling: once nearly still it turns upright and walks on.
class AnimalPhysicsTakeOverState : public AnimalStateBase {
public:
    void FixedUpdateState() override;
};

class AnimalDizzyState : public AnimalStateBase {
public:
    void OnStateEnter(AnimalBehaviour& host) override;
    void UpdateState() override;
    void FixedUpdateState() override;
};

// --- needs ------------------------------------------------------------------------------------

// A meal from the food box (a Baby counts it, saved at once), then Walking as a walker.
class AnimalEatingState : public AnimalStateBase {
public:
    void OnStateEnter(AnimalBehaviour& host) override;
    void UpdateState() override;
    void OnStateExit() override;
};

class AnimalEatingBottleState : public AnimalStateBase {
public:
    void OnStateEnter(AnimalBehaviour& host) override;
    void UpdateState() override;
    void OnStateExit() override;
};

class AnimalHungryState : public AnimalStateBase {
public:
    static constexpr float HUNGRY_TIME = 8.0f;
    void OnStateEnter(AnimalBehaviour& host) override;
    void UpdateState() override;
    void OnStateExit() override;
};

// Waits `hungryWaitTime` + the host's `hungerDisplayTime` for food, then gives up.
class AnimalWaitingForFoodState : public AnimalStateBase {
public:
    void OnStateEnter(AnimalBehaviour& host) override;
    void UpdateState() override;
    void OnStateExit() override;

    float hungryWaitTime = 5.0f;
    float hungryWaitTimer = 0.0f;
};

class AnimalStopForFoodState : public AnimalStateBase {
public:
    void OnStateEnter(AnimalBehaviour& host) override;
    void UpdateState() override;
};

class AnimalPoopingState : public AnimalStateBase {
public:
    void OnStateEnter(AnimalBehaviour& host) override;
    void UpdateState() override;
};

// --- stays --------------------------------------------------------------------------------------

class AnimalTalkingState : public AnimalStateBase {
public:
    void OnStateEnter(AnimalBehaviour& host) override;
    void UpdateState() override;
    void OnStateExit() override;
    std::string ToString() const { return "Talking"; }
};

class AnimalPettingState : public AnimalStateBase {
public:
    void OnStateEnter(AnimalBehaviour& host) override;
};

// Seated in a toy; a swipe on the creature takes it out when the toy allows it.
class AnimalInToyState : public AnimalStateBase {
public:
    void OnStateEnter(AnimalBehaviour& host) override;
    void UpdateState() override;
};

class AnimalInBedState : public AnimalStateBase {
public:
    void OnStateEnter(AnimalBehaviour& host) override;
};

class AnimalInPodState : public AnimalStateBase {
public:
    void OnStateEnter(AnimalBehaviour& host) override;
    void OnStateExit() override;
};

class AnimalSleepingState : public AnimalStateBase {
public:
    void OnStateEnter(AnimalBehaviour& host) override;
};

// At its own birthday party: the party moves it; leaving rebuilds its skin.
class AnimalBirthdayState : public AnimalStateBase {
public:
    void OnStateEnter(AnimalBehaviour& host) override;
    void OnStateExit() override;
};

}  // namespace StateMachine::AnimalStateBehaviours
