/*
 * Corrects a hat's local scale, the mirroring in every LateUpdate, after the frame's Update calls
 * have had their turn, and the picture size once at Start.
 */
#include "game/framework/view/HatFixes.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

void HatFlipFix::LateUpdate() {
    engine::Transform& t = GetTransform();
    const engine::Vector3 scale = t.LocalScale();
    if (scale.x == -1.0f) t.SetLocalScale({1.0f, scale.y, scale.z});
}

engine::Vector3 HatScaleFix::ScaleFor(int textureWidth, int textureHeight) {
    // A texture of 700 by 350 pixels gives the scale (2, 1, 0).
    return {static_cast<float>(textureWidth) / PIXELS_PER_UNIT, static_cast<float>(textureHeight) / PIXELS_PER_UNIT, 0.0f};
}

void HatScaleFix::Start() {
    if (mRend == nullptr || !mRend->GetTexture()) return;
    const engine::Texture& texture = *mRend->GetTexture();
    GetTransform().SetLocalScale(ScaleFor(texture.Width(), texture.Height()));
}
