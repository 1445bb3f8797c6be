/*
 * Answers a press on the background with a pooled particle effect and a random tap sound. An
 * effect comes from the pool, or from makeEffect when the pool is empty, joins the back of the
 * active queue and leaves from its front. One timer serves the whole queue, not one per effect.
 */
#include "game/gardening/background/BackgroundInputHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/PointerEventData.h"
#include "game/framework/sound/SoundController.h"

namespace Gardening::Background {

engine::ParticleSystem* BackgroundInputHandler::GetEffect() {
    // With ten active effects the front one is stopped, cleared and pooled first, so the branch
    // below takes it straight back and the queue stays at ten.
    if (static_cast<int>(activeParticles.size()) > MAX_GROUND_PARTICLES - 1) {
        engine::ParticleSystem* oldest = activeParticles.front();
        if (oldest != nullptr) oldest->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
        FreeOldestParticles();
    }
    if (!availableParticles.empty()) {
        engine::ParticleSystem* reused = availableParticles.back();
        availableParticles.pop_back();
        return reused;
    }
    return makeEffect ? makeEffect(GetTransform()) : nullptr;
}

void BackgroundInputHandler::OnPointerDown(engine::ui::PointerEventData& eventData) {
    AnimatableButton::OnPointerDown(eventData);
    engine::ParticleSystem* effect = GetEffect();
    if (effect != nullptr) {
        effect->GetTransform().SetPosition(eventData.pointerCurrentRaycast.worldPosition);
        effect->Play();
        activeParticles.push_back(effect);
    }
    if (!tapSounds.empty()) {
        if (SoundController* sounds = SoundController::Instance()) {
            sounds->PlayAudioClip(tapSounds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(tapSounds.size())))]);
        }
    }
}

void BackgroundInputHandler::Update() {
    AnimatableButton::Update();
    if (activeParticles.empty()) return;
    // Freeing an effect restarts the timer, so with the default 0.6 s three effects started
    // together leave the queue after about 0.6, 1.2 and 1.8 s.
    currentTimer += engine::Time::DeltaTime();
    if (currentTimer >= particlesDuration) FreeOldestParticles();
}

void BackgroundInputHandler::FreeOldestParticles() {
    currentTimer = 0.0f;
    if (activeParticles.empty()) return;
    availableParticles.push_back(activeParticles.front());
    activeParticles.pop_front();
}

}  // namespace Gardening::Background
