// BoxCollider: a box of `size` around the collider's centre.
//
//   go->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
#pragma once

#include "engine/physics3d/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    const Vector3& Size() const { return size_; }
    // Every side must be positive; a refused size is logged and the shape left out.
    void SetSize(const Vector3& size);

protected:
    friend class GameObject;
    BoxCollider() = default;
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool onDynamicBody) const override;

private:
    Vector3 size_{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
