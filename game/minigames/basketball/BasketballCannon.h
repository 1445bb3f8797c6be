// BasketballCannon: the touchable cannon. It takes the first waiting creature (a jump into
// the muzzle along a parabola, 2/3 s), lets the player aim and fires the creature as a
// physics body with the muzzle's up direction times shootForce. The dots show the
// predicted flight (dots 0 and 1 stay hidden).
//
//   UserRotateCannon: drag to aim (at most 60 degrees from upright), release to fire.
//   UserButtonClick:  the barrel swings between -50 and -10 degrees every 8 s; a release fires.
//
// Touches count only while a creature sits in the cannon during Gameplay.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/framework/camera/CameraShake.h"
#include "game/framework/input/Touchable.h"
#include "game/framework/lerp/LerpRotation.h"
#include "game/minigames/basketball/BasketballAnimals.h"
#include "game/minigames/basketball/BasketballTypes.h"
#include "game/toys/base/ToyBase.h"

class BasketballCannon : public Touchable {
public:
    static constexpr int TRAJECTORY_STEPS = 80;
    static constexpr float SWING_PERIOD = 8.0f;
    static constexpr float REST_ANGLE = -50.0f;
    static constexpr float CAMERA_SHAKE_SECONDS = 0.35f;

    // --- set with the scene ---
    std::string cannonShotFX;  // prefab spawned at each shot
    std::vector<engine::Ref<engine::Transform>> trajectoryPoints;
    engine::Ref<engine::Transform> toySnapPosition;  // the muzzle
    engine::Ref<engine::Transform> pivotRotTransform;
    engine::Ref<engine::GameObject> trajectoryObj;
    ControllType controlType = ControllType::UserRotateCannon;
    engine::Ref<CameraShake> cameraShake;
    engine::Ref<LerpRotation> lerp;
    std::string shootFx;  // prefab spawned under the muzzle at each shot

    float smoothTime = 0.2f;
    float shootForce = 10.0f;
    float startRotation = 50.0f;
    float jumpHeight = 2.0f;

    // --- run time ---
    ToyState state = ToyState::Empty;
    AnimalJumpState jumpState = AnimalJumpState::Start;
    float jumpTime = 0.0f;
    engine::Vector3 startPos;
    float smoothAngleVelocity = 0.0f;
    float rotationVelocity = 0.0f;
    float lerpTimer = 0.0f;
    bool dragging = false;
    engine::Ref<BasketballPlayer> animal;
    BasketballGameState currentGameState = BasketballGameState::Init;

    ToyState State() const { return state; }
    void SetCurrentGameState(BasketballGameState gameState) { currentGameState = gameState; }
    void BeginEquip(BasketballPlayer& creature);

    bool CameraMovementAllowed() const override { return false; }
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;

    void Start() override;
    void Update() override;

    // The signed shortest turn from `current` to `target` degrees, smoothed.
    static float DampedAngleStep(float current, float target, float& velocity, float smoothTime, float dt);
    // The z angle (degrees, 0..360) that points a transform's up along (dx, dy).
    static float UpAngle(float dx, float dy);
    void DrawTajectory();
    void EndRemove();  // fires

private:
    void JumpStep(float dt);
    void AimStep(float dt);
    bool TouchEnded() const;
    void SetPivotAngle(float z);
    float PivotAngle() const;
};
