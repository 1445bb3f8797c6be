// Party balloons: groups of balloons that rise at the party place while the guests arrive.
// Each balloon then floats about or sinks to the floor, bobs there and pops; a tap pops it
// at once with confetti. The groups are shared by every party of the room: a group used
// again is popped first and refilled.
//
//   balloons->ResetBalloons();               // a new party
//   balloons->SpawnBirthdayBalloons(x);      // the next group rises at x
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/PlaceholderLook.h"
#include "game/framework/input/Touchable.h"

namespace engine {
class Collider2D;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
class Transform;
}  // namespace engine

class BirthdayBalloon : public Touchable {
public:
    enum class BalloonState : int { Idle = 0, FloatingInAir = 1, Dropping = 2, Exploding = 3 };

    static constexpr float FLOAT_THRESHOLD = 0.75f;
    static constexpr float INITIAL_MOVE_DURATION = 2.5f;
    static constexpr float IDLE_MOVE_DURATION = 7.0f;
    static constexpr float RANDOM_ROTATION_Z = 6.0f;
    static constexpr float RANDOM_MIN_MOVE_DURATION = 8.0f;
    static constexpr float RANDOM_MAX_MOVE_DURATION = 27.0f;
    static constexpr float RANDOM_X_POSITION = 3.0f;
    static constexpr float MAX_Y_POSITION = 10.0f;
    static constexpr int FLOAT_TWEEN_LOOP_MAX = 10;
    static constexpr float GROUND_OFFSET = 1.0f;

    engine::Ref<engine::SpriteRenderer> balloonRenderer;
    engine::Ref<engine::SpriteRenderer> stringRenderer;
    engine::Ref<engine::Collider2D> circleCollider;
    engine::Ref<engine::ParticleSystem> confettiEffect;

    BalloonState State() const { return state_; }
    bool IsPopped() const { return popped_; }

    void SetSprite(const engine::PlaceholderLook& look);
    void SetGroundOffsetY(float y) { groundOffsetY = y; }
    void PickRandomState();
    void ChangeState(BalloonState state);
    void FloatInAir();
    void DropOnGround();
    void Explode();
    void ShowString(bool isHidden);

    bool CameraMovementAllowed() const override { return false; }
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override { Explode(); }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Bob();
    void CancelMoves();

    BalloonState state_ = BalloonState::Idle;
    engine::Vector3 initialPosition_;
    engine::Vector3 groundPosition;
    float groundOffsetY = 0.0f;
    bool awoken_ = false;
    bool popped_ = false;
    float popTimer_ = -1.0f;
};

struct BalloonGroupWrapper {
    engine::Ref<engine::Transform> groupAnchor;
    engine::Vector2 positionOffset;
    std::vector<engine::Ref<BirthdayBalloon>> balloons;

    engine::Transform* GroupAnchor() const { return groupAnchor.Get(); }
    engine::Vector2 PositionOffset() const { return positionOffset; }
    void SetAnchorPosition(const engine::Vector3& point);
    void PopBalloons();
    void SetBalloonsOffsetY(float y);
    void InitBalloons();
    void SetSprites(const std::vector<engine::PlaceholderLook>& sprites);
};

struct BirthdayBalloonGroup {
    std::vector<BalloonGroupWrapper> balloonGroups;
    std::vector<engine::PlaceholderLook> BaloonSprites;
};

class BalloonGroupManager : public engine::Behaviour {
public:
    float yOffset = -3.0f;
    float moveSpeed = 0.5f;
    BirthdayBalloonGroup balloonGroup;

    int Index() const { return index_; }

    void Initialize() {}
    void ResetBalloons();
    void SpawnBirthdayBalloons(float x);

private:
    int index_ = 0;
};
