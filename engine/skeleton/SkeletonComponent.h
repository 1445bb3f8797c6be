// SkeletonAnimation (in the world) and SkeletonGraphic (in the UI): components that own a
// skeleton and its animation state, step them every frame and list what to draw.
//
//   auto* creature = go->AddComponent<SkeletonAnimation>();
//   creature->SetSkeletonDataAsset("skeletons/cat");
//   creature->SetInitialSkinName("base");
//   creature->Initialize(false);
//   creature->GetAnimationState()->SetAnimation(0, "idle", true);
//   creature->SetTimeScale(0.5f);                     // this skeleton only
//   for (const SkeletonDrawItem& item : creature->DrawItems()) ...   // world space
//
// Both step in the engine's Animation phase with Time::DeltaTime() (or the unscaled frame
// time when told), times their own time scale: Update of the state, Apply to the skeleton,
// the skeleton's own clock, then its world transform. A frozen component does not step.
// A component whose asset is set but that was not initialised initialises at its Awake or
// its first step. Draw items are plain data for the renderer, in slot order: quad corners
// in world space (SkeletonToWorld applied to skeleton space), colour and look.
//
// A SkeletonGraphic is a UI element: put it on an object under a canvas and it is drawn
// with the canvas's other elements, in hierarchy order, clipped by the masks above it,
// faded by its canvas groups and scaled with the canvas. A skeleton unit is
// PixelsPerUnit canvas units (100 unless set); its colour multiplies every attachment's.
// Touches hit it where it draws (the box around its attachments), not its rectangle.
//
//   GameObject* portrait = ui::CreateUiObject("Portrait", &frame->GetTransform());
//   auto* figure = portrait->AddComponent<SkeletonGraphic>();
//   figure->SetSkeletonDataAsset("skeletons/creature");
//   figure->SetPixelsPerUnit(150.0f);
//   figure->SetColor({1, 1, 1, 0.5f});                 // half see-through
//
// Our own runtime: Debian packages no 2D skeletal-animation runtime.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonDataAsset.h"

namespace engine {

class SkeletonComponent : public Behaviour {
public:
    ~SkeletonComponent() override;

    // --- set-up (read by Initialize) ----------------------------------------------------
    const std::shared_ptr<SkeletonDataAsset>& GetSkeletonDataAsset() const { return asset_; }
    void SetSkeletonDataAsset(std::shared_ptr<SkeletonDataAsset> asset) { asset_ = std::move(asset); }
    // By resource path ("skeletons/cat").
    void SetSkeletonDataAsset(std::string_view resourcePath);
    const std::string& InitialSkinName() const { return initialSkinName_; }
    void SetInitialSkinName(std::string name) { initialSkinName_ = std::move(name); }
    // Played on track 0 when initialised, if set.
    const std::string& AnimationName() const { return animationName_; }
    void SetAnimationName(std::string name) { animationName_ = std::move(name); }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    // Builds the skeleton and animation state from the asset, in the setup pose with the
    // initial skin (its textures loaded) and animation. An initialised component is left
    // as it is unless `overwrite`. Logs and stays invalid without usable data.
    void Initialize(bool overwrite);
    bool IsValid() const { return skeleton_ != nullptr; }
    // Clears every track and puts the skeleton in the setup pose.
    void ClearState();

    // Null until initialised.
    Skeleton* GetSkeleton() const { return skeleton_.get(); }
    AnimationState* GetAnimationState() const { return state_.get(); }
    const std::shared_ptr<const SkeletonData>& GetSkeletonData() const { return data_; }

    // --- stepping -----------------------------------------------------------------------
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }
    bool UnscaledTime() const { return unscaledTime_; }
    void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }
    bool Freeze() const { return freeze_; }
    void SetFreeze(bool freeze) { freeze_ = freeze; }
    // Steps now by `deltaSeconds` (before this component's time scale), frozen or not.
    void Advance(float deltaSeconds);
    // Raised after every step, once the world transform is up to date.
    Event<SkeletonComponent&>& OnUpdateComplete() { return updateComplete_; }

    // --- drawing ------------------------------------------------------------------------
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    // True for SkeletonGraphic: the renderer draws it with the UI.
    virtual bool InUi() const = 0;
    // Skeleton space to world space: the object's transform, for a UI skeleton after
    // its pixels per unit.
    virtual Matrix4x4 SkeletonToWorld() const;
    // Made afresh on each call; empty while invisible or invalid.
    const std::vector<SkeletonDrawItem>& DrawItems();
    // The world box around DrawItems' corners, grown from the first corner in their order,
    // without making the items: false (bounds untouched) when there are none.
    bool DrawnBounds(Bounds& bounds) const;
    // A box holding DrawnBounds (grown enough for any rounding), from the attachments'
    // reach around their bones: a fraction of that walk. False when there is none (nothing
    // drawn, or a pose too large or not finite to bound).
    bool BoxAroundDrawnBounds(Bounds& around) const;

    // --- engine hooks -------------------------------------------------------------------
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The engine's per-frame step (Animation phase).
    void StepFrame();

protected:
    SkeletonComponent() = default;

private:
    std::shared_ptr<SkeletonDataAsset> asset_;
    std::shared_ptr<const SkeletonData> data_;
    // Shared so that a step survives a handler that destroys this component at once.
    std::shared_ptr<Skeleton> skeleton_;
    std::shared_ptr<AnimationState> state_;
    std::string initialSkinName_;
    std::string animationName_;
    bool loop_ = true;
    float timeScale_ = 1.0f;
    bool unscaledTime_ = false;
    bool freeze_ = false;
    bool visible_ = true;
    bool initializeTried_ = false;
    std::vector<SkeletonDrawItem> drawItems_;
    Event<SkeletonComponent&> updateComplete_;
};

class SkeletonAnimation final : public SkeletonComponent {
public:
    bool InUi() const override { return false; }
};

class SkeletonGraphic final : public SkeletonComponent {
public:
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 100.0f;

    bool InUi() const override { return true; }
    Matrix4x4 SkeletonToWorld() const override;

    // Multiplies every attachment's colour, alpha included.
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    // Canvas units per skeleton unit.
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float pixels) { pixelsPerUnit_ = pixels; }
    // Whether touches stop at it (true unless set).
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target);

    // Also gives the object the UI graphic that draws it.
    void Awake() override;

private:
    Color color_ = Color::White();
    float pixelsPerUnit_ = DEFAULT_PIXELS_PER_UNIT;
    bool raycastTarget_ = true;
};

}  // namespace engine
