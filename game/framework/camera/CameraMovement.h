// CameraMovement: the room camera. The player pans it sideways with a finger (the touch
// router starts and drops the drag), objects near the screen edge push it, and room code
// moves it to a point, zooms in on an activity and back out, or places it at once. The
// camera's x stays inside the current room's limits.
//
//   CameraMovement::Instance()->MoveCameraTo(egg.x, 2.0f, [] { ... }, true);
//   float moved = CameraMovement::Instance()->MovePosition(0.1f);   // a dragged creature's push
//   CameraMovement::Instance()->ZoomAndMoveIn(bath.x, bath.y, 0.6f, 0.5f);
//
// While a scripted move or zoom runs, drags and pushes do nothing; SetPosition still works.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/framework/input/CameraDrag.h"
#include "game/framework/singletons/Singleton.h"

namespace engine {
class Camera;
}
class WrenTouch;

class CameraMovement : public Singleton<CameraMovement>, public CameraDrag {
public:
    // Set with the scene.
    engine::Camera* cameraToMove = nullptr;
    engine::GameObject* background = nullptr;  // moved vertically during zooms

    // CameraDrag
    void BeginDragging(const std::shared_ptr<WrenTouch>& touch) override;
    void ClearTouch() override;

    bool AllowMovement() const { return allowMovement_; }
    void SetAllowMovement(bool allow);

    // Moves by dx when the player may move the camera and nothing scripted runs; returns
    // dx itself (not the clamped amount) or 0 when it did not move.
    float MovePosition(float dx);
    float ClampX(float x) const;
    // Places the camera at x at once (y and z kept), also during a scripted move.
    void SetPosition(float x, bool clamp);
    // An animated move whose `time` is what a move across the whole room would take.
    // During another scripted move nothing moves and onComplete runs at once.
    void MoveCameraTo(float x, float time, std::function<void()> onComplete = nullptr, bool clamp = true);
    void ZoomAndMoveIn(float centreX, float centreY, float zoomAmount, float time);
    void ZoomOut(float time);

    float InitialCamSize() const { return initialCamSize_; }
    float CameraHalfWidth() const { return camHalfWidth_; }
    engine::Camera* CameraToMove() const { return cameraToMove; }
    bool Dragging() const { return dragging_; }
    bool IsMovingTransition() const { return isMovingTransition_; }

    void Update() override;
    void OnDestroy() override;

protected:
    void ValidAwake() override;

private:
    void UpdateHalfWidth();
    engine::Transform* CameraTransform() const;
    engine::Routine DelayedZoom(float zoomAmount, float time);

    bool dragging_ = false;
    std::shared_ptr<WrenTouch> touch_;
    engine::Transform* movingCameraTransform_ = nullptr;
    float lastX_ = 0.0f;
    float camHalfWidth_ = 0.0f;
    float initialPosY_ = 0.0f;
    bool isMovingTransition_ = false;
    bool allowMovement_ = true;
    engine::RoutineHandle zoomIn_;
    float initialCamSize_ = 0.0f;
    engine::SubscriptionId aspectSubscription_ = 0;
    bool subscribed_ = false;
};

// A tap target that once moved the camera; it does nothing.
class TriggerCameraMovement : public engine::Behaviour {};
