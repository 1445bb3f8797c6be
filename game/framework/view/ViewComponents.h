// Small view components that scenes attach to objects: a two-state zoom for an
// orthographic camera, a press-and-hold scroll arrow, an object that mirrors another's
// movement, an alpha threshold for taps on a UI image, a lasting notifier of UI layout
// size changes, a sprite pixel-density asset and a developer outline of 2D colliders.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventHandlers.h"
#include "game/framework/singletons/PrivateSingleton.h"

namespace engine {
class Camera;
class Collider2D;
namespace ui {
class ScrollRect;
}
}  // namespace engine

class OrthographicCameraController : public engine::Behaviour {
public:
    engine::Camera* mainCamera = nullptr;
    float zoomedOutSize = 3.0f;
    float zoomedInSize = 0.18f;
    float zoomedInY = -1.0f;
    float zoomedOutY = 0.0f;

    // Tweens the size and the object's height to the zoomed-in or zoomed-out pair.
    void CameraZoom(bool zoomedIn, float time);
    void Start() override;
};

class ArrowScroll : public engine::Behaviour,
                    public engine::ui::IPointerDownHandler,
                    public engine::ui::IPointerUpHandler {
public:
    engine::ui::ScrollRect* scrollRect = nullptr;
    engine::Vector2 scrollSpeed;  // normalised position per second
    float scaleSpeed = 1.0f;
    float minScale = 0.75f;
    float maxScale = 1.0f;
    bool scroll = false;

    void OnPointerDown(engine::ui::PointerEventData&) override { scroll = true; }
    void OnPointerUp(engine::ui::PointerEventData&) override { scroll = false; }
    void Awake() override;
    void Update() override;

private:
    engine::Transform* arrowTransform = nullptr;
};

class MirrorTargetMovement : public engine::Behaviour {
public:
    float weight = 1.0f;  // -1..1: negative mirrors the other way
    engine::Transform* target = nullptr;
    engine::Vector3 m_lastTargetPosition;

    // Takes the target's position as the point of reference (what changing the settings
    // does while editing).
    void OnValidate();
    void LateUpdate() override;
};

class AlphaHitMinThreshold : public engine::Behaviour {
public:
    float alphaHitThreshold = 0.0f;
    void Awake() override;
};

class DimensionsChangeListener : public PrivateSingleton<DimensionsChangeListener> {
public:
    static engine::Event<>& OnDimensionsChanged();
    static inline bool isInitialized = false;

    void LateUpdate() override;

protected:
    void ValidAwake() override;

private:
    engine::Vector2 lastSize_;
    bool measured_ = false;
};

// How many sprite pixels make one world unit, kept with a sprite's data; nothing reads it.
struct CustomSpritePPU {
    float pixelPerUnitMultiplier = 1.0f;
};

class VisibleCollider2D : public engine::Behaviour {
public:
    engine::Color gizmoColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    float lineThickness = 0.02f;
    engine::Collider2D* collider2d = nullptr;

    void Awake() override;
    // Outlines the collider while the engine's debug drawing is switched on.
    void LateUpdate() override;
};
