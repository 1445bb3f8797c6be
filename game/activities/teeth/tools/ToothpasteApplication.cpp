/*
 * Runs the squeezing of paste onto one brush, from an empty strip to a full one. Initialize picks
 * the strip's look and puts the mask, the contact collider and the fill back at the start;
 * MoveMask is then fed steps until their running total reaches 1. That total places the mask, the
 * shader fill, the collider and the particles, so they advance together. When it is full, the
 * tools controller is told and TurnOff ends the sound, the particles and the contact.
 */
#include "game/activities/teeth/tools/ToothpasteApplication.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/activities/teeth/TeethTutorialController.h"
#include "game/activities/teeth/tools/TeethToolsController.h"
#include "game/framework/EnumNames.h"
#include "game/framework/sound/SoundController.h"

namespace TeethCleaning {

namespace {

// With t at 0.25 the result lies a quarter of the way from the first marker to the second. If
// either marker is missing it is a default vector, whatever t is.
engine::Vector3 Between(const engine::Transform* from, const engine::Transform* to, float t) {
    if (from == nullptr || to == nullptr) return {};
    return engine::Vector3::Lerp(from->Position(), to->Position(), t);
}

}  // namespace

// The first entry wins when a type is listed twice. The pointer leads into the vector, so it holds
// only while the list stays unchanged.
const ToothpasteSpriteData* ToothpasteData::Find(ToothpasteType type) const {
    for (const ToothpasteSpriteData& entry : toothpasteSpriteData) {
        if (entry.toothPasteType == type) return &entry;
    }
    return nullptr;
}

void ToothpasteApplicationController::Awake() {
    // Contact stays off until Initialize knows which paste is being applied.
    if (engine::Collider2D* collider = toothpasteApplicationCollider.Get()) collider->SetEnabled(false);
    if (engine::ParticleSystem* particles = applicationParticleSystem.Get()) particles->GetGameObject().SetActive(false);
}

void ToothpasteApplicationController::Initialize(ToothpasteType type) {
    if (engine::ParticleSystem* particles = applicationParticleSystem.Get()) particles->GetGameObject().SetActive(true);
    if (engine::Collider2D* collider = toothpasteApplicationCollider.Get()) {
        collider->SetEnabled(true);
        if (const engine::Transform* left = colliderLeftPoint.Get()) collider->GetTransform().SetPosition(left->Position());
    }
    engine::SpriteRenderer* strip = spriteRenderer.Get();
    const ToothpasteSpriteData* entry = toothpasteData ? toothpasteData->Find(type) : nullptr;
    // A missing data table and a type without an entry both end here. The error is logged and the
    // set-up goes on with the look the strip already has.
    if (entry == nullptr) {
        engine::Log::Error("ToothpasteApplicationController: the paste type " + std::string(EnumName(type)) +
                           " has no strip; the brush keeps its own");
    } else if (strip != nullptr) {
        strip->SetLook(entry->toothpasteSprite);
    }
    if (engine::Transform* mask = maskTransform.Get()) {
        if (const engine::Transform* start = startingMaskTransform.Get()) mask->SetPosition(start->Position());
    }
    currentMaskLerp = 0.0f;
    // The mask uncovers the strip from its left end: what lies behind the mask is drawn.
    if (strip != nullptr) strip->GetMaterial()->SetFloat("_FillAmount", 0.0f);
    // This must follow SetLook: the colour is averaged from the texture and look the strip has
    // now, so an earlier read would tint the particles with the previous paste.
    if (engine::ParticleSystem* particles = applicationParticleSystem.Get(); particles && strip) {
        particles->Main().startColor = CalculateAverageColor(strip->GetTexture().get(), strip->Look().color);
    }
}

void ToothpasteApplicationController::MoveMask(float step) {
    if (TeethTutorialController* hints = TeethTutorialController::Instance()) hints->CancelHint();
    // The total itself is not clamped, only the t derived from it. From 0.9 a step of 0.25 gives
    // 1.15, so everything is drawn at t = 1 and the completion test below passes.
    currentMaskLerp += step;
    const float t = std::clamp(currentMaskLerp, 0.0f, 1.0f);
    if (engine::Transform* mask = maskTransform.Get()) {
        mask->SetPosition(Between(startingMaskTransform.Get(), endingMaskTransform.Get(), t));
    }
    if (engine::SpriteRenderer* strip = spriteRenderer.Get()) strip->GetMaterial()->SetFloat("_FillAmount", t);
    engine::Collider2D* collider = toothpasteApplicationCollider.Get();
    if (collider != nullptr) collider->GetTransform().SetPosition(Between(colliderLeftPoint.Get(), colliderRightPoint.Get(), t));
    // The particles copy the collider's position, so they are placed after it has moved; otherwise
    // they would trail one step behind.
    if (engine::ParticleSystem* particles = applicationParticleSystem.Get()) {
        if (collider != nullptr) particles->GetTransform().SetPosition(collider->GetTransform().Position());
        particles->Play();
    }
    // Steps can come in quick succession, so a new squeeze sound starts only when the last one has
    // ended or none was begun.
    if (!applicationSound || !applicationSound.IsPlaying()) {
        if (SoundController* sounds = SoundController::Instance()) {
            applicationSound = sounds->PlayMinigameSound(MinigameSounds::ToothpasteSqueeze, {.volume = 1.0f});
        }
    }
    if (currentMaskLerp >= 1.0f) {
        if (TeethToolsController* tools = toolsController.Get()) tools->ToothpasteApplied();
        TurnOff();
    }
}

void ToothpasteApplicationController::TurnOff() {
    // The handle is cleared even when no sound controller exists, so the next squeeze starts from
    // an empty one.
    if (applicationSound) {
        if (SoundController* sounds = SoundController::Instance()) sounds->StopAudioSource(applicationSound);
        applicationSound.Reset();
    }
    if (engine::ParticleSystem* particles = applicationParticleSystem.Get()) particles->Stop();
    if (engine::Collider2D* collider = toothpasteApplicationCollider.Get()) collider->SetEnabled(false);
    SetEnabled(false);
}

engine::Color ToothpasteApplicationController::CalculateAverageColor(const engine::Texture* texture,
                                                                     const engine::Color& fallback) {
    // A null texture and one that is not a Texture2D both fail this cast and take the fallback.
    // The empty check below also keeps the division from using zero.
    const auto* pixels = dynamic_cast<const engine::Texture2D*>(texture);
    if (pixels == nullptr) return fallback;
    const std::vector<engine::Color> all = pixels->GetPixels();
    if (all.empty()) return fallback;
    engine::Color sum(0.0f, 0.0f, 0.0f, 1.0f);
    // Pixels weigh the same whatever their alpha: one red and one blue pixel average to 0.5 red, 0
    // green and 0.5 blue.
    for (const engine::Color& c : all) sum = engine::Color(sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a);
    const float n = static_cast<float>(all.size());
    return engine::Color(sum.r / n, sum.g / n, sum.b / n, sum.a / n);
}

}  // namespace TeethCleaning
