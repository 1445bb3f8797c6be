/*
 * Turns hovering into a smoothed change of a scaler's multiplier and picks the feedback a dragged
 * creature hovers over. The controller's search sets and clears the hovering flag; each feedback's
 * own update reads it, moves an animation time between 0 and 1, shapes that with the current
 * controller's curve and writes the multiplier. Feedbacks that share a scaler also share its
 * leader, which alone advances the time while the others copy it. Only registered feedbacks can be
 * found under a creature.
 */
#include "game/framework/input/HoverFeedback.h"

#include <algorithm>
#include <limits>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/Physics2D.h"
#include "game/framework/animation/AnimationCurvesPrefab.h"
#include "game/framework/input/IDragableAgent.h"
#include "game/framework/input/InputManager.h"

// --- one feedback -----------------------------------------------------------------------------

void HoverFeedback::SetHovering(bool hover) {
    // The scaler keeps its leader when hovering ends, because the leader's update is what runs the
    // time back to 0.
    hovering = hover;
    if (hover && scaleByZ) scaleByZ->activeFeedback = this;
}

void HoverFeedback::SetScaler(HoverScaler* scaler) {
    scaleByZ = scaler;
    if (scaler != nullptr) startZScale = scaler->scaleMultiplier;
}

void HoverFeedback::Awake() {
    if (HoverScaler* scaler = scaleByZ.Get()) startZScale = scaler->scaleMultiplier;
    canUpdate = true;
    canHover = true;
    gObj_ = &GetGameObject();
    gObjInstanceId_ = GetGameObject().Id();
}

void HoverFeedback::Update() {
    if (hoveringTouch && hoverTouch && hoverTouch->touch.phase == engine::TouchPhase::Ended) {
        hovering = false;
        hoveringTouch = false;
    }
    HoverScaler* scaler = scaleByZ.Get();
    // Until a feedback has hovered, the scaler has no leader and its multiplier is left alone.
    if (scaler == nullptr || !scaler->activeFeedback) return;
    const float dt = engine::Time::DeltaTime();
    const bool grows = hovering && canHover;
    if (scaler->activeFeedback.Get() == this) {
        const float step = ANIMATION_SPEED * dt;
        // At 4 per second, a frame of 0.02 s moves the time by 0.08. A reversal halfway continues
        // from the time reached.
        animationTime = std::clamp(animationTime + (grows ? step : -step), 0.0f, 1.0f);
    } else {
        animationTime = scaler->activeFeedback->animationTime;
    }
    // Shrinking uses the curve turned around, so it sets off the way growing does. With a curve of
    // t * t at time 0.75, growing aims at 0.5625 and shrinking at 1 - 0.0625 = 0.9375.
    const float target = grows ? HoverFeedbackController::EvaluateCurve(animationTime)
                               : 1.0f - HoverFeedbackController::EvaluateCurve(1.0f - animationTime);
    smoothScale = engine::Mathf::SmoothDamp(smoothScale, target, scaleVelocity, SMOOTH_TIME,
                                            std::numeric_limits<float>::infinity(), dt);
    // Computed from the resting multiplier, so growth does not compound from frame to frame: 2
    // with strength 0.1 and smoothScale 1 gives 2.2.
    if (canUpdate) scaler->scaleMultiplier = startZScale * (1.0f + scaleStrength * smoothScale);
}

// --- the room's controller ------------------------------------------------------------------

float HoverFeedbackController::EvaluateCurve(float t) {
    if (current_ == nullptr || current_->animationCurves.empty()) return t;
    return current_->animationCurves.front().Evaluate(t);
}

void HoverFeedbackController::Awake() {
    current_ = this;
    if (animationCurves.empty()) animationCurves = AnimationCurvesPrefab::LoadCurves(CURVES_ASSET);
}

void HoverFeedbackController::OnDestroy() {
    // A newer controller may already have taken over, and its registration must outlast this one.
    if (current_ == this) current_ = nullptr;
}

void HoverFeedbackController::StopActiveHover() {
    if (HoverFeedback* active = activeHoverFeedback.Get()) active->hovering = false;
    activeHoverFeedback = nullptr;
}

void HoverFeedbackController::Update() {
    InputManager* router = InputManager::Instance();
    if (router != nullptr && router->IsDraggingAnimal()) {
        if (LookForFeedback() == nullptr) StopActiveHover();
        return;
    }
    // With no creature dragged, only a hover held by a touch survives, so letting a creature go
    // ends its hover here.
    if (HoverFeedback* active = activeHoverFeedback.Get(); active && !active->hoveringTouch) StopActiveHover();
}

HoverFeedback* HoverFeedbackController::RegisteredFeedbackOf(const engine::GameObject& object) const {
    for (const auto& registered : hoverFeedbackComponents) {
        HoverFeedback* feedback = registered.Get();
        if (feedback == nullptr) continue;
        engine::GameObject* own = feedback->GObj();
        if (own == nullptr || !own->ActiveSelf()) continue;
        if (feedback->GObjInstaceId() == object.Id()) return feedback;
    }
    return nullptr;
}

HoverFeedback* HoverFeedbackController::LookForFeedback() {
    std::vector<IDragableAgent*> agents;
    InputManager::TryGetDraggingAgents(agents);
    // Only the first agent with hover feedback is considered, even when several are dragged at
    // once.
    auto eligible = std::find_if(agents.begin(), agents.end(),
                                 [](IDragableAgent* agent) { return agent != nullptr && agent->HasHoverFeedback(); });
    if (eligible == agents.end() || (*eligible)->AgentTransform() == nullptr) return nullptr;
    const engine::Vector3 at = (*eligible)->AgentTransform()->Position();
    const int count = engine::Physics2D::OverlapBoxNonAlloc({at.x, at.y}, {overlapBoxSize.x, overlapBoxSize.y}, 0.0f,
                                                            raycastResults_);
    HoverFeedback* found = nullptr;
    for (int i = 0; i < count; ++i) {
        engine::Collider2D* collider = raycastResults_[static_cast<std::size_t>(i)];
        found = collider ? RegisteredFeedbackOf(collider->GetGameObject()) : nullptr;
        if (found == nullptr || !found->CanHover()) continue;
        if (HoverFeedback* previous = activeHoverFeedback.Get(); previous && previous != found) previous->hovering = false;
        activeHoverFeedback = found;
        found->SetHovering(true);
        return found;
    }
    // A last match that may not hover keeps the active hover for this frame.
    return found;
}
