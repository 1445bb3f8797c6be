/*
 * Keeps each object's place in the hierarchy as a local position, rotation and scale, and derives
 * world values from the chain of parents. Changes to local values end in MarkDirty, which
 * invalidates the cached matrix of the transform and its descendants; LocalToWorldMatrix rebuilds
 * it when next asked. World setters convert to local values through the parent and then use the
 * local setters. SetParent also keeps the scene's root list and the active state in step with the
 * tree.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TransformChanges.h"

namespace engine {

namespace {
// Totals over all transforms: the first grows for each transform marked dirty, the second for
// reparentings and for local position changes where placementCounted_ is set.
std::uint64_t changes = 0;
std::uint64_t placements = 0;
}  // namespace

std::uint64_t TransformChanges::Count() { return changes; }
std::uint64_t TransformChanges::PlacementCount() { return placements; }

// Goes down the whole subtree even where it is already dirty, so that each descendant's version
// moves on with every change above it. Moving a parent with two childless children adds 3 to the
// change count.
void Transform::MarkDirty() {
    dirty_ = true;
    ++version_;
    ++changes;
    for (Transform* child : children_) child->MarkDirty();
}

std::uint64_t Transform::Version() const { return version_; }

void Transform::SetLocalPosition(const Vector3& position) {
    localPosition_ = position;
    if (placementCounted_) ++placements;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    // Kept at unit length, so that products of many small turns do not drift into scaling.
    localRotation_ = rotation.Normalized();
    MarkDirty();
}

Vector3 Transform::LocalEulerAngles() const { return localRotation_.EulerAngles(); }

void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

void Transform::SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    MarkDirty();
}

// Asking the parent first brings the chain above up to date. A clean matrix can be returned
// unchecked because MarkDirty reaches the descendants of whatever changed.
const Matrix4x4& Transform::LocalToWorldMatrix() const {
    if (dirty_) {
        const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        localToWorld_ = parent_ ? parent_->LocalToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return localToWorld_;
}

// Inverted anew on each call; keep the result when converting many points.
Matrix4x4 Transform::WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

Vector3 Transform::Position() const {
    if (parent_ == nullptr) return localPosition_;
    return parent_->LocalToWorldMatrix().MultiplyPoint3x4(localPosition_);
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(parent_ ? parent_->WorldToLocalMatrix().MultiplyPoint3x4(position) : position);
}

Quaternion Transform::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->Rotation()) * rotation : rotation);
}

Vector3 Transform::EulerAngles() const { return Rotation().EulerAngles(); }

void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }

// Multiplies the scales axis by axis and ignores rotation, so under a rotated parent with uneven
// scale it is an approximation.
Vector3 Transform::LossyScale() const {
    if (parent_ == nullptr) return localScale_;
    return Vector3::Scale(parent_->LossyScale(), localScale_);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::Right() const { return Rotation() * Vector3::Right(); }
Vector3 Transform::Up() const { return Rotation() * Vector3::Up(); }
Vector3 Transform::Forward() const { return Rotation() * Vector3::Forward(); }

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return LocalToWorldMatrix().MultiplyPoint3x4(point);
}
Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return WorldToLocalMatrix().MultiplyPoint3x4(point);
}
// Turns only, so length is kept; TransformVector applies scale as well, and TransformPoint adds
// position.
Vector3 Transform::TransformDirection(const Vector3& direction) const { return Rotation() * direction; }
Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(Rotation()) * direction;
}
Vector3 Transform::TransformVector(const Vector3& vector) const {
    return LocalToWorldMatrix().MultiplyVector(vector);
}
Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return WorldToLocalMatrix().MultiplyVector(vector);
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion delta = Quaternion::Euler(eulerDegrees);
    // The order of the product picks the axes: delta on the right turns about the transform's own
    // axes, delta on the left about the world's.
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * delta);
    } else {
        SetRotation(delta * Rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion delta = Quaternion::AngleAxis(degrees, axis);
    // Turns the offset from the point, then the orientation by the same amount. Half a turn about
    // the Y axis through the origin takes (1, 0, 0) to (-1, 0, 0).
    SetPosition(point + delta * (Position() - point));
    SetRotation(delta * Rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 forward = worldPosition - Position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is left as it is.
    if (forward.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

// Cuts the link on both sides and nothing more. The scene's root list, the cached matrices and the
// active state are left to the caller, as SetParent does.
void Transform::DetachFromParent() {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

// Moves the transform under a new parent, or makes it a root when parent is null. With
// worldPositionStays false the local values are kept, so the object takes them relative to its new
// parent.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A loop in the tree would make the walks up and down it endless.
    if (parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
        Log::Error("Transform.SetParent: '" + GetGameObject().Name() + "' cannot become a child of itself or of its own child");
        return;
    }
    // World values and the scene must be read before the links change, since they depend on the
    // old parent.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();

    GameObject& self = GetGameObject();
    Scene* scene = self.GetScene();
    if (parent_ != nullptr) {
        DetachFromParent();
    } else if (scene != nullptr) {
        scene->RemoveRoot(&self);
    }
    // A child carries no scene of its own; the pointer is set again below when the object becomes
    // a root.
    self.scene_ = nullptr;
    if (parent != nullptr) {
        parent_ = parent;
        parent->children_.push_back(this);
    } else {
        // A new root stays in the scene it was in.
        self.scene_ = scene;
        if (scene != nullptr) scene->AddRoot(&self);
    }

    ++placements;
    if (worldPositionStays) {
        // The fields are written directly, so the move counts as one placement and one MarkDirty
        // instead of one for each value.
        localPosition_ = parent ? parent->WorldToLocalMatrix().MultiplyPoint3x4(worldPosition) : worldPosition;
        localRotation_ = parent ? Quaternion::Inverse(parent->Rotation()) * worldRotation : worldRotation;
        const Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
        // World scale 2 under a parent of scale 4 gives 0.5. Under a parent flattened to 0 no
        // local scale can restore the world scale, and 0 is used in place of an infinity.
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        localScale_ = Vector3(safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                              safeDiv(worldScale.z, parentScale.z));
    }
    MarkDirty();

    // A new parent can be inactive, or the old one may have been, so the state is worked out again
    // after the links are in place. The engine is told only if it really changed.
    const bool wasActive = self.activeInHierarchy_;
    self.UpdateActiveInHierarchy(self.ParentActiveInHierarchy());
    if (wasActive != self.activeInHierarchy_) {
        if (self.activeInHierarchy_) {
            Engine::Instance().OnObjectActivated(self);
        } else {
            Engine::Instance().OnObjectDeactivated(self);
        }
    }
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        Log::Error("Transform.GetChild: index " + std::to_string(index) + " out of range on '" +
                   GetGameObject().Name() + "'");
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

// Looks at direct children only, one level for each part of the path. If two children are called
// 'Arm' and the first has no 'Hand', 'Arm/Hand' goes on to try the second.
Transform* Transform::Find(std::string_view nameOrPath) const {
    const auto slash = nameOrPath.find('/');
    const std::string_view head = nameOrPath.substr(0, slash);
    for (Transform* child : children_) {
        if (child->GetGameObject().Name() != head) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* found = child->Find(nameOrPath.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Counts a transform as a child of itself, which SetParent relies on to refuse loops.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}


int Transform::GetSiblingIndex() const {
    if (parent_ != nullptr) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    Scene* scene = GetGameObject().GetScene();
    if (scene == nullptr) return 0;
    const auto& roots = scene->RootGameObjects();
    auto it = std::find(roots.begin(), roots.end(), &GetGameObject());
    return static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto move = [index](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        // Clamped after the removal, so index is the final place: in A, B, C, moving A to 1 gives
        // B, A, C.
        const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + clamped, item);
    };
    if (parent_ != nullptr) {
        move(parent_->children_, this);
    } else if (Scene* scene = GetGameObject().GetScene()) {
        move(scene->roots_, &GetGameObject());
    }
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
// Any index past the end is clamped to it, so a huge one means last.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Each SetParent call takes the child out of children_, which ends the loop. Going from the back,
// the children join the scene's roots in reverse order.
void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

// Both ways of destroying a component end here and leave the transform alone, as its game object
// needs it.
void Transform::ScheduleDestroy() {
    Log::Error("A Transform cannot be destroyed; destroy its game object instead ('" + GetGameObject().Name() + "')");
}

void Transform::DestroyNow() { ScheduleDestroy(); }

}  // namespace engine
