// CapsuleCollider: a capsule `height` long end to end, of `radius`, along an axis of the
// collider's own space (0 x, 1 y, 2 z). One no longer than its diameter is a sphere.
//
//   auto* capsule = go->AddComponent<CapsuleCollider>();
//   capsule->SetRadius(0.3f);
//   capsule->SetHeight(1.8f);
#pragma once

#include "engine/physics3d/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    int Direction() const { return direction_; }
    void SetDirection(int axis);

protected:
    friend class GameObject;
    CapsuleCollider() = default;
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool onDynamicBody) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
