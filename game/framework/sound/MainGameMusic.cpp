/*
 * Fades the room's layers in and out together with one coroutine at a time, whose handle is kept
 * in fade_. Both fades walk allSources, so AddSources has to run first; setting or resetting the
 * volume works on roomMusic directly.
 */
#include "game/framework/sound/MainGameMusic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void MainGameMusic::Awake() {
    // Made on its own it lasts the run; as a child of the music service it goes with it.
    if (GetTransform().Parent() == nullptr) engine::Object::DontDestroyOnLoad(&GetGameObject());
}

void MainGameMusic::AddSources() { allSources = {{WorldTypeMusic::Room, &roomMusic}}; }

void MainGameMusic::StopFades() {
    if (fade_) StopCoroutine(fade_);
    fade_ = {};
}

void MainGameMusic::FadeIn() {
    StopFades();
    fade_ = StartCoroutine(FadeInRoutine());
}

void MainGameMusic::FadeOut() {
    StopFades();
    fade_ = StartCoroutine(FadeOutRoutine());
}

engine::Routine MainGameMusic::FadeInRoutine() {
    for (const auto& [world, music] : allSources) {
        for (engine::AudioSource* layer : music->sources) {
            layer->SetVolume(0.0f);
            layer->Play();
        }
    }
    float timer = 0.0f;
    // The volume is written before the end check, so the last step lands on full volume: a timer
    // of 1.03 clamps to a share of 1.
    while (true) {
        timer += engine::Time::DeltaTime();
        const float share = std::clamp(timer / FADE_SECONDS, 0.0f, 1.0f);
        for (const auto& [world, music] : allSources) {
            for (engine::AudioSource* layer : music->sources) layer->SetVolume(share * music->volume);
        }
        if (timer >= FADE_SECONDS) break;
        co_await engine::WaitForEndOfFrame();
    }
}

// Each layer drops from its present volume, so one lowered to 0.43 is silent after 0.43 s, yet it
// is stopped only when the full second is over.
engine::Routine MainGameMusic::FadeOutRoutine() {
    float timer = 0.0f;
    while (timer < FADE_SECONDS) {
        const float dt = engine::Time::DeltaTime();
        timer = std::min(timer + dt, FADE_SECONDS);
        for (const auto& [world, music] : allSources) {
            for (engine::AudioSource* layer : music->sources) {
                layer->SetVolume(std::clamp(layer->Volume() - dt, 0.0f, music->volume));
            }
        }
        co_await engine::WaitForEndOfFrame();
    }
    for (const auto& [world, music] : allSources) {
        for (engine::AudioSource* layer : music->sources) {
            // Stopping comes first, so that restoring the full volume is not heard.
            layer->Stop();
            layer->SetVolume(music->volume);
        }
    }
}

void MainGameMusic::SetMusicVolume(WorldTypeMusic, float volume) {
    for (engine::AudioSource* layer : roomMusic.sources) layer->SetVolume(volume);
}

void MainGameMusic::ResetMusicVolume(WorldTypeMusic) {
    for (engine::AudioSource* layer : roomMusic.sources) layer->SetVolume(roomMusic.volume);
}
