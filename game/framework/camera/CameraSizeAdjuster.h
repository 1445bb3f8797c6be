// CameraSizeAdjuster: keeps a mini-game camera large enough to show at least minX by minY
// world units at any aspect ratio, recomputed at start-up and at every aspect change.
//
//   auto* adjuster = cameraObject->AddComponent<CameraSizeAdjuster>();
//   adjuster->cam = camera; adjuster->defaultSize = 5; adjuster->minX = 20;
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Camera;
}

// What the adjuster asks of the jumper game's controller after a size change: to fit its
// camera height and width and its sky to the new aspect.
class JumperCameraFit {
public:
    virtual ~JumperCameraFit() = default;
    virtual void UpdateCamHeightAndWidth(float aspect) = 0;
};

class CameraSizeAdjuster : public engine::Behaviour {
public:
    engine::Camera* cam = nullptr;
    float defaultSize = 5.0f;
    float minX = 0.0f;
    float minY = 0.0f;
    JumperCameraFit* controller = nullptr;

    void UpdateCameraSize(float aspect);

    void Start() override;
    void OnDestroy() override;

private:
    engine::SubscriptionId subscription_ = 0;
    bool subscribed_ = false;
};
