// SpriteRendererExtension: stretches a sprite across a camera's width, or puts its
// original scale back once the sprite (at that scale) is wide enough again.
#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

namespace SpriteRendererExtension {

void TryFillCameraWidth(engine::SpriteRenderer& renderer, const engine::Camera& camera,
                        const engine::Vector3& originalScale, const engine::Bounds& originalBounds,
                        bool preserveInitialHeight);
// Width in screen pixels of a world box.
float GetWidth(const engine::Bounds& bounds, const engine::Camera& camera);

}  // namespace SpriteRendererExtension
