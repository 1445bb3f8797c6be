// InteractiveObject: the base of objects that take the pointer through the UI event
// system's callbacks, in a canvas or in the world (with 2D colliders and a physics ray
// caster). A press, a release and a click reach OnTouchBegin, OnTouchEnd and OnClick with
// the pointer's screen position and the world position of its ray-cast hit, unless the
// object is driven by another caller (detectType WrenTouch), which calls them itself.
// DisableInput() stops every interactive object at once.
//
//   class Knob : public InteractiveObject {
//       void OnClick(const Vector3& world) override { Turn(); }
//       void OnTouchBegin(const Vector3& screen, const Vector3& world) override {}
//       void OnTouchEnd(const Vector3& world) override {}
//   };
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Camera;
class Collider2D;
class GameObject;
namespace ui {
class Canvas;
class RectTransform;
}  // namespace ui
}  // namespace engine

enum class InteractionDetectType : int {
    PointerEvent = 0,  // the UI event system's pointer callbacks drive it
    WrenTouch = 1,     // another driver calls its operations
};

class InteractiveObject : public engine::Behaviour,
                          public engine::ui::IPointerClickHandler,
                          public engine::ui::IPointerDownHandler,
                          public engine::ui::IPointerUpHandler {
public:
    InteractionDetectType detectType = InteractionDetectType::PointerEvent;
    // Shared by every interactive object.
    static inline bool canTouch = true;
    static void EnableInput() { canTouch = true; }
    static void DisableInput() { canTouch = false; }

    void OnPointerClick(engine::ui::PointerEventData& e) override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;

    virtual void OnClick(const engine::Vector3& worldPosition) = 0;
    virtual void OnTouchBegin(const engine::Vector3& screenPosition, const engine::Vector3& worldPosition) = 0;
    virtual void OnTouchEnd(const engine::Vector3& worldPosition) = 0;

    void Awake() override;
    void Start() override;

    // The object whose scale is animated: the own object until one is set.
    engine::GameObject* ScaleTarget();
    void SetScaleTarget(engine::GameObject* target);

    // Some collider of the object's own covers the point's x and y.
    bool ContainsPoint(const engine::Vector3& worldPosition) const;
    // The bounds of the widest collider (largest half-width, the first of equals), worked
    // out once; none without colliders.
    std::optional<engine::Bounds> GetBiggestCollBounds();

    engine::Camera* CurrentCamera();
    engine::ui::Canvas* CanvasComponent();
    engine::ui::RectTransform* RectTransform();
    bool IsCanvasObject() const { return isCanvasObject_; }

protected:
    engine::Ref<engine::GameObject> scaleTarget;
    engine::Tween scaleTween;  // the running scale animation, if any
    engine::Vector3 initScale{1.0f, 1.0f, 1.0f};
    std::vector<engine::Collider2D*> colliders;

private:
    engine::Ref<engine::ui::Canvas> canvas_;
    engine::ui::RectTransform* rectTransform_ = nullptr;
    engine::Ref<engine::Camera> cam_;
    std::optional<engine::Bounds> biggestColl_;
    bool biggestCollKnown_ = false;
    bool isCanvasObject_ = false;
};
