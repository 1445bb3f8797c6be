/*
 * Widens a sprite whose picture is narrower on screen than the camera's view, and undoes that when
 * the original scale is enough. The choice is made in screen pixels, through GetWidth, while the
 * new scale is worked out in world units. The caller keeps the original scale and bounds and
 * passes them in on each call; nothing is stored here.
 */
#include "game/framework/view/SpriteRendererExtension.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/backgrounds/SpritePictures.h"

namespace SpriteRendererExtension {

// Projects two opposite corners of the box and subtracts their screen x, so the answer depends on
// the camera's present view.
float GetWidth(const engine::Bounds& bounds, const engine::Camera& camera) {
    const engine::Vector3 right = camera.WorldToScreenPoint(bounds.center + bounds.extents);
    const engine::Vector3 left = camera.WorldToScreenPoint(bounds.center - bounds.extents);
    return right.x - left.x;
}

void TryFillCameraWidth(engine::SpriteRenderer& renderer, const engine::Camera& camera,
                        const engine::Vector3& originalScale, const engine::Bounds& originalBounds,
                        bool preserveInitialHeight) {
    if (!SpritePictures::Shows(renderer)) return;
    engine::Transform& transform = renderer.GetTransform();
    const float width = GetWidth(renderer.GetBounds(), camera);
    const float screenWidth = static_cast<float>(camera.PixelWidth());
    const float screenHeight = static_cast<float>(camera.PixelHeight());
    if (width < screenWidth) {
        float worldWidth = 0.0f;
        if (camera.Orthographic()) {
            // An orthographic view is twice its size high. At 1080 x 1920 and size 5 that is 1080
            // * 10 / 1920 = 5.625 units across.
            worldWidth = screenWidth * (2.0f * camera.OrthographicSize() / screenHeight);
        } else {
            // In perspective the visible width grows with depth, so it is taken at the sprite's
            // own z distance from the camera.
            const float distance = transform.Position().z - camera.GetTransform().Position().z;
            worldWidth = camera.Aspect() * distance * 2.0f * std::tan(camera.FieldOfView() * engine::Mathf::Deg2Rad / 2.0f);
        }
        // The look's own half width (before the transform's scale).
        const float ownExtent = renderer.Size().x * 0.5f;
        // A sprite without width would make the division below divide by zero.
        if (ownExtent <= 0.0f) return;
        const engine::Vector3 current = transform.LocalScale();
        // The scale is set outright, not multiplied into the current one, so repeated calls don't
        // build up. For 5.625 units and an own half width of 1.25 it is 2.25.
        const float scaleX = worldWidth / (2.0f * ownExtent);
        transform.SetLocalScale({scaleX, preserveInitialHeight ? current.y : scaleX, current.z});
        return;
    }
    // Tests the original bounds rather than the present ones: a stretched sprite already fills the
    // screen, and restoring it on that ground would make it too narrow again and flip on alternate
    // calls.
    if ((transform.LocalScale() - originalScale).SqrMagnitude() >= 1e-10f && GetWidth(originalBounds, camera) >= screenWidth) {
        transform.SetLocalScale(originalScale);
    }
}

}  // namespace SpriteRendererExtension
