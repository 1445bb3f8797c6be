// ColoringSave: the save camera of the coloring scene. Done enables it and asks for a
// capture; at its next drawing it reads the main region's frame (100 pixels per unit),
// shrinks it to a third (rounded down to multiples of 4), writes "Picture<index>.png" in
// the data folder and disables itself. A picture finished for the first time while
// rewarded ads are unavailable adds the bonus coins gift.
//
//   save->drawCanvas = &picture->canvas->GetTransform();
//   save->picIndex = 0;
//   save->UpdateSaveImage();                 // sizes the capture to the main region
//   save->cam->SetEnabled(true);
//   save->shouldRender = true;               // Picture0.png after the next frame's drawing
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
class ColoringPart;
class RewardsData;

class ColoringSave : public engine::Behaviour {
public:
    engine::Camera* cam = nullptr;
    bool shouldRender = false;
    int imageWidth = 0;
    int imageHeight = 0;
    engine::Ref<engine::Transform> drawCanvas;
    std::shared_ptr<const RewardsData> rewardsData;
    int picIndex = 0;
    // Runs after the capture: the controller unloads the picture.
    std::function<void()> onCaptured;

    // "Picture<index>.png" in the data folder.
    static std::filesystem::path PicturePath(int index);
    static constexpr const char* FILE_PATTERN = "Picture*.png";

    void Awake() override;
    void OnDestroy() override;
    // The capture's size from the main region's texture, then CameraSetup.
    void UpdateSaveImage();
    void CameraSetup();

private:
    void OnCameraDrawn(engine::Camera& camera);
    void ConvertToImage();
    engine::SubscriptionId postRender_ = 0;
};
