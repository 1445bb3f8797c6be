// Component and Behaviour: what a game object is made of.
//
// A Behaviour is a component with an enabled flag and lifecycle hooks. Override the
// hooks you need as PUBLIC members; the engine notices at AddComponent time which of
// Update, LateUpdate and FixedUpdate a type overrides and puts it on those lists only,
// so a behaviour without Update costs nothing per frame.
//
//   class Spinner : public engine::Behaviour {
//   public:
//       void Update() override { GetTransform().Rotate({0, 0, 90 * Time::DeltaTime()}); }
//   };
//   go->AddComponent<Spinner>();
//
// Order: Awake (once, when the object is first active), OnEnable, Start (once, before
// the first Update), then per frame FixedUpdate / Update / LateUpdate; OnDisable when
// disabled or deactivated; OnDestroy once when destroyed, if Awake ran.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
class Collider;
struct Collision;

class Behaviour;

class Component : public Object {
public:
    GameObject& GetGameObject() const { return *gameObject_; }
    // The object's transform, which it keeps for its whole life.
    Transform& GetTransform() const { return *transform_; }
    // This component as a Behaviour, or null when it is not one (what a dynamic_cast
    // answers, at the cost of a flag: contact and hook dispatch ask it of every component).
    Behaviour* AsBehaviour();

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    bool CompareTag(std::string_view tag) const;

protected:
    Component() = default;

    void DestroyNow() override;
    void ScheduleDestroy() override;

private:
    friend class GameObject;
    friend class Engine;
    friend class Behaviour;
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;
    bool destroyScheduled_ = false;
    bool behaviour_ = false;
};

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // --- lifecycle hooks -------------------------------------------------------
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // --- physics callbacks (raised by the physics worlds on both objects) -------
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    // --- rendering callbacks -----------------------------------------------------
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    // --- routines ----------------------------------------------------------------
    // Runs the routine at once up to its first wait. Routines stop when the behaviour
    // is destroyed or its object is deactivated (not when only the behaviour is disabled).
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // --- delayed named calls -----------------------------------------------------
    // `action` runs after `delaySeconds` of scaled time, then every `repeatSeconds`
    // if that is positive, until cancelled or the behaviour dies.
    void Invoke(std::string name, float delaySeconds, std::function<void()> action);
    void InvokeRepeating(std::string name, float delaySeconds, float repeatSeconds,
                         std::function<void()> action);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;

    // The HookMask bits of the behaviour's type (engine/core/HookMask.h).
    std::uint8_t Hooks() const { return hooks_; }

protected:
    Behaviour() { behaviour_ = true; }

private:
    friend class GameObject;
    friend class Engine;

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool awakePending_ = false;   // created inside a build scope, Awake held
    std::uint8_t hooks_ = 0;  // HookMask bits (engine/core/HookMask.h)
    std::int32_t listIndex_[3] = {-1, -1, -1};  // slots in the engine's hook lists
};

inline Behaviour* Component::AsBehaviour() { return behaviour_ ? static_cast<Behaviour*>(this) : nullptr; }

}  // namespace engine
