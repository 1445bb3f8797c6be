/*
 * Writes an object's local scale every frame, in one of two modes. The plain mode sets the scale
 * outright from depth and multiplier, while the swell-only mode, chosen by ForHover, multiplies
 * the object's own scale and otherwise leaves it alone. Start separately applies the small depth
 * offset taken from the shared counter.
 */
#include "game/world/rooms/ScaleByZ.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

ScaleByZ& ScaleByZ::ForHover(engine::GameObject& object, HoverFeedback& feedback) {
    ScaleByZ* scaler = object.GetComponent<ScaleByZ>();
    if (scaler == nullptr) {
        // The size is saved before the component is added, because Awake can overwrite it with a
        // depth scale while swellOnly_ is still false.
        const engine::Vector3 resting = object.GetTransform().LocalScale();
        scaler = object.AddComponent<ScaleByZ>();
        scaler->swellOnly_ = true;
        scaler->ignoreScaleByZ = true;
        scaler->scaleMultiplier = 1.0f;
        object.GetTransform().SetLocalScale(resting);
    }
    feedback.SetScaler(scaler);
    return *scaler;
}

void ScaleByZ::Awake() {
    scaleTransform = &GetTransform();
    scaledTransform_ = GetTransform().LocalScale();
    if (!swellOnly_) Scale();
}

void ScaleByZ::Start() {
    if (!incrementOffset) return;
    auto position = GetTransform().LocalPosition();
    // With the counter at 3, the piece moves back by 0.0003 and the next one gets 0.0004.
    position.z += static_cast<float>(offs) * 0.0001f;
    GetTransform().SetLocalPosition(position);
    ++offs;
}

void ScaleByZ::Update() {
    if (swellOnly_) {
        SwellOnly();
    } else {
        Scale();
    }
}

void ScaleByZ::SwellOnly() {
    constexpr float AT_REST = 1e-4f;
    engine::Transform& target = scaleTransform != nullptr ? *scaleTransform : GetTransform();
    const bool away = std::fabs(scaleMultiplier - restingMultiplier_) > AT_REST;
    // The base size is captured once per swell; reading it again on later frames would multiply an
    // already swollen scale. A resting 0.8 at multiplier 1.1 gives 0.88.
    if (away && !swelling_) {
        swelling_ = true;
        restingScale_ = target.LocalScale();
    }
    if (!swelling_) return;
    const float f = scaleMultiplier / restingMultiplier_;
    scaledTransform_ = {restingScale_.x * f, restingScale_.y * f, restingScale_.z};
    target.SetLocalScale(scaledTransform_);
    // The frame that finds the multiplier back at rest still writes the scale once, which returns
    // the object to its size.
    if (!away) swelling_ = false;  // back at its size: the object's own scale again
}

void ScaleByZ::Scale() {
    const float f = ignoreScaleByZ ? scaleMultiplier : scaleMultiplier * ScaleAtZ(GetTransform().Position().z);
    scaledTransform_ = {f, f, 1.0f};
    (scaleTransform != nullptr ? *scaleTransform : GetTransform()).SetLocalScale(scaledTransform_);
}
