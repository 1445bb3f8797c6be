/*
 * Moves an item between its resting pose and a close-up in front of the camera. Init records that
 * pose and has to run before the first tap; OnClick then picks the direction. ZoomInAndRotate and
 * GoBack drive the item's scale, turn and move tweens in step with the camera, the input lock and
 * the activity UI. All items share one static selection, taken before the zoom-in and released
 * when the return move ends.
 */
#include "game/world/items/ZoomInItemBase.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/camera/CameraMovement.h"
#include "game/framework/hints/HintBase.h"
#include "game/framework/hints/HintManager.h"
#include "game/framework/input/InputManager.h"
#include "game/world/activities/ActivityManager.h"

namespace {

// Angles as the way back turns them: each made non-negative.
engine::Vector3 NonNegative(engine::Vector3 degrees) {
    for (float* angle : {&degrees.x, &degrees.y, &degrees.z}) {
        *angle = std::fmod(*angle, 360.0f);
        // fmod keeps the sign of its input, so -90 is still -90 here and becomes 270, while 450
        // has already come down to 90.
        if (*angle < 0.0f) *angle += 360.0f;
    }
    return degrees;
}

}  // namespace

bool ZoomInItemBase::Init() {
    engine::Transform& transform = GetTransform();
    zoomTarget = &transform;
    isZoomedIn = false;
    initialScale = transform.LocalScale();
    initialPos = transform.Position();
    initialRot = transform.LocalRotation();
    return true;
}

void ZoomInItemBase::OnClick() {
    if (isZoomedIn) {
        if (currentSelectedItem_.Get() == this) ZoomOutAndGoBack();
        return;
    }
    // An item on its way back has isZoomedIn false but still holds the selection, so this turns
    // away taps on it and on its rivals until the return move ends.
    if (currentSelectedItem_) return;
    currentSelectedItem_ = this;
    ZoomInAndRotate();
}

void ZoomInItemBase::ZoomInAndRotate() {
    if (ActivityManager::ActivityActive()) return;
    if (hintIndex != -1) {
        HintManager* hints = HintManager::Instance();
        // The seen flag is saved only when this item's own hint is the current one; a zoom during
        // another hint leaves that hint running.
        if (hints != nullptr && hints->CurrentHintIndex() == hintIndex) {
            SavedDataHelper::SetBool(GetHintShowedString(), true);
            hints->StopHint(hintIndex, true);
        }
    }
    engine::Tweens::Kill(GetGameObject());

    CameraMovement* camera = CameraMovement::Instance();
    if (camera) camera->SetAllowMovement(false);
    InputManager::EndDraggingForAgents();
    InputManager::SetCanInteract(false);

    engine::Transform& transform = GetTransform();
    const float x = transform.Position().x;
    // Read before the camera starts to move: item and camera head for the same x and raised y, and
    // the item stops one unit beyond the camera's z of this moment.
    const engine::Vector3 cameraAt = camera ? camera->GetTransform().Position() : engine::Vector3{};

    // The exit callback can outlive the item, so it holds a Ref and does nothing once the item is
    // gone.
    engine::Ref<ZoomInItemBase> self(this);
    if (ActivityManager* activities = ActivityManager::Instance()) {
        activities->HideUI(true, [self] {
            if (ZoomInItemBase* item = self.Get()) item->ZoomOutAndGoBack();
        }, false);
    }
    if (camera) camera->ZoomAndMoveIn(x, cameraAt.y + CAMERA_RAISE, ZOOM_AMOUNT, CAMERA_ZOOM_TIME);

    const float size = GetItemZoomSize();
    engine::Tweens::Scale(transform, engine::Vector3{size, size, size}, ANIMATION_TIME).SetEase(engine::Ease::OutExpo);
    engine::Tweens::LocalRotate(transform, engine::Vector3::Zero(), ANIMATION_TIME).SetEase(engine::Ease::OutExpo);
    engine::Tweens::Move(transform, engine::Vector3{x, cameraAt.y + CAMERA_RAISE, cameraAt.z + 1.0f}, ANIMATION_TIME)
        .SetEase(engine::Ease::OutExpo);

    isZoomedIn = true;
    onZoomedIn();
}

void ZoomInItemBase::ZoomOutAndGoBack() {
    GoBack([] {
        if (ActivityManager* activities = ActivityManager::Instance()) activities->ShowUI(false);
    });
}

void ZoomInItemBase::GoBack(std::function<void()> atRest) {
    // The way back may start while the zoom-in still runs; its tweens are dropped first so that
    // two sets don't pull at one transform.
    engine::Tweens::Kill(GetGameObject());
    isZoomedIn = false;
    if (CameraMovement* camera = CameraMovement::Instance()) camera->ZoomOut(ANIMATION_TIME);

    engine::Transform& transform = GetTransform();
    engine::Tweens::Scale(transform, initialScale, ANIMATION_TIME).SetEase(engine::Ease::OutExpo);
    engine::Tweens::LocalRotate(transform, NonNegative(initialRot.EulerAngles()), ANIMATION_TIME).SetEase(engine::Ease::OutExpo);
    engine::Ref<ZoomInItemBase> self(this);
    // The three tweens share ANIMATION_TIME, so the end of the move alone can stand for the whole
    // return.
    engine::Tweens::Move(transform, initialPos, ANIMATION_TIME)
        .SetEase(engine::Ease::OutExpo)
        .OnComplete([self, atRest = std::move(atRest)] {
            if (currentSelectedItem_.Get() == self.Get()) currentSelectedItem_ = nullptr;
            if (CameraMovement* camera = CameraMovement::Instance()) camera->SetAllowMovement(true);
            InputManager::SetCanInteract(true);
            if (atRest) atRest();
        });
    onZoomedOut();
}

void ZoomInItemBase::ShowHint() {
    HintManager* hints = HintManager::Instance();
    if (hints == nullptr) return;
    // The index is kept so that ZoomInAndRotate can tell this hint from others; -1 means none was
    // started.
    hintIndex = hints->StartHint(std::make_shared<PulsatingWorldHint>(&GetTransform(), 0.5f, 0.1f,
                                                                    engine::Vector3{0.0f, 0.0f, -0.01f}));
}

void ZoomInItemBase::OnDestroy() {
    if (currentSelectedItem_.Get() == this) currentSelectedItem_ = nullptr;
}
