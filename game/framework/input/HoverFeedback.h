// HoverFeedback: an object that swells a little while a dragged creature hovers over it
// (a toy, bed, pod, portal or door that could take it) or while a finger rests on it. It
// animates the multiplier of its depth scaler along the room's hover curve: a full grow
// or shrink takes 0.25 s, smoothed over 0.02 s, up to 1 + scaleStrength times the
// multiplier it found. HoverFeedbackController: the room's one controller; each frame it
// finds the feedback under the first dragged creature that has hover feedback and keeps
// at most one feedback active.
//
//   controller->AddNewHoverFeedback(*toy->Hover());      // when the room loads the toy
//   toy->Hover()->hoverTouch = touch;                    // a finger on the toy itself
//   toy->Hover()->hoveringTouch = true; toy->Hover()->SetHovering(true);
//   controller->StopActiveHover();                       // a creature was let go
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/Collider2D.h"
#include "game/framework/input/WrenTouch.h"

class HoverFeedback;

// The depth scaler whose multiplier a feedback drives; several feedbacks may share one
// (the two pods of a machine), and the one that last became hovered leads its animation.
class HoverScaler : public engine::Behaviour {
public:
    float scaleMultiplier = 1.0f;
    engine::Ref<HoverFeedback> activeFeedback;
};

class HoverFeedback : public engine::Behaviour {
public:
    static constexpr float ANIMATION_SPEED = 4.0f;  // of the curve per second
    static constexpr float SMOOTH_TIME = 0.02f;

    engine::Ref<HoverScaler> scaleByZ;  // set with the scene
    float scaleStrength = 0.1f;
    bool hoveringTouch = false;              // hovering was started by a touch on the object
    std::shared_ptr<WrenTouch> hoverTouch;   // that touch
    float animationTime = 0.0f;
    float smoothScale = 0.0f;
    float scaleVelocity = 0.0f;
    float startZScale = 1.0f;                // the multiplier found at creation

    bool CanHover() const { return canHover; }
    void SetCanHover(bool can) { canHover = can; }
    bool CanUpdate() const { return canUpdate; }
    void SetCanUpdate(bool can) { canUpdate = can; }
    bool Hovering() const { return hovering; }
    // true also makes this feedback its scaler's leader; false only clears the flag, so
    // the shrink runs on.
    void SetHovering(bool hover);
    engine::GameObject* GObj() const { return gObj_.Get(); }
    engine::ObjectId GObjInstaceId() const { return gObjInstanceId_; }
    // The 2D collider that dragged creatures are looked for under (on the feedback's object).
    engine::Collider2D* FeedbackCollider() const { return GetGameObject().GetComponent<engine::Collider2D>(); }
    // A scaler given after the feedback woke: its multiplier now is the resting size.
    void SetScaler(HoverScaler* scaler);

    void Awake() override;
    void Update() override;

    bool canHover = true;
    bool canUpdate = true;
    bool hovering = false;

private:
    engine::Ref<engine::GameObject> gObj_;
    engine::ObjectId gObjInstanceId_;
};

class HoverFeedbackController : public engine::Behaviour {
public:
    static constexpr float OVERLAP_SIZE = 0.5f;
    static constexpr int MAX_RESULTS = 20;
    static constexpr const char* CURVES_ASSET = "data/rooms/HoverCurves";

    // The controller of the room being played (its first curve shapes every feedback).
    static HoverFeedbackController* Current() { return current_; }
    // The current room's curve at t; a straight line without a room or curve.
    static float EvaluateCurve(float t);

    std::vector<engine::Ref<HoverFeedback>> hoverFeedbackComponents;
    std::vector<engine::AnimationCurve> animationCurves;  // only the first is used
    engine::Ref<HoverFeedback> activeHoverFeedback;
    engine::Vector3 overlapBoxSize{OVERLAP_SIZE, OVERLAP_SIZE, OVERLAP_SIZE};

    const std::vector<engine::AnimationCurve>& AnimationCurves() const { return animationCurves; }
    // Registers a feedback (no duplicate check).
    void AddNewHoverFeedback(HoverFeedback& feedback) { hoverFeedbackComponents.emplace_back(&feedback); }
    // Clears the active feedback's hovering flag and forgets it.
    void StopActiveHover();
    HoverFeedback* ActiveHoverFeedback() const { return activeHoverFeedback.Get(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    // The feedback under the first eligible dragged agent, made active when it may hover.
    HoverFeedback* LookForFeedback();
    HoverFeedback* RegisteredFeedbackOf(const engine::GameObject& object) const;

    static inline HoverFeedbackController* current_ = nullptr;
    std::array<engine::Collider2D*, MAX_RESULTS> raycastResults_{};
};
