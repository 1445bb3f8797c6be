// GradientBackground: the sky behind a room: a quad sized to the room camera (its height a
// multiple of the camera's, its top on the camera's top edge) drawn with a two-colour
// vertical gradient. The room's light switch changes its colours; it follows the screen's
// aspect ratio while enabled.
//
//   sky->gameCamera = camera; sky->YSize = 1.2f;
//   sky->UpdateSize(16.0f / 9.0f);                 // 17.78 x 12 for a camera of size 5
//   sky->UpdateGradient(nightTop, nightBottom);
//
// The placeholder renderer has no gradient shader: the sprite shows the top colour, and the
// colours and middle the shader would get are kept (TopColor, BottomColor, MiddleValue).
#pragma once

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "game/framework/singletons/Singleton.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

class GradientBackground : public Singleton<GradientBackground> {
public:
    engine::Gradient activeGradient;
    engine::Camera* gameCamera = nullptr;
    engine::SpriteRenderer* skyRenderer = nullptr;  // its own sprite when none is given
    float YSize = 1.0f;
    float Middle = 0.5f;
    float camHeight = 0.0f;
    float camWidth = 0.0f;

    engine::Color Top() const { return top_; }
    engine::Color Bottom() const { return bottom_; }
    float MiddleValue() const { return middle_; }

    // Sizes and places the quad for the aspect ratio (width over height); nothing without a camera.
    void UpdateSize(float aspect);
    void UpdateGradient(const engine::Color& top, const engine::Color& bottom);

    void OnEnable() override;
    void OnDisable() override;

protected:
    void ValidAwake() override;

private:
    engine::SpriteRenderer* Renderer() const;
    engine::Color top_ = engine::Color::White();
    engine::Color bottom_ = engine::Color::White();
    float middle_ = 0.5f;
    engine::SubscriptionId aspectSubscription_ = 0;
};
