/*
 * Holds the global volume and pause flag, and a list of enabled listeners that works as a stack.
 * OnEnable puts a listener on top, and OnDisable or destruction takes it out wherever it stands.
 * Position follows whichever listener is then on top.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

struct ListenerState {
    float volume = 1.0f;
    bool paused = false;
    std::vector<AudioListener*> enabled;  // the last is in use
};

ListenerState& L() {
    // Never destroyed: components may still reach it from static destructors at exit.
    static auto* state = new ListenerState();
    return *state;
}

}  // namespace

AudioListener::~AudioListener() { std::erase(L().enabled, this); }

float AudioListener::Volume() {
    AudioSystem::Attach();
    return L().volume;
}

void AudioListener::SetVolume(float volume) {
    AudioSystem::Attach();
    // A NaN or an infinity gives silence. The value is stored before Update runs, so that call can
    // already see it.
    L().volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    AudioSystem::Update();
}

bool AudioListener::Pause() {
    AudioSystem::Attach();
    return L().paused;
}

void AudioListener::SetPause(bool paused) {
    AudioSystem::Attach();
    L().paused = paused;
    AudioSystem::Update();
}

AudioListener* AudioListener::Current() { return L().enabled.empty() ? nullptr : L().enabled.back(); }

Vector3 AudioListener::Position() {
    AudioListener* current = Current();
    return current ? current->GetTransform().Position() : Vector3{};
}

void AudioListener::OnEnable() {
    // Erasing first keeps the list free of duplicates, so one erase is enough to remove a
    // listener. With A and then B enabled, disabling B makes A current again.
    std::erase(L().enabled, this);
    L().enabled.push_back(this);
}

void AudioListener::OnDisable() { std::erase(L().enabled, this); }

// Leaves the enabled list alone, because those components are still alive.
void AudioListener::ResetGlobals() {
    L().volume = 1.0f;
    L().paused = false;
}

}  // namespace engine
