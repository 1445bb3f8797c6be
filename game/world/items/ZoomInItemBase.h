// ZoomInItemBase: a room item the player taps to look at closely. The item flies to the
// middle of the view, grows to the size its subclass chooses and turns upright while the
// room camera zooms in and the room's buttons give way to the activity exit button; the
// exit button (or the item's tap again) sends it back to where it stood. One item in the
// whole game is zoomed at a time: during its way back no other item zooms either.
//
//   class Trophy : public ZoomInItemBase {
//       std::string GetHintShowedString() const override { return "TrophyHintShowed"; }
//       float GetItemZoomSize() const override { return 0.4f; }
//   };
//   trophy->Init();                       // once it stands in its place
//   tapArea->TouchStartEvent += [trophy] { trophy->OnClick(); };
//   trophy->ShowHint();                   // a one-time pulse until the first zoom-in
//
// While an item is zoomed, room input and camera dragging are off.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

class ZoomInItemBase : public engine::Behaviour {
public:
    static constexpr float ANIMATION_TIME = 1.0f;
    static constexpr float SCALE_MULTIPLIER = 0.8f;  // share of the zoomed view an item may fill
    static constexpr float ZOOM_AMOUNT = 0.4f;       // the camera's size factor while zoomed
    static constexpr float CAMERA_RAISE = 1.75f;     // the zoomed view's centre above the camera
    static constexpr float CAMERA_ZOOM_TIME = 0.5f;

    engine::Event<> onZoomedOut;
    engine::Event<> onZoomedIn;

    // The item that is zoomed or on its way back, or none.
    static ZoomInItemBase* CurrentSelectedItem() { return currentSelectedItem_.Get(); }

    bool isZoomedIn = false;
    engine::Vector3 initialScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 initialPos;
    engine::Quaternion initialRot = engine::Quaternion::Identity();
    int hintIndex = -1;
    engine::Transform* zoomTarget = nullptr;

    // The saved flag that marks the item's hint as seen.
    virtual std::string GetHintShowedString() const = 0;
    // The uniform local scale the item takes while zoomed.
    virtual float GetItemZoomSize() const = 0;
    // Records the resting pose; the owner calls it once the item stands in its place.
    virtual bool Init();
    virtual void ZoomOutAndGoBack();

    // The tap: zooms in, or sends the zoomed item back.
    void OnClick();
    void ZoomInAndRotate();
    void ShowHint();

    void OnDestroy() override;

protected:
    // The way back to the resting pose: the camera zooms out, the item returns and
    // onZoomedOut is raised at once. At the end the selection is cleared, camera dragging
    // and input come back, then `atRest` runs (when given).
    void GoBack(std::function<void()> atRest);

private:
    static inline engine::Ref<ZoomInItemBase> currentSelectedItem_;
};
