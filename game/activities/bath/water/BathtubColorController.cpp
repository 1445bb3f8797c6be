/*
 * Colours the tub's water in two ways and runs the foam and sponge particles. AddWaterGradient
 * steps the two gradient layers a little per call. A bomb goes through SetWaterAndBackgroundColor,
 * DropIn and ChangeColor: a check, then flight and drop, then a timed colour change with splash
 * and background. animationRunning is raised for the bomb's flight and for the wash, and no bomb
 * is taken while it is set. ResetColorAndScale ends what is running and brings back the default
 * water.
 */
#include "game/activities/bath/water/BathtubColorController.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/activities/bath/effects/BathFacePaintController.h"
#include "game/activities/bath/water/BathBGController.h"
#include "game/activities/bath/water/StaticBubble.h"
#include "game/framework/backgrounds/GradientComponentManager.h"
#include "game/framework/sound/SoundController.h"
#include "game/activities/bath/BathItem.h"

namespace Activity::Bathtub {

namespace {

// The bomb drops this far below its target (local y) once it has flown in.
constexpr float DROP_Y = -1.5f;

void PlayAll(const std::vector<engine::ParticleSystem*>& systems) {
    for (engine::ParticleSystem* system : systems) {
        if (system != nullptr) system->Play();
    }
}

// Without clear, particles already in the air live out their time; with it they vanish at once.
void StopAll(const std::vector<engine::ParticleSystem*>& systems, bool clear) {
    for (engine::ParticleSystem* system : systems) {
        if (system == nullptr) continue;
        system->Stop();
        if (clear) system->Clear();
    }
}

void MinigameSound(MinigameSounds sound) {
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayMinigameSound(sound);
}

}  // namespace

void BathtubColorController::Start() { ResetColorAndScale(); }

void BathtubColorController::OnDestroy() {
    flight_.Kill();
    washEnd_.Kill();
}

void BathtubColorController::ResetColorAndScale() {
    currentGradient = bathtubColorDatabase.defaultWaterColor;
    for (GradientComponentManager* layer : {backgroundGradient, foregroundGradient}) {
        if (layer != nullptr) layer->SetGradient(currentGradient, backgroundColorChangeTime, true);
    }
    if (bgController != nullptr) bgController->Reset();
    for (StaticBubble* shape : staticBubbles) {
        if (shape != nullptr) shape->Disable();
    }
    currentWaterPaintType = WaterPaintType::None;
    DestroyFlyingBomb();
    washEnd_.Kill();
    // A killed flight doesn't reach ChangeColor and a killed timer doesn't fire, so the flag they
    // would have cleared is cleared here; otherwise no further bomb would be taken.
    animationRunning = false;
    if (bathFacePaintController != nullptr) bathFacePaintController->ResetAlpha();
}

void BathtubColorController::DestroyFlyingBomb() {
    flight_.Kill();
    if (engine::GameObject* bomb = flyingBomb.Get()) {
        // The flight is held in flight_, but the final drop is a tween on the bomb itself and is
        // stopped here, before its object goes away.
        engine::Tweens::Kill(*bomb);
        engine::Object::Destroy(bomb);
    }
    flyingBomb.Reset();
    if (bathItemParticles != nullptr) bathItemParticles->Stop();
}

void BathtubColorController::OnActivityStarted() {
    for (StaticBubble* shape : staticBubbles) {
        if (shape != nullptr) shape->Enable();
    }
}

void BathtubColorController::OnActivityEnded() {
    for (StaticBubble* shape : staticBubbles) {
        if (shape != nullptr) shape->Disable();
    }
}

void BathtubColorController::AddWaterGradient(const BathItemData& item) {
    const BathtubColorEntry* entry = bathtubColorDatabase.FindColorEntry(item.waterPaintType, /*quiet*/ true);
    if (entry == nullptr) return;  // a shampoo without a water colour leaves the water as it is
    AddWaterGradient(entry->gradient);
}

void BathtubColorController::AddWaterGradient(const engine::Gradient& gradient) {
    for (GradientComponentManager* layer : {backgroundGradient, foregroundGradient}) {
        // A running colour change finishes first; stepping is picked up again after it.
        if (layer != nullptr && !layer->AnimationRunning()) layer->LerpGradient(gradient, WATER_STEP);
    }
}

void BathtubColorController::EnableFoamParticles(const BathItem& item) {
    const engine::Vector3 at = item.GetTransform().Position();
    // The emitter moves on each call, ahead of the early return, so foam that is already playing
    // follows the item.
    if (foamParticleTransform != nullptr) foamParticleTransform->SetPosition({at.x, at.y, foamParticleZ});
    if (activeFoam != nullptr || !item.Data()) return;
    for (FoamParticleData& set : foamParticleData) {
        if (set.foamType == item.Data()->foamType) {
            // The pointer leads into the vector, so foamParticleData must not be resized while a
            // set is active. The set stays chosen, whatever foam type comes next, until it is
            // stopped or cleared.
            activeFoam = &set;
            PlayAll(set.particleSystems);
            return;
        }
    }
}

void BathtubColorController::EnableSpongeParticles(const BathItem& item) {
    const engine::Vector3 at = item.GetTransform().Position();
    if (spongeParticleTransform != nullptr) spongeParticleTransform->SetPosition({at.x, at.y, foamParticleZ});
    if (!item.Data()) return;
    if (activeSponge == nullptr) {
        for (SpongeParticleData& set : spongeParticleData) {
            if (set.spongeType == item.Data()->spongeType) {
                activeSponge = &set;
                break;
            }
        }
    }
    // Unlike the foam, the sponge's systems get Play on each call, even when the set was chosen
    // earlier.
    if (activeSponge != nullptr) PlayAll(activeSponge->particleSystems);
}

void BathtubColorController::StopEmittingActiveFoamParticles() {
    if (activeFoam != nullptr) StopAll(activeFoam->particleSystems, false);
    activeFoam = nullptr;
}

void BathtubColorController::StopEmittingActiveSpongeParticles() {
    if (activeSponge != nullptr) StopAll(activeSponge->particleSystems, false);
    activeSponge = nullptr;
}

void BathtubColorController::ClearFoamParticles() {
    // Goes through all sets and not just the active one, because a set stopped earlier may still
    // have particles in the air.
    for (FoamParticleData& set : foamParticleData) StopAll(set.particleSystems, true);
    activeFoam = nullptr;
}

bool BathtubColorController::SetWaterAndBackgroundColor(const BathItem& item) {
    const BathItemData* data = item.Data().get();
    // After a reset or at the start of a wash the current paint is None, so an item whose paint is
    // None is refused as well.
    if (data == nullptr || animationRunning || data->waterPaintType == currentWaterPaintType) return false;
    // Looked up before the flight, so a bomb without a water colour is refused at once and the
    // caller gets false.
    if (bathtubColorDatabase.FindColorEntry(data->waterPaintType) == nullptr) {
        engine::Log::Error("Bath bomb " + data->name + ": its paint " + std::string(EnumName(data->waterPaintType)) +
                           " has no water colour; the bomb is not used");
        return false;
    }
    DropIn(item);
    return true;
}

void BathtubColorController::DropIn(const BathItem& item) {
    animationRunning = true;
    // This also stops bathItemParticles, so it has to come before the Play below.
    DestroyFlyingBomb();
    // The callbacks copy this shared pointer, which keeps the data alive for ChangeColor even if
    // the item is gone when the bomb lands.
    const std::shared_ptr<BathItemData> data = item.Data();
    engine::GameObject* bomb = engine::GameObject::Create("FlyingBathBomb", &GetTransform());
    auto* picture = bomb->AddComponent<engine::SpriteRenderer>();
    picture->SetLook(data->sprite);
    picture->SetSortingOrder(1);
    const engine::Transform* itemPicture = item.spriteRenderer != nullptr ? &item.spriteRenderer->GetTransform() : &item.GetTransform();
    bomb->GetTransform().SetLocalScale(itemPicture->LossyScale());
    bomb->GetTransform().SetPosition(item.GetTransform().Position());
    flyingBomb = bomb;

    // The flight eases out toward the target while a sine of the elapsed time lifts and lowers it.
    const engine::Vector3 from = bomb->GetTransform().LocalPosition();
    const engine::Vector3 to = targetPosition;
    const float duration = bathItemAnimationDuration;
    if (bathItemParticles != nullptr) {
        bathItemParticles->GetTransform().SetPosition(bomb->GetTransform().Position());
        bathItemParticles->Play();
    }
    engine::Ref<BathtubColorController> self(this);
    engine::Ref<engine::GameObject> flying(bomb);
    // The tween counts linearly from 0 to duration, so value is the elapsed time for the sine and
    // value / duration the progress. Only the progress is eased, by hand: at half the time, 1 -
    // 0.5 * 0.5 = 0.75 of the way is covered. A duration of 0 counts as finished, which avoids a
    // division by zero.
    flight_ = engine::Tweens::Value(0.0f, duration, duration, [self, flying, from, to, duration](const float& value) {
                  BathtubColorController* controller = self.Get();
                  engine::GameObject* go = flying.Get();
                  if (controller == nullptr || go == nullptr) return;
                  const float t = duration > 0.0f ? value / duration : 1.0f;
                  const float eased = 1.0f - (1.0f - t) * (1.0f - t);
                  engine::Vector3 at = from + (to - from) * eased;
                  at.y += controller->bathItemMovementAmplitude * std::sin(controller->bathItemMovementFrequency * value);
                  go->GetTransform().SetLocalPosition(at);
                  if (controller->bathItemParticles != nullptr) {
                      controller->bathItemParticles->GetTransform().SetPosition(go->GetTransform().Position());
                  }
              })
                  .SetEase(engine::Ease::Linear)
                  .SetTarget(this)
                  .OnComplete([self, flying, data] {
                      BathtubColorController* controller = self.Get();
                      engine::GameObject* go = flying.Get();
                      if (controller == nullptr) return;
                      if (controller->bathItemParticles != nullptr) controller->bathItemParticles->Stop();
                      if (go == nullptr) return;
                      // The sine need not be zero when the time is up, so the bomb is put exactly
                      // on the target before it drops.
                      go->GetTransform().SetLocalPosition(controller->targetPosition);
                      MinigameSound(MinigameSounds::BathBombDrop);
                      // LocalMoveY takes an end height and not a distance, so the bomb ends at a
                      // local y of DROP_Y whatever height the target has. The drop lasts a third
                      // of the flight's time.
                      engine::Tweens::LocalMoveY(go->GetTransform(), DROP_Y, controller->bathItemAnimationDuration / 3.0f)
                          .SetEase(engine::Ease::InQuad)
                          .OnComplete([self, flying, data] {
                              BathtubColorController* c = self.Get();
                              if (c == nullptr) return;
                              if (engine::GameObject* landed = flying.Get()) engine::Object::Destroy(landed);
                              c->flyingBomb.Reset();
                              c->ChangeColor(*data);
                          });
                  });
}

void BathtubColorController::ChangeColor(const BathItemData& item) {
    const BathtubColorEntry* entry = bathtubColorDatabase.FindColorEntry(item.waterPaintType);
    if (entry == nullptr) {
        // The database lost the paint while the bomb flew: nothing changes, later bombs are taken.
        animationRunning = false;
        return;
    }
    for (const BathtubParticleData& splash : bathtubParticleData) {
        if (splash.waterPaintType == item.waterPaintType && splash.particleSystem != nullptr) {
            splash.particleSystem->Play();
            break;
        }
    }
    currentGradient = entry->gradient;
    for (GradientComponentManager* layer : {backgroundGradient, foregroundGradient}) {
        if (layer != nullptr) {
            // Set ahead of SetGradient, so the direction is in place when the colour change
            // starts.
            layer->horizontal = entry->isHorizontal;
            layer->SetGradient(entry->gradient, backgroundColorChangeTime, true);
        }
    }
    if (bgController != nullptr) bgController->Setup(item, backgroundColorChangeTime);
    MinigameSound(MinigameSounds::BathBomb);
    engine::Log::Info("Bath: the water turns " + std::string(EnumName(item.waterPaintType)));
    // The flag drops here although the layers are still changing over backgroundColorChangeTime. A
    // new bomb can fly meanwhile, while the steps of AddWaterGradient wait for each layer's own
    // animation.
    animationRunning = false;
}

// Holds off bombs for the length of the wash. The water isn't touched here; the shower brings it
// back by steps through AddWaterGradient.
void BathtubColorController::WashOff(float seconds) {
    animationRunning = true;
    for (StaticBubble* shape : staticBubbles) {
        if (shape != nullptr) shape->Shrink(seconds);
    }
    if (bgController != nullptr) bgController->Reset(seconds);
    currentWaterPaintType = WaterPaintType::None;
    engine::Ref<BathtubColorController> self(this);
    // Without this, the timer of an earlier wash would clear the flag too soon: a 2 s wash begun
    // 1.5 s after another would lose it after 0.5 s.
    washEnd_.Kill();
    washEnd_ = engine::Tweens::DelayedCall(seconds, [self] {
        if (self) self->animationRunning = false;
    });
}

}  // namespace Activity::Bathtub
