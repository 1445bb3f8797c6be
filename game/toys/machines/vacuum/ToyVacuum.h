// ToyVacuum: the second room's robot vacuum cleaner. It drives by itself from path point to
// path point in a random order, humming and puffing dust, and picks up what it drives over
// (dirt always, trash only while it is on screen). A creature can ride it; each tap on the
// vacuum while a creature rides makes it faster and dustier (8, 12, 16) and extends the ride.
//
//   vacuum->InitPath(points);   // the room's path points, before Init
//   vacuum->Init();             // starts driving and the motor sound
//
// Each leg ends when the point is reached, after 7 s, or when the vacuum stops closing in
// on it (passed it, or blocked); after the last point a new random order is drawn. Every
// leg takes the same time at a given speed: the leg's velocity is the unnormalised vector
// to the point.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/toys/base/ToyBase.h"
#include "game/world/rooms/second/IVacuumCleaner.h"
#include "game/framework/sound/SoundHandle.h"

namespace engine {
class AudioSource;
class Renderer;
class Rigidbody;
}  // namespace engine
class ParticlesController;

class ToyVacuum : public ToyBase, public IVacuumCleaner {
public:
    static constexpr const char* ANIM_TRIGGER_ON = "Working";
    static constexpr const char* ANIM_BLEND_PARAM = "Speed";
    static constexpr float REGULAR_SPEED = 8.0f;
    static constexpr float MAX_SPEED = 16.0f;
    static constexpr float SPEED_INCREASE_STEP = 4.0f;
    static constexpr float MAX_TRAVEL_TIME = 7.0f;
    static constexpr float INITIAL_DUST_INTENSITY = 0.15f;
    static constexpr float DUST_INTENSITY_STEP = 0.25f;
    static constexpr std::size_t DISTANCE_RECORD_CAPACITY = 24;
    static constexpr float PITCH_STEP = 0.15f;
    static constexpr float PITCH_TWEEN_TIME = 0.5f;
    static constexpr float LANDING_OFFSET = 2.0f;  // how far beside the vacuum a rider lands

    ParticlesController* dustParticles = nullptr;
    engine::Renderer* mRenderer = nullptr;    // its visibility gates trash pick-up
    engine::Rigidbody* rb = nullptr;
    float speed = REGULAR_SPEED;              // template: the start value
    float pathPointDistanceThreshold = 0.3f;  // template
    std::vector<engine::Transform*> destinationPoints;
    engine::Vector3 currentTarget;
    engine::Vector3 moveVelocity;
    std::vector<engine::Vector3> path;
    int targetIndex = 0;
    float timer = 0.0f;
    float speedThreshold = 0.01f;
    std::vector<float> distanceToTargetRecord;
    bool isInitialized = false;
    float dustIntensity = INITIAL_DUST_INTENSITY;
    SoundHandle soundSource;
    engine::Vector3 soundPosition{0.0f, 0.0f, -5.5f};

    // The room's path points; one frame later those beyond the room's right edge are
    // pulled back inside.
    void InitPath(std::vector<engine::Transform*> points) override;
    void StopVacuumMovement() { speed = 0.0f; }
    void ResumeVacuumMovement() { speed = REGULAR_SPEED; }
    bool HasTarget() const { return hasTarget_; }
    // Whether the distances of a full record (oldest first) show the vacuum still closing
    // in: the gain over the last seven samples is more than half the gain over the first six.
    static bool IsClosingIn(const std::vector<float>& record);

    // --- ToyBase -------------------------------------------------------------------------
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    void Init() override;
    void BeginEquip(AnimalBehaviour* creature, bool instant) override;
    const SpineAni& LandingClip(const AnimalAnimationsData& animations) const override;
    void EndEquip() override;
    void BeginRemove(AnimalBehaviour* creature) override;
    void EndRemove() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void TryForceRemove() override;
    void FixedUpdate() override;

private:
    void PreparePath();
    void SetTarget();
    void NextTarget();
    void RaiseSpeed();
    void ApplyDustIntensity();
    void TweenPitch(float to);
    void SetFollowing(AnimalBehaviour& creature, engine::Transform* target);
    engine::Routine AdjustPathPoints();

    bool hasTarget_ = false;
    bool emptyPathLogged_ = false;
    engine::TweenRef pitchTween_;
};
