// BathPinwheel: the pinwheel that floats beside the tub during a bath. Held, it follows the
// finger, turns toward the creature, spins up, sparkles and blows: the creature leans into
// the wind, its second wind animation mixed in by how far right the pinwheel is. Let go, it
// drifts back, slows down and then idles in small random moves around its place.
//
//   pinwheel->OnBathEntered();   // shown 5 units right of its place
//   pinwheel->Press(); pinwheel->Hold(world); pinwheel->Release();
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventHandlers.h"

#include <vector>
#include "game/framework/sound/SoundHandle.h"

namespace engine {
class AudioSource;
class Collider2D;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Activity::Bathtub {

class BathShowerHead;
class ToyBathtub;

class BathPinwheel : public engine::Behaviour,
                     public engine::ui::IPointerDownHandler,
                     public engine::ui::IPointerUpHandler,
                     public engine::ui::IBeginDragHandler,
                     public engine::ui::IDragHandler {
public:
    static constexpr float ENTER_OFFSET_X = 5.0f;
    static constexpr float HELD_Z_OFFSET = -0.2f;
    static constexpr float RETURN_TIME = 1.0f;
    static constexpr float LOOP_FADE = 0.5f;

    // --- set with the scene ---
    engine::Transform* bathTransform = nullptr;
    ToyBathtub* bathtub = nullptr;
    engine::Transform* leftBabyAnimTransform = nullptr;
    engine::Transform* rightBabyAnimTransform = nullptr;
    engine::GameObject* pivot = nullptr;  // the blades
    std::vector<engine::ParticleSystem*> particleSystems;
    engine::Transform* target = nullptr;
    float closestDistanceToTarget = 0.5f;
    engine::Collider2D* collider2D = nullptr;
    BathShowerHead* showerHead = nullptr;
    float windStrengthMax = 10.0f;
    float windTransitionTime = 2.0f;
    float maxRotationSpeed = 10.0f;
    float rotationUpTransitionSpeed = 10.0f;
    float rotationDownTransitionSpeed = 20.0f;
    float minimumRotationSpeed = 0.5f;
    float speedToStartParticles = 5.0f;
    float idleMovementRadius = 1.0f;
    float idleMovementSpeed = 1.0f;
    float idleWaitTime = 1.0f;

    bool IsHeld() const { return usingTool; }
    bool IsIdling() const { return idling; }
    bool UsingBath() const { return usingBath; }
    float CurrentRotationSpeed() const { return currentRotationSpeed; }
    float WindStrength() const { return windStrength; }
    bool Sparkling() const;
    const engine::Vector3& InitialPosition() const { return initialPosition; }
    // The creature's wind mix for a pinwheel at x: 0 at the left point, 1 at the right.
    float WindMixAt(float x) const;

    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focus) override;
    void OnBathEntered();
    void OnBathExited();
    void Press();
    void Release();
    // Where the finger holds it (world).
    void Hold(const engine::Vector3& world) { pointerWorld = world; }

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData&) override { Release(); }
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;

private:
    void Place(bool shown);
    void StopSounds();
    void SetSparkles(bool on);
    void TweenWind(float to);
    engine::Routine IdleMove();

    engine::Vector3 initialPosition;
    engine::Vector3 pointerWorld;
    bool usingTool = false;
    bool usingBath = false;
    bool idling = false;
    float currentRotationSpeed = 0.0f;
    float windStrength = 0.0f;
    SoundHandle spinningLoop;
    SoundHandle sparklesLoop;
    engine::Tween windTween_;
    engine::Tween moveTween_;
};

}  // namespace Activity::Bathtub
