#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

struct SystemState {
    std::unique_ptr<AudioBackend> backend;
    std::unique_ptr<AudioRenderer> renderer;
    std::vector<AudioSource*> sources;
    std::uint64_t epoch = 0;
    bool registered = false;
    bool updating = false;
    int realVoices = 0;
    int virtualVoices = 0;
};

SystemState& S() {
    // Never destroyed: components may still reach it from static destructors at exit.
    static auto* state = new SystemState();
    return *state;
}

void StartBackend(std::unique_ptr<AudioBackend> backend) {
    SystemState& s = S();
    if (s.backend) s.backend->Stop();
    s.backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    s.renderer = std::make_unique<AudioRenderer>(s.backend->SampleRate(), AudioSystem::CHANNELS);
    s.backend->Start(*s.renderer);
    // A clock that follows the frame's time catches up now, not at the next frame: a
    // delay asked before then would otherwise be swallowed by the jump.
    s.backend->Pump();
}

SystemState& Ready() {
    SystemState& s = S();
    if (!s.backend) StartBackend(nullptr);
    return s;
}

}  // namespace

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    Attach();
    StartBackend(std::move(backend));
    // Voice ids of the old renderer mean nothing to the new one.
    for (AudioSource* source : S().sources) {
        source->main_ = 0;
        source->oneShots_.clear();
    }
}

AudioBackend& AudioSystem::Backend() { return *Ready().backend; }

AudioRenderer& AudioSystem::Renderer() { return *Ready().renderer; }

void AudioSystem::Attach() {
    SystemState& s = Ready();
    const std::uint64_t epoch = Engine::Instance().Epoch();
    if (s.registered && s.epoch == epoch) return;
    if (s.epoch != epoch) {
        s.renderer->Reset();
        AudioListener::ResetGlobals();
        for (AudioSource* source : s.sources) {
            source->main_ = 0;
            source->oneShots_.clear();
        }
    }
    s.epoch = epoch;
    s.registered = true;
    Engine::Instance().AddSystem(FramePhase::Input, [] { Backend().Pump(); }, PUMP_ORDER);
    Engine::Instance().AddSystem(FramePhase::LateUpdate, [] { Update(); }, UPDATE_ORDER);
    s.backend->Pump();  // as in StartBackend: first use may come in the middle of a run
}

void AudioSystem::Update() {
    Attach();
    SystemState& s = S();
    if (s.updating) return;
    s.updating = true;
    s.renderer->SetListenerGain(AudioListener::Volume());
    for (AudioSource* source : s.sources) source->Sync();
    s.renderer->RemoveFinished();

    // The voice limit: the loudest voices by priority are mixed, the rest keep time.
    struct Rank {
        VoiceId id;
        int priority;
        float gain;
    };
    std::vector<Rank> ranks;
    const std::int64_t now = s.renderer->DspSample();
    for (AudioSource* source : s.sources) {
        auto consider = [&](VoiceId id) {
            s.renderer->Read(id, [&](const Voice& voice) {
                if (voice.Sounding(now)) ranks.push_back({id, source->priority_, voice.gain});
            });
        };
        if (source->main_) consider(source->main_);
        for (const auto& shot : source->oneShots_) consider(shot.voice);
    }
    std::stable_sort(ranks.begin(), ranks.end(), [](const Rank& a, const Rank& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.gain > b.gain;
    });
    int real = 0;
    for (const Rank& r : ranks) {
        const bool audible = r.gain > 0.0f && real < MAX_REAL_VOICES;
        if (audible) ++real;
        s.renderer->Edit(r.id, [audible](Voice& v) { v.isVirtual = !audible; });
    }
    s.realVoices = real;
    s.virtualVoices = static_cast<int>(ranks.size()) - real;
    s.updating = false;
}

int AudioSystem::RealVoiceCount() { return S().realVoices; }
int AudioSystem::VirtualVoiceCount() { return S().virtualVoices; }

void AudioSystem::Register(AudioSource* source) { S().sources.push_back(source); }

void AudioSystem::Unregister(AudioSource* source) { std::erase(S().sources, source); }

}  // namespace engine
