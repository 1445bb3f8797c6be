/*
 * Plays the closing rinse and splash, then ends the scene once the player has stopped wiping. The
 * change to FinalizingAnimation starts a chain of a delay, a growing splash and a short slide,
 * whose last step sets readyToExit. Update watches that flag together with wiping, which the brush
 * sets, and calls EndAnimation after enough idle time. Bind must come before the state change that
 * starts the chain.
 */
#include "game/activities/teeth/finale/TeethFinalizationAnimationController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/activities/teeth/TeethCreature.h"

namespace TeethCleaning {

namespace {
using States = TeethController::TeethCleaningStates;
}

void TeethFinalizationAnimationController::Bind(TeethController& controller) {
    teethController = &controller;
    engine::Ref<TeethFinalizationAnimationController> self(this);
    stateChanged_ = controller.OnCleaningStateChanged += [self](States state) {
        if (self) self->OnStateChanged(state);
    };
}

void TeethFinalizationAnimationController::OnDestroy() {
    // A zero id means Bind has not run, and an empty Ref that the scene controller went first;
    // either way there is nothing to unsubscribe.
    if (TeethController* teeth = teethController.Get(); teeth && stateChanged_ != 0) {
        teeth->OnCleaningStateChanged -= stateChanged_;
    }
}

void TeethFinalizationAnimationController::Start() {
    // The splash starts at no size so that PlaySplash can grow it from nothing.
    if (engine::Transform* splash = splashTransform.Get()) splash->SetLocalScale(engine::Vector3::Zero());
}

void TeethFinalizationAnimationController::OnStateChanged(States state) {
    if (state != States::FinalizingAnimation) return;
    if (TeethAnimalAnimationController* creature = teethAnimalAnimationController.Get()) creature->PlayRinseMouthAnim();
    engine::Ref<TeethFinalizationAnimationController> self(this);
    engine::Tweens::DelayedCall(TIME_TO_PLAY_SPLASH, [self] {
        if (self) self->PlaySplash();
    }).SetTarget(this);
}

void TeethFinalizationAnimationController::PlaySplash() {
    engine::Transform* splash = splashTransform.Get();
    if (splash == nullptr) {
        // Without a splash there is nothing to wipe, but the flag is still needed or the scene
        // would not end.
        readyToExit = true;
        return;
    }
    splash->GetGameObject().SetActive(true);
    engine::Ref<TeethFinalizationAnimationController> self(this);
    engine::Tweens::Scale(*splash, engine::Vector3{2.0f, 2.0f, 2.0f}, SPLASH_SCALE_TIME).OnComplete([self] {
        if (!self) return;
        // The wiping tools come on once the splash has its full size, and before the slide, so
        // wiping can begin while it moves.
        if (engine::GameObject* cam = self->paintCam.Get()) cam->SetActive(true);
        if (engine::GameObject* brush = self->paintCol.Get()) brush->SetActive(true);
        engine::Transform* moving = self->splashTransform.Get();
        if (moving == nullptr) {
            self->readyToExit = true;
            return;
        }
        // The target is taken from the present height: a splash at y = 3 slides to 2.5.
        engine::Tweens::MoveY(*moving, moving->Position().y - 0.5f, SPLASH_MOVE_TIME).OnComplete([self] {
            if (self) self->readyToExit = true;
        });
    });
}

void TeethFinalizationAnimationController::Update() {
    TeethController* teeth = teethController.Get();
    if (teeth == nullptr || teeth->CurrentCleaningState() != States::FinalizingAnimation) return;
    // Wiping is tested before readyToExit and sets the count back to zero, so the idle time must
    // pass in one unbroken stretch after the last wipe.
    if (wiping) {
        exitTimer = 0.0f;
        return;
    }
    if (!readyToExit) return;
    exitTimer += engine::Time::DeltaTime();
    if (exitTimer > IDLE_TIME_TO_EXIT) EndAnimation();
}

void TeethFinalizationAnimationController::EndAnimation() {
    if (TeethController* teeth = teethController.Get()) teeth->ChangeState(States::End);
}

}  // namespace TeethCleaning
