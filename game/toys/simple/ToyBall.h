// The room objects the player plays with directly, none of which holds a creature:
//
//   ToyBall        the ball: dragged by a finger (its body follows the finger), thrown on
//                  release at no more than `maxThrowVelocity`, bounced about by the physics;
//                  for `interestTimer` seconds after a touch walking creatures near it
//                  chase it, and one that is chasing it kicks it on; held near a screen
//                  edge it pans the room camera as a dragged creature does
//   BallPitBall    one ball of a ball pit: after RETURN_TIME seconds more than
//                  RETURN_DISTANCE from its pit it is put back in
//   InstrumentNote one key of an instrument: a tap plays its note with a puff and a pulse
//
//   ball->Init();                                   // the room, once the ball is loaded
//   animalsManager->AddBallReferences(ball);        // the creatures follow it
//
// The ball moves across the room (x) and up and down (y); hits with the floor cancel its
// depth motion, so it stays at the depth it was dropped at, within [MIN_DEPTH, MAX_DEPTH].
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics3d/PhysicMaterial.h"
#include "engine/render/PlaceholderLook.h"
#include "game/framework/input/Touchable.h"
#include "game/world/creatures/IBallToy.h"
#include "game/world/items/UnlockableItem.h"

namespace engine {
class AudioClip;
class Collider2D;
class Rigidbody;
class SphereCollider;
class SpriteRenderer;
}  // namespace engine
class LerpScale;

class ToyBall : public UnlockableItem, public IBallToy {
public:
    static constexpr float INTEREST_TIME = 5.0f;       // seconds creatures follow the ball after a touch
    static constexpr float FOLLOW_FINGER = 20.0f;      // body speed per unit of distance to the finger
    static constexpr float MIN_DEPTH = -6.0f;
    static constexpr float MAX_DEPTH = 1.0f;
    static constexpr float HIT_VOLUME_SPEED = 15.0f;   // impact speed of a full-volume hit
    static constexpr float KICK_UP_SHARE = 0.5f;       // a creature's kick lifts by this share of `impulse`

    // --- template ------------------------------------------------------------------------
    engine::Rigidbody* rb = nullptr;
    engine::SphereCollider* sphereCollider = nullptr;
    engine::PhysicMaterial pMat;                  // bouncy; taken off the collider while dragged
    engine::Transform* pivotTransform = nullptr;  // the ball's picture
    float offsetY = 0.0f;                         // collider and picture height when `offset`
    bool offset = false;                          // the origin sits at the ball's bottom

    // --- state ---------------------------------------------------------------------------
    bool dragging = false;
    float lastZ = 0.0f;
    float impulse = 2.0f;
    float interestTimer = 0.0f;
    float maxThrowVelocity = 12.0f;

    engine::Vector3 BallPosition() const override;
    float InterestTimer() const override { return interestTimer; }

    bool CameraMovementAllowed() const override { return false; }
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    void OnTouchEnd(bool forced) override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

private:
    void Release();
    void HoldDepth();
};

class BallPitBall : public engine::Behaviour {
public:
    static constexpr float RETURN_TIME = 3.0f;
    static constexpr float RETURN_DISTANCE = 2.0f;
    static constexpr float RETURN_SPREAD_X = 0.3f;
    static inline const engine::Vector3 RETURN_OFFSET{0.0f, 1.0f, 0.75f};  // x drawn from the spread

    engine::Rigidbody* rb = nullptr;
    engine::Transform* pit = nullptr;
    engine::SpriteRenderer* mr = nullptr;
    std::vector<engine::PlaceholderLook> mats;  // one drawn at start
    float returnTimer = RETURN_TIME;
    engine::Transform* ballTransform = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
};

class InstrumentNote : public Touchable {
public:
    static inline const engine::Vector3 PUFF_OFFSET{0.0f, 0.0f, -0.5f};

    std::shared_ptr<engine::AudioClip> clipNote;
    LerpScale* lerpScale = nullptr;
    engine::Collider2D* myCollider = nullptr;

    bool CameraMovementAllowed() const override { return false; }
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    void Update() override;
};
