/*
 * Turns the calls that game code makes into tweens of the current TweenWorld. A transform call
 * picks how its value is read and written, wraps that in a plugin, and has the world create a
 * tween bound to the transform; the caller gets back a handle, not the tween itself. Creating a
 * tween moves nothing: the plugin captures what it needs when the tween starts and writes values
 * as the world is updated. The bulk calls describe their tweens with a TweenMatch and leave the
 * search to the world. No state is kept here, and the world is looked up on each call, so a new
 * engine lifetime is picked up by itself.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TweenWorld.h"

namespace engine {

namespace {

using detail::TweenMatch;
using detail::TweenWorld;

// A value of a transform read and written through its own accessors.
template <auto GETTER, auto SETTER>
struct Channel {
    // The decay makes this a copy even when the getter returns a reference, so a value that was
    // read does not change when the transform is written.
    static auto Get(const Transform& t) { return std::decay_t<decltype((t.*GETTER)())>((t.*GETTER)()); }
    static void Set(Transform& t, const auto& value) { (t.*SETTER)(value); }
};
using WorldPosition = Channel<&Transform::Position, &Transform::SetPosition>;
using LocalPosition = Channel<&Transform::LocalPosition, &Transform::SetLocalPosition>;
using LocalScale = Channel<&Transform::LocalScale, &Transform::SetLocalScale>;
using WorldEuler = Channel<&Transform::EulerAngles, &Transform::SetEulerAngles>;
using LocalEuler = Channel<&Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles>;
using WorldRotation = Channel<&Transform::Rotation, &Transform::SetRotation>;
using LocalRotation = Channel<&Transform::LocalRotation, &Transform::SetLocalRotation>;

// Writes all three components at every step, so it overrides any other tween on the same value.
template <typename Channel>
Tween Whole(Transform& transform, const Vector3& to, float duration) {
    return Tweens::Property(
        transform, [](Transform& t) { return Channel::Get(t); },
        [](Transform& t, const Vector3& v) { Channel::Set(t, v); }, to, duration);
}

template <typename Channel>
Tween OneAxis(Transform& transform, int axis, float to, float duration) {
    // The axis is captured by value, since both lambdas outlive this call. It indexes the vector:
    // 0 for x, 1 for y, 2 for z.
    return Tweens::Property(
        transform, [axis](Transform& t) { return Channel::Get(t)[axis]; },
        [axis](Transform& t, float v) {
            // The other two components are read again at every step, so MoveX and MoveY can run on
            // one transform at the same time, and changes made by other code survive.
            Vector3 value = Channel::Get(t);
            value[axis] = v;
            Channel::Set(t, value);
        },
        to, duration);
}

// The angle turned so far about a fixed axis, applied to the rotation at the start.
struct RotateAroundAccess {
    // The reference turns false once the transform is gone, which Alive reports so that the world
    // can kill the tween.
    Ref<Transform> target;
    Vector3 axis;
    bool world = false;
    Quaternion base = Quaternion::Identity();

    bool Alive() const { return static_cast<bool>(target); }
    // Reading also stores the base rotation, so it is no plain getter: a call in the middle of a
    // turn would make the half-turned state the new base. The angle itself always starts from 0.
    float Get() {
        base = world ? target->Rotation() : target->LocalRotation();
        return 0.0f;
    }
    void Set(float degrees) const {
        // Each step turns the stored base by the full angle so far and not the current rotation by
        // a little more, so rounding errors do not add up. As the angle is a plain number, 720
        // degrees makes two whole turns.
        const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
        if (world) {
            // The order decides whose axis is meant: with the turn on the left it is an axis of
            // the world, with the turn on the right one of the object itself.
            target->SetRotation(turn * base);
        } else {
            target->SetLocalRotation(base * turn);
        }
    }
};

// Moves a transform along a path and can turn it to face the way it goes. It owns its copy of the
// path, because a relative tween shifts the points.
class PathPlugin final : public TweenPlugin {
public:
    PathPlugin(Transform& transform, TweenPath path, bool local)
        : transform_(&transform), path_(std::move(path)), local_(local) {}

    bool Alive() const override { return static_cast<bool>(transform_); }

    void Capture(bool relative) override {
        // In a relative tween the points are offsets from where the transform stands at the start.
        // Otherwise they are used as given, and the first step places the transform on the path
        // wherever it was before.
        if (relative) path_.Translate(local_ ? transform_->LocalPosition() : transform_->Position());
    }

    void Apply(float k, int wholeLoops, bool reversed) override {
        Transform& t = *transform_;
        // Incremental loops continue where the last one ended: for a path from x 0 to x 3, loop 2
        // is shifted by 6. For other loop types wholeLoops is 0 and the path stays in place.
        const Vector3 position = path_.PointAt(k) + (path_.End() - path_.Start()) * static_cast<float>(wholeLoops);
        if (local_) {
            t.SetLocalPosition(position);
        } else {
            t.SetPosition(position);
        }
        if (orientation_ == PathOrientation::None) return;
        Vector3 direction = path_.DirectionAt(k);
        // On the way back the object travels against the path, so it is turned to look where it is
        // going.
        if (reversed) direction = -direction;
        Quaternion rotation;
        if (orientation_ == PathOrientation::Right2D) {
            // Without a direction there is no angle to take, so the last rotation is kept. The
            // same holds for the zero vector below.
            if (direction.x == 0.0f && direction.y == 0.0f) return;
            // Turns about z until the x axis points along the path: a direction of (0, 1) gives 90
            // degrees.
            rotation = Quaternion::Euler(0.0f, 0.0f, std::atan2(direction.y, direction.x) * Mathf::Rad2Deg);
        } else {
            if (direction == Vector3::Zero()) return;
            rotation = Quaternion::LookRotation(direction);
        }
        if (local_) {
            t.SetLocalRotation(rotation);
        } else {
            t.SetRotation(rotation);
        }
    }

    // Used at the start of a speed-based tween: a path 12 units long at speed 4 takes 3 s.
    float Distance() const override { return path_.Length(); }
    // A path brings its own start and end, so setting either from outside is declined by returning
    // false.
    bool From(const TweenValue&, bool) override { return false; }
    bool FromEnd(bool) override { return false; }
    bool Orient(PathOrientation orientation) override {
        orientation_ = orientation;
        return true;
    }

private:
    Ref<Transform> transform_;
    TweenPath path_;
    bool local_;
    PathOrientation orientation_ = PathOrientation::None;
};

Tween NewTween(std::unique_ptr<TweenPlugin> plugin, float duration, Object* target) {
    // The target may be null, as for a delayed call; the tween then does not depend on the life of
    // an object.
    detail::TweenState& tween = TweenWorld::Current().Create(detail::TweenKind::Tweener, std::move(plugin), duration);
    tween.Bind(target);
    return TweenWorld::HandleOf<Tween>(tween);
}

template <typename Channel, typename EulerChannel>
Tween Turn(Transform& transform, const Vector3& euler, float duration, RotateMode mode) {
    // Here the three angles are blended as plain numbers, so going from 0 to 720 spins twice. The
    // quaternion way below cannot do that: 720 degrees is the same rotation as 0.
    if (mode == RotateMode::FastBeyond360) return Whole<EulerChannel>(transform, euler, duration);
    auto get = [](Transform& t) { return Channel::Get(t); };
    auto set = [](Transform& t, const Quaternion& q) { Channel::Set(t, q); };
    using Access = detail::PropertyAccess<Transform, Quaternion, decltype(get), decltype(set)>;
    using Plugin = detail::ValuePlugin<Quaternion, Access, detail::SlerpMix>;
    return NewTween(std::make_unique<Plugin>(Access{&transform, get, set}, Quaternion::Euler(euler)), duration,
                    &transform);
}

Tween NewPath(Transform& transform, std::vector<Vector3> points, float duration, PathType type, bool local) {
    std::string error;
    // The points are checked while the path is built. If that fails, the reason is logged with the
    // name of the game object, no tween is created, and the caller gets a default handle.
    std::optional<TweenPath> path = TweenPath::Create(std::move(points), type, &error);
    if (!path) {
        Log::Error("tweens: path on '" + transform.GetGameObject().Name() + "': " + error);
        return {};
    }
    return NewTween(std::make_unique<PathPlugin>(transform, std::move(*path), local), duration, &transform);
}

TweenMatch ByObject(const Object& target) { return {TweenMatch::Kind::Object, target.Id(), 0, {}}; }
TweenMatch ById(int id) { return {TweenMatch::Kind::IntId, {}, id, {}}; }
// The match only views the text of the id, so it must be used while the caller's string exists.
// The calls below use it at once and do not store it.
TweenMatch ById(std::string_view id) { return {TweenMatch::Kind::StringId, {}, 0, id}; }

}  // namespace

Tween Tweens::Make(std::unique_ptr<TweenPlugin> plugin, float duration, Object* target) {
    return NewTween(std::move(plugin), duration, target);
}

Tween Tweens::Move(Transform& t, const Vector3& to, float d) { return Whole<WorldPosition>(t, to, d); }
// The axis calls differ from Move in leaving the other two components free for other tweens.
Tween Tweens::MoveX(Transform& t, float to, float d) { return OneAxis<WorldPosition>(t, 0, to, d); }
Tween Tweens::MoveY(Transform& t, float to, float d) { return OneAxis<WorldPosition>(t, 1, to, d); }
Tween Tweens::MoveZ(Transform& t, float to, float d) { return OneAxis<WorldPosition>(t, 2, to, d); }
Tween Tweens::LocalMove(Transform& t, const Vector3& to, float d) { return Whole<LocalPosition>(t, to, d); }
Tween Tweens::LocalMoveX(Transform& t, float to, float d) { return OneAxis<LocalPosition>(t, 0, to, d); }
Tween Tweens::LocalMoveY(Transform& t, float to, float d) { return OneAxis<LocalPosition>(t, 1, to, d); }
Tween Tweens::LocalMoveZ(Transform& t, float to, float d) { return OneAxis<LocalPosition>(t, 2, to, d); }
Tween Tweens::Scale(Transform& t, const Vector3& to, float d) { return Whole<LocalScale>(t, to, d); }
// The one number is the target for all three axes; an uneven scale is blended towards it axis by
// axis.
Tween Tweens::Scale(Transform& t, float to, float d) { return Whole<LocalScale>(t, {to, to, to}, d); }
Tween Tweens::ScaleX(Transform& t, float to, float d) { return OneAxis<LocalScale>(t, 0, to, d); }
Tween Tweens::ScaleY(Transform& t, float to, float d) { return OneAxis<LocalScale>(t, 1, to, d); }
Tween Tweens::ScaleZ(Transform& t, float to, float d) { return OneAxis<LocalScale>(t, 2, to, d); }

Tween Tweens::Rotate(Transform& t, const Vector3& euler, float d, RotateMode mode) {
    // Turn gets both forms of the same rotation, as quaternion and as angles, and the mode decides
    // which one is driven.
    return Turn<WorldRotation, WorldEuler>(t, euler, d, mode);
}

Tween Tweens::LocalRotate(Transform& t, const Vector3& euler, float d, RotateMode mode) {
    return Turn<LocalRotation, LocalEuler>(t, euler, d, mode);
}

Tween Tweens::RotateAround(Transform& t, const Vector3& axis, float degrees, float d, Space space) {
    // Only a warning: the tween is still created, so its duration and its callbacks work as usual.
    if (axis.SqrMagnitude() == 0.0f) Log::Warning("tweens: RotateAround about a zero axis does not turn");
    RotateAroundAccess access{&t, axis, space == Space::World};
    return Make(std::make_unique<detail::ValuePlugin<float, RotateAroundAccess>>(access, degrees), d, &t);
}

Tween Tweens::Path(Transform& t, std::vector<Vector3> points, float d, PathType type) {
    return NewPath(t, std::move(points), d, type, false);
}

Tween Tweens::LocalPath(Transform& t, std::vector<Vector3> points, float d, PathType type) {
    return NewPath(t, std::move(points), d, type, true);
}

TweenSequence Tweens::Sequence() {
    // Starts with length 0 and grows as tweens, callbacks and intervals are added. No target is
    // bound to it.
    return TweenWorld::HandleOf<TweenSequence>(
        TweenWorld::Current().Create(detail::TweenKind::Sequence, nullptr, 0.0f));
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> action, bool unscaled) {
    // A tween without a plugin shows nothing, so its duration is simply the wait. With 0 seconds
    // the action runs at the next update, not inside this call.
    Tween call = Make(nullptr, seconds, nullptr);
    // The action hangs on completion, so killing the call beforehand drops it, unless the kill
    // asks to complete first.
    call.SetEase(Ease::Linear).SetUnscaled(unscaled).OnComplete(std::move(action));
    return call;
}

int Tweens::Kill(const Object& target, bool complete) { return TweenWorld::Current().Kill(ByObject(target), complete); }
int Tweens::Kill(int id, bool complete) { return TweenWorld::Current().Kill(ById(id), complete); }
int Tweens::Kill(std::string_view id, bool complete) { return TweenWorld::Current().Kill(ById(id), complete); }
// A default TweenMatch has the kind All, so it covers every living tween, nested ones included.
int Tweens::KillAll(bool complete) { return TweenWorld::Current().Kill(TweenMatch{}, complete); }
int Tweens::Complete(const Object& target) { return TweenWorld::Current().Complete(ByObject(target)); }
int Tweens::Complete(int id) { return TweenWorld::Current().Complete(ById(id)); }
int Tweens::Complete(std::string_view id) { return TweenWorld::Current().Complete(ById(id)); }
// The last argument is the wanted paused state: true in the Pause calls, false in the Play calls.
// The result counts only tweens that changed.
int Tweens::Pause(const Object& target) { return TweenWorld::Current().SetPaused(ByObject(target), true); }
int Tweens::Pause(int id) { return TweenWorld::Current().SetPaused(ById(id), true); }
int Tweens::Pause(std::string_view id) { return TweenWorld::Current().SetPaused(ById(id), true); }
int Tweens::Play(const Object& target) { return TweenWorld::Current().SetPaused(ByObject(target), false); }
int Tweens::Play(int id) { return TweenWorld::Current().SetPaused(ById(id), false); }
int Tweens::Play(std::string_view id) { return TweenWorld::Current().SetPaused(ById(id), false); }

bool Tweens::IsTweening(const Object& target, bool playingOnly) {
    return TweenWorld::Current().IsTweening(ByObject(target), playingOnly);
}
bool Tweens::IsTweening(int id, bool playingOnly) { return TweenWorld::Current().IsTweening(ById(id), playingOnly); }
bool Tweens::IsTweening(std::string_view id, bool playingOnly) {
    return TweenWorld::Current().IsTweening(ById(id), playingOnly);
}

int Tweens::ActiveCount() { return TweenWorld::Current().ActiveCount(); }

// Both clocks get the same time, so unscaled tweens move in step with the rest. Once a tween has
// been created, the world also updates itself in the animation phase, and a call here comes on top
// of that.
void Tweens::Update(float deltaTime) { TweenWorld::Current().Update(deltaTime, deltaTime); }
void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
    TweenWorld::Current().Update(deltaTime, unscaledDeltaTime);
}

Ease Tweens::DefaultEase() { return TweenWorld::Current().DefaultEase(); }
// Applies to tweens created afterwards, sequences excepted. The setting belongs to the world, so
// it is back at OutQuad in the next engine lifetime.
void Tweens::SetDefaultEase(Ease ease) { TweenWorld::Current().SetDefaultEase(ease); }

}  // namespace engine
