#include "game/world/creatures/Shadow.h"

#include <algorithm>
#include <bit>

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
    engine::Transform& self = GetTransform();
    // The pose follows from the target's place and the parent's alone: while neither moved
    // (the shadow's own version also counts its parents' moves) it is already in place.
    Placed now{target.Get(), target->Version(), self.Version(), std::bit_cast<std::uint32_t>(offset)};
    if (now == placed_) return;
    const engine::Vector3 p = target->Position();
    const float floor = RoomBase::GetYFromZ(p.z) + offset;
    self.SetPosition({p.x, floor, p.z + 0.01f});
    self.SetRotation(engine::Quaternion::Identity());
    self.SetLocalScale(startScale_ * ScaleAt(p.y - floor));
    now.selfVersion = self.Version();
    now.targetVersion = target->Version();  // in case the target moves with the shadow
    placed_ = now;
}

void Shadow::Enable(bool show) { GetGameObject().SetActive(show); }
