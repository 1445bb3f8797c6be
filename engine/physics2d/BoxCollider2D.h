// BoxCollider2D: a rectangle centred on the collider's offset.
//
//   auto* box = go->AddComponent<BoxCollider2D>();
//   box->SetSize({2.0f, 0.5f});
#pragma once

#include "engine/physics2d/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    const Vector2& Size() const { return size_; }
    // Both sides must be positive; a refused size is logged and the shape left out.
    void SetSize(const Vector2& size);

protected:
    friend class GameObject;
    BoxCollider2D() = default;
    void BuildShapes(Shape2DBuilder& builder) const override;

private:
    Vector2 size_{1.0f, 1.0f};
};

}  // namespace engine
