/*
 * Fits the sky quad to an orthographic camera and keeps its two colours. The size is set on awake
 * and again on each aspect change while enabled, and each resize passes the current colours
 * through UpdateGradient once more.
 */
#include "game/framework/backgrounds/GradientBackground.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/camera/AspectRatioListener.h"

engine::SpriteRenderer* GradientBackground::Renderer() const {
    return skyRenderer != nullptr ? skyRenderer : GetGameObject().GetComponent<engine::SpriteRenderer>();
}

void GradientBackground::ValidAwake() {
    if (gameCamera != nullptr) UpdateSize(gameCamera->Aspect());
}

void GradientBackground::OnEnable() {
    aspectSubscription_ = AspectRatio::AspectRatioListener::OnAspectRatioChanged().Subscribe(this, [this](float aspect) {
        UpdateSize(aspect);
    });
}

// The handler captures this object directly, so it must be removed here; subscribing with this as
// owner lets one call do it.
void GradientBackground::OnDisable() { AspectRatio::AspectRatioListener::OnAspectRatioChanged().UnsubscribeAll(this); }

void GradientBackground::UpdateSize(float aspect) {
    if (gameCamera == nullptr) return;
    const float size = gameCamera->OrthographicSize();
    camHeight = 2.0f * size * YSize;
    camWidth = 2.0f * size * aspect;
    engine::Transform& t = GetTransform();
    t.SetLocalScale({camWidth, camHeight, 1.0f});
    const engine::Vector3 at = t.Position();
    // For size 5, YSize 1.2 and a camera at y 0, the height is 12 and the centre 5 - 6 = -1, which
    // puts the top edge at 5.
    t.SetPosition({at.x, size - camHeight / 2.0f + gameCamera->GetTransform().Position().y, at.z});
    UpdateGradient(activeGradient.Evaluate(0.0f), activeGradient.Evaluate(1.0f));
    middle_ = Middle;
}

void GradientBackground::UpdateGradient(const engine::Color& top, const engine::Color& bottom) {
    top_ = top;
    bottom_ = bottom;
    // Two colour keys, top at 0 and bottom at 1 (the engine's gradient keeps one opaque alpha key).
    activeGradient.SetKeys({{top, 0.0f}, {bottom, 1.0f}}, {{1.0f, 0.0f}});
    if (engine::SpriteRenderer* sprite = Renderer()) {
        // The whole look is read and written back so that only its colour changes.
        engine::PlaceholderLook look = sprite->Look();
        look.color = top;
        sprite->SetLook(look);
    }
}
