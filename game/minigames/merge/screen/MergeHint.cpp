/*
 * Places, tints and turns an arrow sprite from the vector between two creatures. ShowMergeHint
 * stores both and hangs the arrow on the dragged one; LateUpdate then recomputes the look from
 * their positions. HideMergeHint clears the references, and LateUpdate does nothing while either
 * is null.
 */
#include "game/minigames/merge/screen/MergeHint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/render/SpriteRenderer.h"

void MergeHint::ShowMergeHint(engine::Transform& draggedAnimal, engine::Transform& target) {
    GetGameObject().SetActive(true);
    dragged_ = &draggedAnimal;
    target_ = &target;
    GetTransform().SetParent(&draggedAnimal, false);
}

void MergeHint::HideMergeHint() {
    dragged_ = nullptr;
    target_ = nullptr;
    GetGameObject().SetActive(false);
}

void MergeHint::LateUpdate() {
    engine::Transform* dragged = dragged_.Get();
    engine::Transform* target = target_.Get();
    engine::SpriteRenderer* sprite = hintRenderer.Get();
    if (dragged == nullptr || target == nullptr || sprite == nullptr) return;
    const engine::Vector3 d = target->Position() - dragged->Position();
    const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
    engine::Color color = hintColor;
    // The distance stays squared, so no root is needed: an offset of (3, 4, 0) gives 25 / 30, an
    // alpha of about 0.83.
    color.a = std::min(squared / FULL_ALPHA_DISTANCE, 1.0f);
    sprite->SetColor(color);
    if (squared < MIN_DISTANCE) {
        sprite->SetEnabled(false);
        return;
    }
    sprite->SetEnabled(true);
    GetTransform().SetLocalPosition({d.x * ARROW_REACH, d.y * ARROW_REACH, ARROW_DEPTH});
    const float angle = std::atan2(d.y, d.x) * 180.0f / 3.14159265f;
    const engine::Quaternion towards = engine::Quaternion::Euler({0.0f, 0.0f, angle});
    // Clamped so that a frame longer than 0.05 s lands on the angle instead of overshooting.
    const float t = std::clamp(engine::Time::DeltaTime() * ARROW_ROTATION_SPEED, 0.0f, 1.0f);
    GetTransform().SetRotation(engine::Quaternion::Slerp(GetTransform().Rotation(), towards, t));
}
