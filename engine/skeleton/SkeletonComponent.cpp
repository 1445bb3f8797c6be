#include "engine/skeleton/SkeletonComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/skeleton/SkeletonSystem.h"

namespace engine {

SkeletonComponent::~SkeletonComponent() {
    SkeletonSystem::Remove(this);
}

void SkeletonComponent::SetSkeletonDataAsset(std::string_view resourcePath) {
    asset_ = SkeletonDataAsset::Load(resourcePath);
}

void SkeletonComponent::Initialize(bool overwrite) {
    if (IsValid() && !overwrite) return;
    initializeTried_ = true;
    skeleton_ = nullptr;
    state_ = nullptr;
    data_ = nullptr;
    if (!asset_) {
        Log::Error("skeleton component '" + GetGameObject().Name() + "': no skeleton data asset");
        return;
    }
    data_ = asset_->GetSkeletonData();
    if (!data_) return;  // the asset logged why
    skeleton_ = std::make_shared<Skeleton>(data_);
    state_ = std::make_shared<AnimationState>(data_);
    if (!initialSkinName_.empty()) skeleton_->SetSkin(initialSkinName_);
    if (const auto& skin = skeleton_->GetSkin()) asset_->LoadSkinTextures(*skin);
    if (const auto& fallback = data_->DefaultSkin()) asset_->LoadSkinTextures(*fallback);
    skeleton_->SetSlotsToSetupPose();
    if (!animationName_.empty()) state_->SetAnimation(0, animationName_, loop_);
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

void SkeletonComponent::ClearState() {
    if (!IsValid()) return;
    state_->ClearTracks();
    skeleton_->SetToSetupPose();
    skeleton_->UpdateWorldTransform();
}

void SkeletonComponent::Advance(float deltaSeconds) {
    if (!IsValid()) return;
    // Handlers raised by Update may destroy this component at once.
    const std::shared_ptr<Skeleton> skeleton = skeleton_;
    const std::shared_ptr<AnimationState> state = state_;
    const Ref<SkeletonComponent> alive(this);
    const float delta = deltaSeconds * timeScale_;
    state->Update(delta);
    state->Apply(*skeleton);
    skeleton->Update(delta);
    skeleton->UpdateWorldTransform();
    if (alive) updateComplete_(*this);
}

void SkeletonComponent::StepFrame() {
    if (!IsValid() && !initializeTried_ && asset_) Initialize(false);
    if (freeze_ || !IsValid()) return;
    Advance(unscaledTime_ ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

const std::vector<SkeletonDrawItem>& SkeletonComponent::DrawItems() {
    drawItems_.clear();
    if (!visible_ || !IsValid()) return drawItems_;
    skeleton_->CollectDrawItems(drawItems_);
    const Matrix4x4& toWorld = GetTransform().LocalToWorldMatrix();
    for (SkeletonDrawItem& item : drawItems_) {
        for (Vector3& corner : item.corners) corner = toWorld.MultiplyPoint3x4(corner);
    }
    return drawItems_;
}

bool SkeletonComponent::DrawnBounds(Bounds& bounds) const {
    if (!visible_ || !IsValid()) return false;
    return skeleton_->DrawnBounds(GetTransform().LocalToWorldMatrix(), bounds);
}

void SkeletonComponent::Awake() {
    if (!InUi() && GetGameObject().GetComponent<SkeletonRenderer>() == nullptr) {
        GetGameObject().AddComponent<SkeletonRenderer>();
    }
    if (asset_) Initialize(false);
}

void SkeletonComponent::OnEnable() {
    SkeletonSystem::Add(this);
}

void SkeletonComponent::OnDisable() {
    SkeletonSystem::Remove(this);
}

}  // namespace engine
