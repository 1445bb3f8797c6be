/*
 * Moves a camera sideways by dragging and runs scripted moves and zooms. BeginDragging takes a
 * touch, and Update turns its motion into MovePosition calls until the touch goes inactive.
 * isMovingTransition_ marks that a tween owns the position: drags and MoveCameraTo are refused
 * until the tween's completion clears it. ClampX holds the view inside the current room by the
 * cached half width, and ZoomOut returns to the size and height stored in ValidAwake.
 */
#include "game/framework/camera/CameraMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/framework/CurrentRoom.h"
#include "game/framework/camera/AspectRatioListener.h"
#include "game/framework/input/WrenTouch.h"

namespace {

engine::Tween OrthographicSize(engine::Camera& camera, float size, float duration) {
    return engine::Tweens::Property(
        camera, [](engine::Camera& c) { return c.OrthographicSize(); },
        [](engine::Camera& c, float value) { c.SetOrthographicSize(value); }, size, duration);
}

}  // namespace

void CameraMovement::ValidAwake() {
    UpdateHalfWidth();
    aspectSubscription_ = AspectRatio::AspectRatioListener::OnAspectRatioChanged() += [this](float) {
        UpdateHalfWidth();
    };
    subscribed_ = true;
    movingCameraTransform_ = cameraToMove ? &cameraToMove->GetTransform() : nullptr;
    initialCamSize_ = cameraToMove ? cameraToMove->OrthographicSize() : 0.0f;
    initialPosY_ = GetTransform().Position().y;
    allowMovement_ = true;
}

void CameraMovement::OnDestroy() {
    Singleton::OnDestroy();
    // The event lives until the process ends and its handler captures this, so a subscription left
    // behind would call into a destroyed object.
    if (subscribed_) AspectRatio::AspectRatioListener::OnAspectRatioChanged() -= aspectSubscription_;
    subscribed_ = false;
}

void CameraMovement::UpdateHalfWidth() {
    // The orthographic size is half the view's height: size 5 at aspect 1.6 gives a half width of
    // 8. Zooming does not refresh this, so ClampX goes on using the size of the last call.
    camHalfWidth_ = cameraToMove ? cameraToMove->OrthographicSize() * cameraToMove->Aspect() : 0.0f;
}

engine::Transform* CameraMovement::CameraTransform() const {
    if (movingCameraTransform_) return movingCameraTransform_;
    // Serves calls that come before ValidAwake has cached the transform.
    return cameraToMove ? &cameraToMove->GetTransform() : nullptr;
}

void CameraMovement::BeginDragging(const std::shared_ptr<WrenTouch>& touch) {
    // While one touch is held, a second finger is ignored.
    if (isMovingTransition_ || touch_ || !touch) return;
    engine::Transform* camera = CameraTransform();
    if (!camera) return;
    touch_ = touch;
    dragging_ = true;
    // Stored relative to the camera, the same way Update measures it, so the first frame of a drag
    // does not jump.
    lastX_ = touch->pos.x - camera->Position().x;
}

void CameraMovement::ClearTouch() {
    touch_.reset();
    dragging_ = false;
}

void CameraMovement::SetAllowMovement(bool allow) {
    // Ends a running drag even when movement is being allowed; the finger has to begin a new one.
    ClearTouch();
    allowMovement_ = allow;
}

float CameraMovement::MovePosition(float dx) {
    engine::Transform* camera = CameraTransform();
    if (isMovingTransition_ || !allowMovement_ || !camera) return 0.0f;
    engine::Vector3 position = camera->Position();
    position.x = ClampX(position.x + dx);
    camera->SetPosition(position);
    // Returns the requested dx even if the clamp shortened the move; 0 also tells that the move
    // was refused.
    return dx;
}

float CameraMovement::ClampX(float x) const {
    const CurrentRoom::Source* room = CurrentRoom::GetSource();
    if (!room) return x;  // no room: nothing to keep the camera inside
    // With a half width of 8, a left extent of 20 and a right extent of 15, the camera's x stays
    // within -12 to 7.
    const float low = camHalfWidth_ - room->RoomWidthLeft();
    const float high = room->RoomWidthRight() - camHalfWidth_;
    if (x < low) return low;
    if (x > high) return high;
    return x;
}

// Unlike MovePosition, this works during a transition and while movement is not allowed.
void CameraMovement::SetPosition(float x, bool clamp) {
    engine::Transform* camera = CameraTransform();
    if (!camera) return;
    engine::Vector3 position = camera->Position();
    position.x = clamp ? ClampX(x) : x;
    camera->SetPosition(position);
}

void CameraMovement::MoveCameraTo(float x, float time, std::function<void()> onComplete, bool clamp) {
    engine::Transform* camera = CameraTransform();
    if (isMovingTransition_ || !camera) {
        // A refused move still reports completion, at once, so a caller waiting for it can go on.
        if (onComplete) onComplete();
        return;
    }
    // Clamped before the duration is worked out, so the time matches the distance really
    // travelled.
    if (clamp) x = ClampX(x);
    const CurrentRoom::Source* room = CurrentRoom::GetSource();
    // time is what crossing the whole room would take: moving 10 in a room 40 wide with time 2
    // lasts 0.5 s.
    const float roomWidth = room ? room->WallsDistance() : 0.0f;
    // A room without a measured width (or none at all) moves at once rather than
    // dividing by zero.
    const float duration = roomWidth > 0.0f ? std::abs(camera->Position().x - x) / roomWidth * time : 0.0f;
    isMovingTransition_ = true;
    engine::Tweens::LocalMoveX(*camera, x, duration)
        .OnComplete([self = engine::Ref<CameraMovement>(this), onComplete = std::move(onComplete)] {
            // Cleared before onComplete runs, so the callback can start the next move without
            // being refused. The callback runs even if this component is gone.
            if (CameraMovement* movement = self.Get()) movement->isMovingTransition_ = false;
            if (onComplete) onComplete();
        });
}

void CameraMovement::ZoomAndMoveIn(float centreX, float centreY, float zoomAmount, float time) {
    engine::Transform* camera = CameraTransform();
    if (!camera || !cameraToMove) return;
    isMovingTransition_ = true;
    engine::Tweens::Kill(cameraToMove->GetGameObject());
    if (background) engine::Tweens::Kill(*background);

    const engine::Vector3 cameraTarget{centreX, centreY, camera->Position().z};
    // Shifts the background against the camera's vertical move: from y 2 to centreY 5 its local y
    // goes to -3.
    const engine::Vector3 backgroundTarget{0.0f, camera->Position().y - centreY, 0.0f};
    engine::Ref<engine::GameObject> backgroundRef(background);
    engine::Tweens::Value(0.0f, 1.0f, 2.0f * time,
                          [camera, cameraTarget, backgroundRef, backgroundTarget](const float& value) {
                              const float t = std::clamp(value, 0.0f, 1.0f);
                              const engine::Vector3 now = camera->Position();
                              // Takes share t of the distance still left, not of the whole path,
                              // so the camera closes in faster than the eased value: two frames at
                              // t = 0.5 leave a quarter of the way. This is why the tween can last
                              // 2 x time and still look settled earlier.
                              camera->SetPosition(now + (cameraTarget - now) * t);
                              if (engine::GameObject* bg = backgroundRef.Get()) {
                                  engine::Transform& bgTransform = bg->GetTransform();
                                  const engine::Vector3 bgNow = bgTransform.LocalPosition();
                                  bgTransform.SetLocalPosition(bgNow + (backgroundTarget - bgNow) * t);
                              }
                          })
        .SetEase(engine::Ease::InOutCubic)
        .SetTarget(&cameraToMove->GetGameObject())
        .OnComplete([self = engine::Ref<CameraMovement>(this), camera, cameraTarget, backgroundRef, backgroundTarget] {
            camera->SetPosition(cameraTarget);
            if (engine::GameObject* bg = backgroundRef.Get()) bg->GetTransform().SetLocalPosition(backgroundTarget);
            if (CameraMovement* movement = self.Get()) movement->isMovingTransition_ = false;
        });

    // Drops a zoom still waiting for its frame to end, so only the latest request starts.
    if (zoomIn_) StopCoroutine(zoomIn_);
    zoomIn_ = StartCoroutine(DelayedZoom(zoomAmount, time));
}

engine::Routine CameraMovement::DelayedZoom(float zoomAmount, float time) {
    co_await engine::WaitForEndOfFrame();
    if (!cameraToMove) co_return;
    // Begins from the initial size whatever the current one is. With an initial size of 5 and
    // zoomAmount 0.6, the tween then runs from 5 to 3.
    cameraToMove->SetOrthographicSize(initialCamSize_);
    OrthographicSize(*cameraToMove, initialCamSize_ * zoomAmount, time).SetEase(engine::Ease::InOutCubic);
}

void CameraMovement::ZoomOut(float time) {
    engine::Transform* camera = CameraTransform();
    if (!camera || !cameraToMove) return;
    engine::Tweens::Kill(GetGameObject());
    isMovingTransition_ = true;
    const engine::Vector3 position = camera->Position();
    // ZoomAndMoveIn does not clamp its centre, so x is brought back inside the room here while y
    // returns to its initial height.
    engine::Tweens::Move(*camera, {ClampX(position.x), initialPosY_, position.z}, time)
        .SetEase(engine::Ease::InOutCubic)
        .OnComplete([self = engine::Ref<CameraMovement>(this)] {
            if (CameraMovement* movement = self.Get()) {
                // Update leaves lastX_ untouched during a transition; a touch kept until now would
                // make the camera jump by the stale difference.
                movement->ClearTouch();
                movement->isMovingTransition_ = false;
            }
        });
    OrthographicSize(*cameraToMove, initialCamSize_, time).SetEase(engine::Ease::InOutCubic);
    if (background) engine::Tweens::LocalMoveY(background->GetTransform(), 0.0f, time).SetEase(engine::Ease::InOutCubic);
}

void CameraMovement::Update() {
    if (!allowMovement_ || !dragging_ || isMovingTransition_ || !touch_) return;
    engine::Transform* camera = CameraTransform();
    if (!camera) return;
    const float p = touch_->pos.x - camera->Position().x;
    const float delta = p - lastX_;
    lastX_ = p;
    // The camera goes against the finger so the room follows it: a touch from 3 to 5 with the
    // camera at 0 gives delta 2 and moves the camera to -2.
    MovePosition(-delta);
    // Checked last, so the final movement of a lifted finger still counts.
    if (!touch_->active) ClearTouch();
}
