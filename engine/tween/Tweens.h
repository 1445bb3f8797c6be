// Tweens: create tweens and control them by target or id.
//
//   Tweens::Move(t, {3, 0, 0}, 0.5f).SetEase(Ease::OutCubic).OnComplete([] { ... });
//   Tweens::LocalMoveY(t, 2.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);       // bob forever
//   Tweens::Scale(t, 1.2f, 0.25f).SetLoops(2, LoopType::Yoyo);            // pulse once
//   Tweens::RotateAround(t, {0, 0, -1}, 360.0f, 30.0f).SetLoops(-1).SetEase(Ease::Linear);
//   Tweens::Path(t, {a, b, c}, 2.0f).SetOrientToPath(PathOrientation::Right2D);
//   Tweens::Value(0.0f, 1.0f, 0.5f, [this](float v) { ... }).SetTarget(this);
//   Tweens::To([&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 0.7f);
//   Tweens::DelayedCall(5.0f, [] { ... }).SetId("hideHint");
//   Tweens::Kill(*gameObject);            // every tween on it or on any of its components
//   Tweens::Kill("hideHint", true);       // jump to the end, complete callbacks run once
//
// Timing: tweens step in the engine's Animation phase (after Update and routines) by
// Time::DeltaTime(), or by UnscaledDeltaTime() when SetUnscaled. Tests without frames call
// Tweens::Update(dt). Tweens belong to one engine lifetime: Engine::Initialize drops them
// all, running no callbacks. The default ease is OutQuad (SetDefaultEase changes it for
// tweens made afterwards); sequences default to Linear.
//
// Targets. A tween on a property (transform creators, Property) is bound to its object: it
// ends quietly (OnKill runs, OnComplete does not) when the object is destroyed, and
// Kill(object) or IsTweening(object) find it by the object or by the object's game object.
// Value tweens and delayed calls are bound only by SetTarget.
//
// Adding a target: a component with a tweenable property puts a one-line helper beside
// itself, built on Property (the value type comes from the getter: float, Vector2,
// Vector3, Vector4 or Color). For example a sprite's alpha:
//
//   inline Tween Fade(SpriteRenderer& sprite, float alpha, float duration) {
//       return Tweens::Property(sprite, [](SpriteRenderer& s) { return s.GetColor().a; },
//           [](SpriteRenderer& s, float a) { Color c = s.GetColor(); c.a = a; s.SetColor(c); },
//           alpha, duration);
//   }
//
// Paths: see TweenPath.h for the point lists. A path tween puts its object on the path's
// first point when it starts; with SetRelative the points are offsets from where it is.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/TweenPlugin.h"

namespace engine {

class Tweens {
public:
    // --- transforms (scale is always the local scale) ---
    static Tween Move(Transform& transform, const Vector3& to, float duration);
    static Tween MoveX(Transform& transform, float to, float duration);
    static Tween MoveY(Transform& transform, float to, float duration);
    static Tween MoveZ(Transform& transform, float to, float duration);
    static Tween LocalMove(Transform& transform, const Vector3& to, float duration);
    static Tween LocalMoveX(Transform& transform, float to, float duration);
    static Tween LocalMoveY(Transform& transform, float to, float duration);
    static Tween LocalMoveZ(Transform& transform, float to, float duration);
    static Tween Scale(Transform& transform, const Vector3& to, float duration);
    static Tween Scale(Transform& transform, float to, float duration);
    static Tween ScaleX(Transform& transform, float to, float duration);
    static Tween ScaleY(Transform& transform, float to, float duration);
    static Tween ScaleZ(Transform& transform, float to, float duration);
    // To an orientation given as Euler angles; with SetRelative, by those angles.
    static Tween Rotate(Transform& transform, const Vector3& eulerDegrees, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& transform, const Vector3& eulerDegrees, float duration,
                             RotateMode mode = RotateMode::Fast);
    // By `degrees` about `axis`, an axis of the object itself (Self) or of the world.
    static Tween RotateAround(Transform& transform, const Vector3& axis, float degrees, float duration,
                              Space space = Space::Self);
    // Bad point lists are logged and give an empty handle.
    static Tween Path(Transform& transform, std::vector<Vector3> points, float duration,
                      PathType type = PathType::CatmullRom);
    static Tween LocalPath(Transform& transform, std::vector<Vector3> points, float duration,
                           PathType type = PathType::CatmullRom);

    // --- values ---
    // A value read by getter() when the tween starts and written by setter(value).
    template <typename Getter, typename Setter>
    static Tween To(Getter getter, Setter setter, const std::decay_t<std::invoke_result_t<Getter&>>& end,
                    float duration) {
        using T = std::decay_t<std::invoke_result_t<Getter&>>;
        static_assert(TweenableValue<T>, "tween values are float, Vector2, Vector3, Vector4 or Color");
        using Access = detail::FunctionAccess<T>;
        return Make(std::make_unique<detail::ValuePlugin<T, Access>>(Access{std::move(getter), std::move(setter)}, end),
                    duration, nullptr);
    }
    // A value of its own from `from` to `to`, handed to onUpdate at every step.
    template <TweenableValue T>
    static Tween Value(const T& from, const std::type_identity_t<T>& to, float duration,
                       std::type_identity_t<std::function<void(const T&)>> onUpdate) {
        using Access = detail::FreeValueAccess<T>;
        return Make(std::make_unique<detail::ValuePlugin<T, Access>>(Access{from, std::move(onUpdate)}, to), duration,
                    nullptr);
    }
    // A property of `target` read by getter(target) and written by setter(target, value).
    template <typename TTarget, typename Getter, typename Setter>
    static Tween Property(TTarget& target, Getter getter, Setter setter,
                          const std::decay_t<std::invoke_result_t<Getter&, TTarget&>>& end, float duration) {
        using T = std::decay_t<std::invoke_result_t<Getter&, TTarget&>>;
        static_assert(TweenableValue<T>, "tween values are float, Vector2, Vector3, Vector4 or Color");
        using Access = detail::PropertyAccess<TTarget, T, Getter, Setter>;
        return Make(std::make_unique<detail::ValuePlugin<T, Access>>(
                        Access{Ref<TTarget>(&target), std::move(getter), std::move(setter)}, end),
                    duration, &target);
    }

    // --- sequences and calls ---
    static TweenSequence Sequence();
    // A tween of nothing whose OnComplete is the action.
    static Tween DelayedCall(float seconds, std::function<void()> action, bool unscaled = false);

    // --- control; each returns how many tweens it acted on ---
    static int Kill(const Object& target, bool complete = false);
    static int Kill(int id, bool complete = false);
    static int Kill(std::string_view id, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const Object& target);
    static int Complete(int id);
    static int Complete(std::string_view id);
    static int Pause(const Object& target);
    static int Pause(int id);
    static int Pause(std::string_view id);
    static int Play(const Object& target);
    static int Play(int id);
    static int Play(std::string_view id);
    // Has a live, unfinished tween (paused ones too, unless playingOnly).
    static bool IsTweening(const Object& target, bool playingOnly = false);
    static bool IsTweening(int id, bool playingOnly = false);
    static bool IsTweening(std::string_view id, bool playingOnly = false);
    // Live tweens, not counting those nested in sequences.
    static int ActiveCount();

    // Steps every tween (both clocks by the same time, or each by its own).
    static void Update(float deltaTime);
    static void Update(float deltaTime, float unscaledDeltaTime);

    static Ease DefaultEase();
    static void SetDefaultEase(Ease ease);

private:
    static Tween Make(std::unique_ptr<TweenPlugin> plugin, float duration, Object* target);
};

}  // namespace engine
