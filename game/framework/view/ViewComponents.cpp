/*
 * Holds the behaviour of several independent view components; they share no state with one
 * another. Most work frame by frame from a little remembered state: the arrow's held flag, the
 * mirrored target's last position, the listener's last measured size. The zoom instead hands its
 * work to tweens, and the collider outline is redrawn from scratch each frame. Missing references
 * are generally met by doing nothing.
 */
#include "game/framework/view/ViewComponents.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/text/Invariant.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace {

std::string Text(const engine::Vector3& v) {
    using engine::text::ToString;
    return "(" + ToString(v.x) + ", " + ToString(v.y) + ", " + ToString(v.z) + ")";
}

}  // namespace

// Starts in the zoomed-out size without a tween. The object's height is not set here, so it stays
// as the scene has it until the first CameraZoom.
void OrthographicCameraController::Start() {
    if (!mainCamera) return;
    mainCamera->SetOrthographic(true);
    mainCamera->SetOrthographicSize(zoomedOutSize);
}

// Two tweens with the same time and ease keep size and height in step. The size belongs to
// mainCamera, the height to this component's own object.
void OrthographicCameraController::CameraZoom(bool zoomedIn, float time) {
    if (!mainCamera) return;
    engine::Tweens::Property(
        *mainCamera, [](engine::Camera& c) { return c.OrthographicSize(); },
        [](engine::Camera& c, float size) { c.SetOrthographicSize(size); }, zoomedIn ? zoomedInSize : zoomedOutSize,
        time)
        .SetEase(engine::Ease::OutSine);
    engine::Tweens::MoveY(GetTransform(), zoomedIn ? zoomedInY : zoomedOutY, time).SetEase(engine::Ease::OutSine);
}

void ArrowScroll::Awake() { arrowTransform = &GetTransform(); }

void ArrowScroll::Update() {
    const float dt = engine::Time::DeltaTime();
    if (scroll && scrollRect) {
        engine::Vector2 position = scrollRect->NormalizedPosition() + scrollSpeed * dt;
        // Held within 0 to 1, so holding the arrow at the end of the content doesn't scroll past
        // it.
        position.x = std::clamp(position.x, 0.0f, 1.0f);
        position.y = std::clamp(position.y, 0.0f, 1.0f);
        scrollRect->SetNormalizedPosition(position);
    }
    if (!arrowTransform) return;
    // The arrow shrinks while held and grows back once released. At speed 1 it takes 0.25 s from 1
    // to 0.75. Only x is read, and the result is applied to all three axes.
    float scale = arrowTransform->LocalScale().x + (scroll ? -scaleSpeed : scaleSpeed) * dt;
    scale = std::clamp(scale, minScale, maxScale);
    arrowTransform->SetLocalScale(engine::Vector3::One() * scale);
}

// Sets the reference without moving this object. If it is stale, the next LateUpdate applies the
// whole difference as one jump.
void MirrorTargetMovement::OnValidate() {
    if (target) m_lastTargetPosition = target->Position();
}

void MirrorTargetMovement::LateUpdate() {
    if (!target) return;
    const engine::Vector3 now = target->Position();
    const engine::Vector3 delta = now - m_lastTargetPosition;
    if (delta.Magnitude() == 0.0f) return;
    // Moves by the target's step, not to its position, so the offset between the two objects is
    // free. With weight -0.5, a target step of 2 to the right moves this object 1 to the left.
    GetTransform().SetPosition(GetTransform().Position() + delta * weight);
    m_lastTargetPosition = now;
    engine::Log::Info("target " + Text(now) + " delta " + Text(delta));
}

void AlphaHitMinThreshold::Awake() {
    // The threshold is handed over once, so changing the field after Awake doesn't reach the
    // image.
    if (auto* image = GetGameObject().GetComponent<engine::ui::Image>()) {
        image->SetAlphaHitTestMinimumThreshold(alphaHitThreshold);
    }
}

// The event is made on first use and doesn't depend on a listener, so code may subscribe before
// one exists.
engine::Event<>& DimensionsChangeListener::OnDimensionsChanged() {
    static auto* event = new engine::Event<>();  // lives to the end of the process
    return *event;
}

void DimensionsChangeListener::ValidAwake() {
    isInitialized = true;
    // Leaves its parent first, so that it isn't tied to an object that goes with the scene.
    GetTransform().SetParent(nullptr);
    engine::Object::DontDestroyOnLoad(&GetGameObject());
}

void DimensionsChangeListener::LateUpdate() {
    if (Instance() != this) return;  // a duplicate, gone at the end of its first frame
    auto* rect = GetGameObject().GetComponent<engine::ui::RectTransform>();
    if (!rect) return;
    const engine::Vector2 size = rect->Size();
    // The size is compared exactly, so any difference counts as a change.
    if (measured_ && size == lastSize_) return;
    const bool changed = measured_;  // the first measure, once laid out, is no change
    measured_ = true;
    // Stored before the event is raised, so handlers run with the new size already recorded and
    // the same change isn't announced again next frame.
    lastSize_ = size;
    if (changed) OnDimensionsChanged()();
}

void VisibleCollider2D::Awake() {
    // A collider assigned beforehand wins over the object's own.
    if (!collider2d) collider2d = GetGameObject().GetComponent<engine::Collider2D>();
}

void VisibleCollider2D::LateUpdate() {
    if (!engine::DebugDraw::Enabled() || !collider2d) return;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const engine::Transform& transform = GetTransform();
    // Takes a point in the object's local space through its transform and the main camera to
    // screen pixels, so the outline follows movement, rotation and scale.
    auto toScreen = [&](engine::Vector2 local) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(transform.TransformPoint({local.x, local.y, 0.0f}));
        return engine::Vector2{screen.x, screen.y};
    };
    auto outline = [&](const std::vector<engine::Vector2>& points) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            // The modulo joins the last point back to the first and closes the shape; an empty
            // list draws nothing.
            engine::DebugDraw::Line(toScreen(points[i]), toScreen(points[(i + 1) % points.size()]), gizmoColor, 2.0f);
        }
    };
    if (const auto* box = dynamic_cast<const engine::BoxCollider2D*>(collider2d)) {
        const engine::Vector2 half = box->Size() * 0.5f;
        // The corners run round the box in order; any other order would draw its diagonals.
        outline({{-half.x, -half.y}, {-half.x, half.y}, {half.x, half.y}, {half.x, -half.y}});
    } else if (const auto* circle = dynamic_cast<const engine::CircleCollider2D*>(collider2d)) {
        std::vector<engine::Vector2> ring;
        // The circle is drawn as 24 straight sides, one point every 15 degrees.
        for (int i = 0; i < 24; ++i) {
            const float angle = static_cast<float>(i) / 24.0f * 6.2831853f;
            ring.push_back({circle->Radius() * std::cos(angle), circle->Radius() * std::sin(angle)});
        }
        outline(ring);
    } else if (const auto* polygon = dynamic_cast<const engine::PolygonCollider2D*>(collider2d)) {
        // Each path is closed on its own, so separate parts or holes aren't joined by stray lines.
        for (int path = 0; path < polygon->PathCount(); ++path) outline(polygon->GetPath(path));
    }
}
