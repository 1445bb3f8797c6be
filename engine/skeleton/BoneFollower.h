// BoneFollower: keeps its game object on a bone of a skeleton component.
//
//   auto* follower = sparkles->AddComponent<BoneFollower>();
//   follower->SetSkeletonComponent(creature);           // a SkeletonAnimation or SkeletonGraphic
//   follower->SetBoneName("head");
//   follower->SetFollowBoneRotation(true);
//
// Each frame, after the skeletons have stepped, the object's world x and y (when
// following the XY position) and z (when following Z) become the bone's world position
// (SkeletonComponent::SkeletonToWorld, so a UI skeleton's pixels per unit count); with rotation followed, its z rotation becomes
// the skeleton object's plus the bone's world rotation. An unknown bone is logged once
// and the object stays where it is.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class SkeletonComponent;
class Bone;

class BoneFollower final : public Behaviour {
public:
    ~BoneFollower() override;

    SkeletonComponent* GetSkeletonComponent() const { return skeleton_.Get(); }
    void SetSkeletonComponent(SkeletonComponent* skeleton);
    const std::string& BoneName() const { return boneName_; }
    void SetBoneName(std::string name);
    bool FollowBoneRotation() const { return followBoneRotation_; }
    void SetFollowBoneRotation(bool follow) { followBoneRotation_ = follow; }
    bool FollowXYPosition() const { return followXYPosition_; }
    void SetFollowXYPosition(bool follow) { followXYPosition_ = follow; }
    bool FollowZPosition() const { return followZPosition_; }
    void SetFollowZPosition(bool follow) { followZPosition_ = follow; }

    // The followed bone, or null when the skeleton or the bone is missing.
    Bone* GetBone() const;
    // Moves the object onto the bone now (the engine calls it every frame).
    void Follow();

    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<SkeletonComponent> skeleton_;
    std::string boneName_;
    bool followBoneRotation_ = false;
    bool followXYPosition_ = true;
    bool followZPosition_ = true;
    mutable bool missingLogged_ = false;
};

}  // namespace engine
