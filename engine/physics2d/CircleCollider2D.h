// CircleCollider2D: a circle centred on the collider's offset. Under a non-uniform scale
// the radius grows with the larger axis.
//
//   go->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
#pragma once

#include "engine/physics2d/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    friend class GameObject;
    CircleCollider2D() = default;
    void BuildShapes(Shape2DBuilder& builder) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
