#include "game/world/rooms/ScaleByZ.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

ScaleByZ& ScaleByZ::ForHover(engine::GameObject& object, HoverFeedback& feedback) {
    ScaleByZ* scaler = object.GetComponent<ScaleByZ>();
    if (scaler == nullptr) {
        const engine::Vector3 resting = object.GetTransform().LocalScale();
        scaler = object.AddComponent<ScaleByZ>();
        scaler->ignoreScaleByZ = true;
        scaler->scaleMultiplier = resting.x;
        scaler->Scale();
    }
    feedback.SetScaler(scaler);
    return *scaler;
}

void ScaleByZ::Awake() {
    scaleTransform = &GetTransform();
    scaledTransform_ = GetTransform().LocalScale();
    Scale();
}

void ScaleByZ::Start() {
    if (!incrementOffset) return;
    auto position = GetTransform().LocalPosition();
    position.z += static_cast<float>(offs) * 0.0001f;
    GetTransform().SetLocalPosition(position);
    ++offs;
}

void ScaleByZ::Update() { Scale(); }

void ScaleByZ::Scale() {
    const float f = ignoreScaleByZ ? scaleMultiplier : scaleMultiplier * ScaleAtZ(GetTransform().Position().z);
    scaledTransform_ = {f, f, 1.0f};
    (scaleTransform != nullptr ? *scaleTransform : GetTransform()).SetLocalScale(scaledTransform_);
}
