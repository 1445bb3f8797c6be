// The runner's vehicles. Each stage has its own, described by a vehicle asset
// (assets/minigames/runner/vehicles/) and created by RunnerManager at every stage change.
// A vehicle stays at its x while the world scrolls under it and moves only up and down: by
// 2D physics for a ground vehicle (gravity, jump impulses), by direct control while it
// flies under the speed power-up. It tells the controller three things through callbacks:
// it entered the stage mask, it entered the finish, it crashed.
//
//   vehicle->Mount(baby, onMask, onFinish, onObstacle, provider);
//   vehicle->EnableControl(true);
//
// A vehicle carries one power-up at a time (invulnerability, magnet or speed, see
// data/RunnerAssets.h); graceTimer > 0 ignores crashes (after a continue or a speed boost).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/render/PlaceholderLook.h"
#include "game/framework/sound/SoundHandle.h"

namespace engine {
class AudioSource;
class Collider2D;
class Rigidbody2D;
}  // namespace engine
class IRunnerInputProvider;
class RunnerBaby;
class PowerupEffect;
struct BasePowerupData;

class VehicleBase : public engine::Behaviour {
public:
    static constexpr const char* GROUND_TAG = "Ground";
    static constexpr const char* OBSTACLE_TAG = "RunnerObstacle";
    static constexpr const char* HOLE_NAME = "Gap";
    static constexpr const char* COLLECTIBLE_TAG = "Collectible";
    static constexpr const char* MASK_TAG = "RunnerTransitionMask";
    static constexpr const char* FINISH_TAG = "Finish";
    static constexpr float GRACE_AFTER_POWER = 1.5f;

    // --- set with the vehicle's data ---
    engine::Ref<engine::Transform> sitParent;
    bool helmetRequired = false;
    std::string crashClip;     // a clip name; empty for none
    std::string moveLoopClip;  // looped while mounted
    engine::PlaceholderLook effectLook;

    // --- run time ---
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::Collider2D> col;
    engine::Ref<RunnerBaby> baby;
    bool canControlVehicle = true;
    IRunnerInputProvider* inputProvider = nullptr;
    bool grounded = false;
    std::function<void()> onMaskEntered;
    std::function<void()> onObstacleHit;
    std::function<void()> onFinishEntered;
    bool canCollideWithMask = false;
    SoundHandle loopSource;
    float graceTimer = 0.0f;

    // --- power-up state ---
    bool hasInvulnerability = false;
    bool hasMagnet = false;
    bool hasSpeed = false;
    float powerDuration = 0.0f;
    float magnetRadius = 0.0f;
    float magnetPullSpeed = 0.0f;
    engine::Ref<PowerupEffect> currentPowerupEffect;

    bool OnGround() const { return grounded; }
    bool HasPowerup() const { return hasInvulnerability || hasMagnet || hasSpeed; }
    virtual bool IsGroundVehicle() const { return false; }

    virtual void Mount(RunnerBaby* rider, std::function<void()> maskEntered, std::function<void()> finishEntered,
                       std::function<void()> obstacleHit, IRunnerInputProvider* provider);
    virtual void Dismount();
    virtual void EnablePhysics(bool on);
    void EnableControl(bool on) { canControlVehicle = on; }
    void PrepareForTransition(bool on) { canCollideWithMask = on; }
    void SetGracePeriod(float seconds);

    void PlayRespawnAnimation(const engine::Vector3& target, std::function<void()> done);
    engine::Routine PlayFallAnimation();
    void Crashed(const std::string& objectName);

    // --- power-ups ---
    void SetInvulnerability(float duration);
    void SetMagnet(float duration, float radius, float pullSpeed);
    void SetSpeed(float duration);
    void UpdatePowerupDuration(float duration);
    void AddEffect(const engine::PlaceholderLook& look, float disappearTime);
    void PowerupUpdate();
    void TryRemoveEffect();
    void TryResetSpeedBoost();
    void ResetInvulnerability() { hasInvulnerability = false; }
    void ResetMagnet() { hasMagnet = false; }

    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnDestroy() override;

protected:
    void BaseStep();
    virtual void GroundHit() {}
    virtual void TriggerEntered(engine::Collider2D& other);
    void PullCoins();
    bool StandsOn(const engine::Collision2D& collision) const;
};

class GroundVehicle : public VehicleBase {
public:
    static constexpr float CLAMP_MAX = 3.3f;
    static constexpr float CLAMP_MIN = -3.13f;
    static constexpr float MIN_Y = -3.13f;
    static constexpr float MAX_Y = -0.75f;
    static constexpr const char* DUCK_TAG = "Duck";

    float impulseJumpForce = 9.0f;
    float flyingSpeed = 5.0f;
    bool jumped = false;
    bool doubleJumped = false;
    bool isDucking = false;

    bool IsGroundVehicle() const override { return true; }
    void EnablePhysics(bool on) override;
    void Update() override;

protected:
    void GroundHit() override;
    void TriggerEntered(engine::Collider2D& other) override;

private:
    void FlyingStep();
    void JumpStep();
    void DuckStep();
    void DepthStep();
};

// A flyer: it ignores jump and duck, and floats back toward its riding height (hoverY)
// when a stage change has left it elsewhere.
class AirVehicle : public VehicleBase {
public:
    float hoverY = 0.0f;
    float hoverSpeed = 2.0f;
    void Update() override;
};

namespace Vehicles {
// The vehicle object of an asset (its "type" is "Ground" or "Air"), under `parent` at
// `position`; null (logged with the path) when the asset is missing or malformed.
VehicleBase* Create(std::string_view path, const engine::Vector3& position, engine::Transform* parent);
}  // namespace Vehicles
