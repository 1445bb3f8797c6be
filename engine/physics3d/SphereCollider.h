// SphereCollider: a sphere around the collider's centre; under a non-uniform scale the
// radius grows with the largest axis.
//
//   go->AddComponent<SphereCollider>()->SetRadius(0.25f);
#pragma once

#include "engine/physics3d/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    friend class GameObject;
    SphereCollider() = default;
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool onDynamicBody) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
