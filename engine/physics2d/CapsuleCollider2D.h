// CapsuleCollider2D: a rectangle `size` wide and tall whose ends along `direction` are
// rounded; one no longer than it is wide is a circle.
//
//   auto* capsule = go->AddComponent<CapsuleCollider2D>();
//   capsule->SetSize({0.5f, 1.5f});
//   capsule->SetDirection(CapsuleDirection2D::Vertical);
#pragma once

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Shape2DBuilder.h"

namespace engine {

class CapsuleCollider2D : public Collider2D {
public:
    const Vector2& Size() const { return size_; }
    void SetSize(const Vector2& size);
    CapsuleDirection2D Direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D direction);

protected:
    friend class GameObject;
    CapsuleCollider2D() = default;
    void BuildShapes(Shape2DBuilder& builder) const override;

private:
    Vector2 size_{0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
