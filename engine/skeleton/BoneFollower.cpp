/*
 * Moves a game object onto a skeleton's bone. Enabling registers the follower with SkeletonSystem,
 * and disabling or destroying it removes it again. Follow looks the bone up by name on each call,
 * so it picks up a changed skeleton or name without a cached pointer.
 */
#include "engine/skeleton/BoneFollower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonSystem.h"

namespace engine {

BoneFollower::~BoneFollower() {
    SkeletonSystem::Remove(this);
}

void BoneFollower::SetSkeletonComponent(SkeletonComponent* skeleton) {
    skeleton_ = skeleton;
    // A new target earns a fresh error message if its bone is missing.
    missingLogged_ = false;
}

void BoneFollower::SetBoneName(std::string name) {
    boneName_ = std::move(name);
    missingLogged_ = false;
}

Bone* BoneFollower::GetBone() const {
    SkeletonComponent* component = skeleton_.Get();
    if (!component || !component->IsValid() || boneName_.empty()) return nullptr;
    Bone* bone = component->GetSkeleton()->FindBone(boneName_);
    if (!bone && !missingLogged_) {
        missingLogged_ = true;
        Log::Error("bone follower '" + GetGameObject().Name() + "': skeleton '" + component->GetSkeletonData()->Name() +
                   "' has no bone named '" + boneName_ + "'");
    }
    return bone;
}

void BoneFollower::Follow() {
    const Bone* bone = GetBone();
    if (!bone) return;
    const Transform& skeletonTransform = skeleton_->GetTransform();
    Transform& own = GetTransform();
    const Vector3 world = skeleton_->SkeletonToWorld().MultiplyPoint3x4({bone->WorldX(), bone->WorldY(), 0.0f});
    if (followXYPosition_ || followZPosition_) {
        // Starts from the current position so that an axis which is not followed keeps its value.
        Vector3 position = own.Position();
        if (followXYPosition_) {
            position.x = world.x;
            position.y = world.y;
        }
        if (followZPosition_) position.z = world.z;
        own.SetPosition(position);
    }
    if (followBoneRotation_) {
        const Vector3 base = skeletonTransform.EulerAngles();
        // Tilt about x and y comes from the skeleton's object; only z adds the bone's angle. A
        // skeleton turned 30 degrees with a bone at 45 gives 75.
        own.SetRotation(Quaternion::Euler(base.x, base.y, base.z + bone->WorldRotationX()));
    }
}

void BoneFollower::OnEnable() {
    SkeletonSystem::Add(this);
}

void BoneFollower::OnDisable() {
    SkeletonSystem::Remove(this);
}

}  // namespace engine
