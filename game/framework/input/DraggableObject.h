// DraggableObject: an interactive object that follows the finger while pressed and, with
// returnOnRelease (returnDuration 0 or more), glides back to where it woke when let go.
// The drag follows the first touch of the platform's list and ends when no touch is left,
// when the application pauses or loses focus, or on release.
//
//   auto* tool = go->AddComponent<DraggableObject>();   // with a 2D collider (world) or in a canvas
//   tool->returnDuration = 0.6f;                         // -1: stays where it is let go
//
// In a canvas the object keeps the distance from the finger it was grabbed at, in its
// parent's space; in the world it keeps that distance on its own depth plane.
#pragma once

#include "engine/math/Vector2.h"
#include "game/framework/input/InteractiveObject.h"

class DraggableObject : public InteractiveObject {
public:
    static constexpr float DEFAULT_RETURN_DURATION = 0.6f;

    float returnDuration = DEFAULT_RETURN_DURATION;  // negative: no return
    bool draggingEnabled = true;
    bool returnOnRelease = false;                     // set at wake from returnDuration

    bool IsDragging() const { return isDragging; }
    const engine::Vector3& InitWorldPos() const { return initWorldPos; }

    void OnClick(const engine::Vector3&) override {}
    void OnTouchBegin(const engine::Vector3& screenPosition, const engine::Vector3& worldPosition) override;
    void OnTouchEnd(const engine::Vector3& worldPosition) override;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    virtual void BeginDragging(const engine::Vector3& screenPosition, const engine::Vector3& worldPosition);
    virtual void HandleDragging();
    virtual void FollowInputPositionScreenSpace(const engine::Vector3& screenPosition);
    virtual void FollowInputPositionWorldSpace(const engine::Vector3& screenPosition);
    virtual void EndDragging();

protected:
    // Where the object rests: taken when it wakes; a subclass that places itself later
    // takes them again.
    void RememberRestingPlace();

    engine::Vector3 initDragOffset;  // canvas: own local position minus the press point's
    engine::Vector3 offset;          // world: own position minus the press point's, on own depth
    engine::Tween moveTween;         // the glide back, if running
    bool isDragging = false;
    engine::Vector3 initWorldPos, initLocalPos, initDragWorldPos, initDragScreenPos;

private:
    engine::Vector2 initAnchoredPos_;
    // A screen point on the plane of the object's depth, in the world.
    engine::Vector3 ScreenToWorldAtOwnDepth(const engine::Vector3& screenPosition);
    // A screen point in the parent's local space (a canvas object's).
    engine::Vector3 ScreenToParentLocal(const engine::Vector3& screenPosition);
};
