/*
 * Lets an object follow the finger and eases it back to its resting place on release. A touch
 * records where the object was grabbed, Update then reads the current touch each frame, and
 * EndDragging finishes the drag whether the touch ended, disappeared or the application lost the
 * foreground. Canvas objects are followed in their parent's local space, others in world space,
 * and each path keeps its own grab offset. The return tween lives in moveTween and is killed
 * whenever a drag begins or ends.
 */
#include "game/framework/input/DraggableObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/input/InputProvider.h"

using engine::Vector3;

void DraggableObject::Awake() {
    InteractiveObject::Awake();
    RememberRestingPlace();
    // A negative returnDuration means the object stays where it is dropped.
    returnOnRelease = returnDuration >= 0.0f;
}

// Whatever is stored here is where EndDragging sends the object, so calling this again after
// moving it sets a new resting place.
void DraggableObject::RememberRestingPlace() {
    initWorldPos = GetTransform().Position();
    initLocalPos = GetTransform().LocalPosition();
    if (engine::ui::RectTransform* rect = RectTransform()) initAnchoredPos_ = rect->AnchoredPosition();
}

void DraggableObject::OnTouchBegin(const Vector3& screenPosition, const Vector3& worldPosition) {
    if (canTouch && detectType == InteractionDetectType::PointerEvent && draggingEnabled) {
        BeginDragging(screenPosition, worldPosition);
    }
}

void DraggableObject::OnTouchEnd(const Vector3&) {
    // Neither canTouch nor draggingEnabled is tested, so a drag still ends properly if either was
    // switched off meanwhile.
    if (detectType == InteractionDetectType::PointerEvent && isDragging) EndDragging();
}

void DraggableObject::Update() {
    // Switching draggingEnabled off during a drag freezes the object in place; the drag itself
    // lasts until it is ended.
    if (draggingEnabled && isDragging) HandleDragging();
}

void DraggableObject::OnApplicationPause(bool paused) {
    // The release may never be delivered once the application is in the background, so the drag
    // ends here.
    if (paused && isDragging) EndDragging();
}

void DraggableObject::OnApplicationFocus(bool focused) {
    if (!focused && isDragging) EndDragging();
}

void DraggableObject::BeginDragging(const Vector3& screenPosition, const Vector3& worldPosition) {
    // A return still running from the last drag would pull the object away from the finger.
    moveTween.Kill();
    isDragging = true;
    initDragWorldPos = worldPosition;
    initDragScreenPos = screenPosition;
    if (IsCanvasObject()) {
        const Vector3 press = ScreenToParentLocal(screenPosition);
        const Vector3 local = GetTransform().LocalPosition();
        // Keeps the grabbed point under the finger: with the element at local x 100 and the press
        // at 90 the offset is 10, so a finger at 150 puts it at 160. The z is not an offset but
        // the element's own value, kept for the whole drag.
        initDragOffset = {local.x - press.x, local.y - press.y, local.z};
    } else {
        offset = GetTransform().Position() - ScreenToWorldAtOwnDepth(screenPosition);
    }
}

void DraggableObject::HandleDragging() {
    Vector3 screen;
    // Having no touch counts as a release, which covers a touch end that did not reach this
    // object.
    if (!InputProvider::TryGetTouch(screen)) {
        EndDragging();
        return;
    }
    if (IsCanvasObject()) {
        FollowInputPositionScreenSpace(screen);
    } else {
        FollowInputPositionWorldSpace(screen);
    }
}

void DraggableObject::FollowInputPositionScreenSpace(const Vector3& screenPosition) {
    const Vector3 at = ScreenToParentLocal(screenPosition);
    const Vector3 target{at.x + initDragOffset.x, at.y + initDragOffset.y, initDragOffset.z};
    engine::Transform& t = GetTransform();
    // A laid-out element is placed through its anchored position, which the canvas keeps.
    if (engine::ui::RectTransform* rect = RectTransform(); rect != nullptr && rect->ParentRect() != nullptr) {
        const Vector3 now = t.LocalPosition();
        const engine::Vector2 anchored = rect->AnchoredPosition();
        // The target is in local space, so only the difference is added: with anchored x 20, local
        // x 100 and target x 130 the new anchored x is 50.
        rect->SetAnchoredPosition({anchored.x + target.x - now.x, anchored.y + target.y - now.y});
        const Vector3 placed = t.LocalPosition();
        // The anchored position carries only x and y, so z is set separately, after the layout has
        // placed the element.
        t.SetLocalPosition({placed.x, placed.y, target.z});
        return;
    }
    t.SetLocalPosition(target);
}

void DraggableObject::FollowInputPositionWorldSpace(const Vector3& screenPosition) {
    // The object's z is held, so dragging moves it in x and y only.
    const float z = GetTransform().Position().z;
    const Vector3 at = ScreenToWorldAtOwnDepth(screenPosition) + offset;
    GetTransform().SetPosition({at.x, at.y, z});
}

void DraggableObject::EndDragging() {
    moveTween.Kill();
    isDragging = false;
    if (!returnOnRelease) return;
    if (engine::ui::RectTransform* rect = RectTransform(); rect != nullptr && rect->ParentRect() != nullptr) {
        // Back to the anchored position it woke at: the same place for a canvas the size it was.
        moveTween = engine::Tweens::Property(
                        *rect, [](engine::ui::RectTransform& r) { return r.AnchoredPosition(); },
                        [](engine::ui::RectTransform& r, const engine::Vector2& at) { r.SetAnchoredPosition(at); },
                        initAnchoredPos_, returnDuration)
                        .SetEase(engine::Ease::OutCubic);
        return;
    }
    // World objects, and elements without a parent rectangle, return to the remembered world
    // position.
    moveTween = engine::Tweens::Move(GetTransform(), initWorldPos, returnDuration).SetEase(engine::Ease::OutCubic);
}

Vector3 DraggableObject::ScreenToWorldAtOwnDepth(const Vector3& screenPosition) {
    engine::Camera* camera = CurrentCamera();
    if (camera == nullptr) return {screenPosition.x, screenPosition.y, GetTransform().Position().z};
    // One screen point matches a different world point at each distance from a perspective camera,
    // so the object's own depth is used to keep it in its plane.
    const float depth = camera->WorldToScreenPoint(GetTransform().Position()).z;
    return camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, depth});
}

Vector3 DraggableObject::ScreenToParentLocal(const Vector3& screenPosition) {
    // An overlay canvas's world units are screen pixels; other canvases stand in the world.
    Vector3 world{screenPosition.x, screenPosition.y, 0.0f};
    const engine::ui::Canvas* root = CanvasComponent() != nullptr ? CanvasComponent()->RootCanvas() : nullptr;
    // No root canvas, or a camera canvas with no camera assigned, is treated like an overlay: the
    // screen position is used as the world position.
    const bool overlay = root == nullptr || root->GetRenderMode() == engine::ui::RenderMode::ScreenSpaceOverlay ||
                         (root->GetRenderMode() == engine::ui::RenderMode::ScreenSpaceCamera && root->WorldCamera() == nullptr);
    if (!overlay) world = ScreenToWorldAtOwnDepth(screenPosition);
    engine::Transform* parent = GetTransform().Parent();
    // Without a parent, local and world space are the same.
    return parent != nullptr ? parent->InverseTransformPoint(world) : world;
}
