#include "game/world/rooms/ScaleByZ.h"

#include "engine/core/Transform.h"

void ScaleByZ::Awake() {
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
    GetTransform().SetLocalScale(scaledTransform_);
}
