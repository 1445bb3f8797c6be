/*
 * Turns a skeleton asset into a live skeleton, steps it and places its draw data in world space.
 * Initialize fills data_, skeleton_ and state_ together, and stepping and drawing do nothing while
 * skeleton_ is null. StepFrame picks the clock and calls Advance, which poses the skeleton; the
 * drawing methods then read that pose through SkeletonToWorld. Enabling and disabling add the
 * component to SkeletonSystem and remove it.
 */
#include "engine/skeleton/SkeletonComponent.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UiParts.h"
#include "engine/skeleton/SkeletonGraphicRenderer.h"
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
    // Set before anything can fail, so StepFrame does not retry, and log again, every frame. After
    // a failure only Awake or an explicit call tries again.
    initializeTried_ = true;
    // Dropped first, so an overwrite that fails leaves the component invalid rather than still
    // showing the old skeleton.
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
    // Attachments come from the worn skin first and then the default skin, so the pages of both
    // are loaded.
    if (const auto& skin = skeleton_->GetSkin()) asset_->LoadSkinTextures(*skin);
    if (const auto& fallback = data_->DefaultSkin()) asset_->LoadSkinTextures(*fallback);
    skeleton_->SetSlotsToSetupPose();
    if (!animationName_.empty()) state_->SetAnimation(0, animationName_, loop_);
    // Applied without an Update, so the first frame already shows the animation's start instead of
    // the bare setup pose. The world transform comes last because it is built from the local
    // values Apply writes.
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
    // The scaled delta drives both the animation state and the skeleton's clock: 0.02 s at a time
    // scale of 0.5 moves each by 0.01 s.
    const float delta = deltaSeconds * timeScale_;
    state->Update(delta);
    state->Apply(*skeleton);
    skeleton->Update(delta);
    skeleton->UpdateWorldTransform();
    // updateComplete_ is a member, so it may be touched only while the component still exists; the
    // local shared pointers keep just the skeleton and state alive.
    if (alive) updateComplete_(*this);
}

void SkeletonComponent::StepFrame() {
    if (!IsValid() && !initializeTried_ && asset_) Initialize(false);
    if (freeze_ || !IsValid()) return;
    Advance(unscaledTime_ ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

const std::vector<SkeletonDrawItem>& SkeletonComponent::DrawItems() {
    // The same vector is refilled on each call, so items from an earlier call must not be held
    // across the next one.
    drawItems_.clear();
    if (!visible_ || !IsValid()) return drawItems_;
    skeleton_->CollectDrawItems(drawItems_);
    const Matrix4x4 toWorld = SkeletonToWorld();
    for (SkeletonDrawItem& item : drawItems_) {
        for (Vector3& corner : item.corners) corner = toWorld.MultiplyPoint3x4(corner);
    }
    return drawItems_;
}

bool SkeletonComponent::DrawnBounds(Bounds& bounds) const {
    if (!visible_ || !IsValid()) return false;
    return skeleton_->DrawnBounds(SkeletonToWorld(), bounds);
}

namespace {

// A placing matrix small enough that no corner's arithmetic overflows (NaN fails too).
bool Tame(const Matrix4x4& toWorld) {
    float size = 0.0f;
    // These are the x column, the y column and the translation, the entries BoxAroundDrawnBounds
    // computes with; the z column and bottom row are left out.
    for (int i : {0, 1, 2, 4, 5, 6, 12, 13, 14}) size += std::fabs(toWorld.m[i]);
    return size < 1e9f;
}

}  // namespace

// Maps the skeleton-space box as a centre and half sizes instead of placing its corners. Each
// world axis adds up the absolute matrix entries times the half sizes, which covers the box under
// rotation and negative scale.
bool SkeletonComponent::BoxAroundDrawnBounds(Bounds& around) const {
    if (!visible_ || !IsValid()) return false;
    Vector2 low, high;
    float magnitude = 0.0f;
    if (!skeleton_->BoxAroundDrawn(low, high, magnitude)) return false;
    const Matrix4x4 toWorld = SkeletonToWorld();
    if (!Tame(toWorld)) return false;
    const float* m = toWorld.m;
    const float midX = (low.x + high.x) * 0.5f, midY = (low.y + high.y) * 0.5f;
    const float halfX = (high.x - low.x) * 0.5f, halfY = (high.y - low.y) * 0.5f;
    float centre[3], extents[3];
    for (int i = 0; i < 3; ++i) {
        const float mx = m[i], my = m[4 + i], t = m[12 + i];
        centre[i] = mx * midX + my * midY + t;
        // Rounding in the walk and here is a few units in the last place of the largest
        // values met; the margin is far more than that.
        const float scale =
            (std::fabs(mx) + std::fabs(my)) * (magnitude + std::fabs(midX) + std::fabs(midY) + halfX + halfY) +
            std::fabs(t);
        // For a quarter turn the x row has mx = 0 and my = -1, so half sizes 2 and 1 give an x
        // extent of 1 before the margin. With scale = 499 the margin adds 0.5.
        extents[i] = std::fabs(mx) * halfX + std::fabs(my) * halfY + 1e-3f * (1.0f + scale);
    }
    around.center = {centre[0], centre[1], centre[2]};
    around.extents = {extents[0], extents[1], extents[2]};
    return true;
}

Matrix4x4 SkeletonComponent::SkeletonToWorld() const { return GetTransform().LocalToWorldMatrix(); }

void SkeletonComponent::Awake() {
    if (!InUi() && GetGameObject().GetComponent<SkeletonRenderer>() == nullptr) {
        GetGameObject().AddComponent<SkeletonRenderer>();
    }
    // Without an asset nothing is tried or logged, and StepFrame can still initialise once one has
    // been set.
    if (asset_) Initialize(false);
}

Matrix4x4 SkeletonGraphic::SkeletonToWorld() const {
    // The scale is on the right, so it acts on skeleton points before the object's transform: at
    // 100 pixels per unit, x = 0.5 becomes 50. Z is left unscaled.
    return GetTransform().LocalToWorldMatrix() * Matrix4x4::Scale({pixelsPerUnit_, pixelsPerUnit_, 1.0f});
}

void SkeletonGraphic::SetRaycastTarget(bool target) {
    // Kept even when there is no graphic yet; Awake passes it on.
    raycastTarget_ = target;
    if (auto* graphic = GetGameObject().GetComponent<SkeletonGraphicRenderer>()) graphic->SetRaycastTarget(target);
}

void SkeletonGraphic::Awake() {
    GameObject& object = GetGameObject();
    auto* graphic = object.GetComponent<SkeletonGraphicRenderer>();
    if (graphic == nullptr) {
        // An object has one graphic: the canvas would never see a second.
        if (ui::PartsOf(object).graphic != nullptr) {
            Log::Error("UI skeleton '" + object.Name() + "' shares its object with another graphic; it is not drawn");
        } else {
            graphic = object.AddComponent<SkeletonGraphicRenderer>();
        }
    }
    if (graphic != nullptr) graphic->SetRaycastTarget(raycastTarget_);
    // Runs last; as InUi is true here, the base adds no SkeletonRenderer and only initialises.
    SkeletonComponent::Awake();
}

void SkeletonComponent::OnEnable() {
    SkeletonSystem::Add(this);
}

void SkeletonComponent::OnDisable() {
    SkeletonSystem::Remove(this);
}

}  // namespace engine
