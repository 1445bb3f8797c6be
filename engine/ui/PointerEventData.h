// PointerEventData and RaycastResult: what the event system knows about one finger (or
// the mouse acting as one), handed to every pointer handler.
//
//   void OnDrag(ui::PointerEventData& e) override {
//       rect->SetAnchoredPosition(rect->AnchoredPosition() + e.delta / canvas->ScaleFactor());
//   }
//
// Positions are screen pixels, origin bottom-left, y up. Objects are held by Ref, so a
// destroyed one reads as empty rather than dangling.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::ui {

class BaseRaycaster;

struct RaycastResult {
    Ref<GameObject> gameObject;
    BaseRaycaster* module = nullptr;
    float distance = 0.0f;
    int index = 0;          // position in the list of the ray cast that found it
    int depth = 0;          // drawing order inside its canvas; larger is on top
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector2 screenPosition;

    bool IsValid() const { return module != nullptr && static_cast<bool>(gameObject); }
    void Clear() { *this = {}; }
};

enum class InputButton { Left, Right, Middle };

class PointerEventData {
public:
    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;

    Ref<GameObject> pointerEnter;     // the object the pointer is over
    Ref<GameObject> pointerPress;     // the object that took the press (down handler)
    Ref<GameObject> rawPointerPress;  // the object under the pointer at the press
    Ref<GameObject> pointerClick;     // the object that will be clicked on release
    Ref<GameObject> pointerDrag;      // the object that handles the drag
    std::vector<Ref<GameObject>> hovered;  // entered objects, from the hit up to the root

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0.0f;

    // A handler may mark the event used; handlers that forward it can check.
    bool used = false;
    void Use() { used = true; }
    void Reset() { used = false; }

    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
};

}  // namespace engine::ui
