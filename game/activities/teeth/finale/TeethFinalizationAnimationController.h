// TeethFinalizationAnimationController: the finale. The creature rinses and laughs; 3.65 s
// later a splash grows over the screen and slides down for 5 s, and the wipe brush and its
// draw camera come on. Once the splash has settled, 2 s without the finger down end the
// visit; every frame with the finger down starts those 2 s again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/activities/teeth/TeethController.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace TeethCleaning {

class TeethAnimalAnimationController;

class TeethFinalizationAnimationController : public engine::Behaviour {
public:
    static constexpr float TIME_TO_PLAY_SPLASH = 3.65f;
    static constexpr float SPLASH_SCALE_TIME = 0.3f;
    static constexpr float SPLASH_MOVE_TIME = 5.0f;
    static constexpr float IDLE_TIME_TO_EXIT = 2.0f;

    bool wiping = false;
    engine::Ref<TeethAnimalAnimationController> teethAnimalAnimationController;
    engine::Ref<TeethController> teethController;
    engine::Ref<engine::Transform> splashTransform;
    engine::Ref<engine::GameObject> paintCam;
    engine::Ref<engine::GameObject> paintCol;
    bool readyToExit = false;
    float exitTimer = 0.0f;

    void Bind(TeethController& controller);
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    void EndAnimation();

private:
    void OnStateChanged(TeethController::TeethCleaningStates state);
    void PlaySplash();
    engine::SubscriptionId stateChanged_ = 0;
};

}  // namespace TeethCleaning
