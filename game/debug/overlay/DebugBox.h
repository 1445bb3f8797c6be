// DebugBox: wire boxes for checking box casts by eye: axis-aligned bounds with coloured
// edges, oriented boxes and the swept volume of a cast, drawn as world lines through the
// main camera (engine DebugDraw). Nothing in the game calls it; it is a developer's aid.
//
//   DebugBox::DrawBoxCastBox(origin, halfExtents, rotation, direction, 4.0f, Color::Green());
//   DebugBox::DrawBounds(renderer->Bounds(), 2.0f);
#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class DebugBox {
public:
    static inline float DRAW_DURATION = 1.0f;

    struct Box {
        engine::Vector3 LocalFrontTopLeft, LocalFrontTopRight, LocalFrontBottomLeft, LocalFrontBottomRight;
        engine::Vector3 Origin;

        Box() = default;
        Box(const engine::Vector3& origin, const engine::Vector3& halfExtents);
        Box(const engine::Vector3& origin, const engine::Vector3& halfExtents, const engine::Quaternion& orientation);
        void Rotate(const engine::Quaternion& orientation);

        engine::Vector3 LocalBackTopLeft() const { return -LocalFrontBottomRight; }
        engine::Vector3 LocalBackTopRight() const { return -LocalFrontBottomLeft; }
        engine::Vector3 LocalBackBottomLeft() const { return -LocalFrontTopRight; }
        engine::Vector3 LocalBackBottomRight() const { return -LocalFrontTopLeft; }
        engine::Vector3 FrontTopLeft() const { return Origin + LocalFrontTopLeft; }
        engine::Vector3 FrontTopRight() const { return Origin + LocalFrontTopRight; }
        engine::Vector3 FrontBottomLeft() const { return Origin + LocalFrontBottomLeft; }
        engine::Vector3 FrontBottomRight() const { return Origin + LocalFrontBottomRight; }
        engine::Vector3 BackTopLeft() const { return Origin + LocalBackTopLeft(); }
        engine::Vector3 BackTopRight() const { return Origin + LocalBackTopRight(); }
        engine::Vector3 BackBottomLeft() const { return Origin + LocalBackBottomLeft(); }
        engine::Vector3 BackBottomRight() const { return Origin + LocalBackBottomRight(); }
    };

    static void DrawBounds(const engine::Bounds& bounds, float duration);
    static void DrawBox(const engine::Vector3& origin, const engine::Vector3& halfExtents,
                        const engine::Quaternion& orientation, const engine::Color& color);
    static void DrawBox(const Box& box, const engine::Color& color);
    static void DrawBoxCastOnHit(const engine::Vector3& origin, const engine::Vector3& halfExtents,
                                 const engine::Quaternion& orientation, const engine::Vector3& direction,
                                 float hitDistance, const engine::Color& color);
    static void DrawBoxCastBox(const engine::Vector3& origin, const engine::Vector3& halfExtents,
                               const engine::Quaternion& orientation, const engine::Vector3& direction,
                               float distance, const engine::Color& color);
    // origin + the unit direction x distance; a direction of length 0.00001 or less is zero.
    static engine::Vector3 CastCenterOnCollision(const engine::Vector3& origin, const engine::Vector3& direction,
                                                 float hitDistance);
    static engine::Vector3 RotatePointAroundPivot(const engine::Vector3& point, const engine::Vector3& pivot,
                                                  const engine::Quaternion& rotation);
};
