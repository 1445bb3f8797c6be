#include "game/world/creatures/Shadow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/world/rooms/RoomBase.h"

void Shadow::Awake() { startScale_ = GetTransform().LocalScale(); }

float Shadow::ScaleAt(float height) {
    const float r = height / FADE_HEIGHT;
    return r < 0.0f ? 1.0f : 1.0f - std::min(r, 1.0f);
}

void Shadow::LateUpdate() {
    if (!target) return;
    const engine::Vector3 p = target->Position();
    const float floor = RoomBase::GetYFromZ(p.z) + offset;
    engine::Transform& self = GetTransform();
    self.SetPosition({p.x, floor, p.z + 0.01f});
    self.SetRotation(engine::Quaternion::Identity());
    self.SetLocalScale(startScale_ * ScaleAt(p.y - floor));
}

void Shadow::Enable(bool show) { GetGameObject().SetActive(show); }
