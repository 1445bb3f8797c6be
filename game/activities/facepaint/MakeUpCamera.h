// MakeUpCamera: moves the face-paint camera along the depth axis so that the creature,
// standing at depth ANIMAL_POS_Z, fills the screen for its shape, and closer while a
// tool paints. The creature and the dragged tools stand at that depth; the camera is a
// perspective one looking along +z.
//
//   makeUpCamera->AdaptToAspectRatio(9.0f / 16.0f);        // depth -2.5
//   makeUpCamera->CameraZoom(0.7f, true, 0.5f, 0.0f);      // 0 on a screen narrower than 16:9
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Camera.h"

class MakeUpCamera : public engine::Behaviour {
public:
    static constexpr float ANIMAL_POS_Z = 4.4f;
    static constexpr float WIDE_ASPECT = 16.0f / 9.0f;

    engine::Camera* mainCamera = nullptr;
    float aspectRatio = 0.0f;
    float zPos = -0.6f;

    engine::Camera* MainCamera() const { return mainCamera; }

    void AdaptToAspectRatio(float aspect);
    void CameraZoom(float zPosition, bool hasMakeUpEventStarted, float time, float yOffset);

    void Start() override;
    void OnDestroy() override;

private:
    engine::SubscriptionId aspectSubscription_ = 0;
};
