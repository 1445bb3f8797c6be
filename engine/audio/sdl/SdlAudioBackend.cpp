/*
 * Plays the renderer's mix through SDL. CreateSdlAudioBackend opens the default device, Start
 * hands over the renderer and unpauses, and from then on SDL's audio thread calls Fill, which has
 * the renderer write each block straight into the device buffer. The renderer pointer is shared by
 * both threads and changes only under the device lock. Open must succeed before Start or Stop,
 * since both use the device id it sets.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "engine/audio/AudioRenderer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int WANTED_RATE = 48000;
constexpr Uint16 BLOCK_FRAMES = 1024;  // about 21 ms at 48 kHz

class SdlAudioBackend final : public AudioBackend {
public:
    SdlAudioBackend() = default;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // Undoes only what Open achieved: when the device failed to open, device_ is 0 but the
    // subsystem still has to be released.
    ~SdlAudioBackend() override {
        if (device_ != 0) {
            Stop();
            SDL_CloseAudioDevice(device_);
        }
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // False (logged) when there is no audio device to open.
    bool Open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("SDL audio: no audio here (") + SDL_GetError() + "); sound stays off");
            return false;
        }
        subsystem_ = true;
        SDL_AudioSpec wanted{};
        wanted.freq = WANTED_RATE;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = AudioSystem::CHANNELS;
        wanted.samples = BLOCK_FRAMES;
        wanted.callback = &SdlAudioBackend::Fill;
        wanted.userdata = this;
        SDL_AudioSpec obtained{};
        // Only the rate may differ from what we ask: SDL converts format and channels.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (device_ == 0) {
            Log::Warning(std::string("SDL audio: cannot open an output device (") + SDL_GetError() +
                         "); sound stays off");
            return false;
        }
        // The device may run at, say, 44100 Hz. AudioSystem builds its renderer from SampleRate(),
        // so pitch and clock depend on keeping the obtained rate.
        rate_ = obtained.freq;
        Log::Info("SDL audio: " + std::to_string(rate_) + " Hz on '" + SDL_GetCurrentAudioDriver() + "'");
        return true;
    }

    const char* Name() const override { return "sdl"; }
    int SampleRate() const override { return rate_; }

    void Start(AudioRenderer& renderer) override {
        SDL_LockAudioDevice(device_);
        renderer_ = &renderer;
        SDL_UnlockAudioDevice(device_);
        // Unpausing comes after the pointer is set, so the first block already comes from the
        // renderer.
        SDL_PauseAudioDevice(device_, 0);
    }

    void Stop() override {
        SDL_PauseAudioDevice(device_, 1);
        // Taking the lock waits for a running callback, so the renderer may go after this.
        SDL_LockAudioDevice(device_);
        renderer_ = nullptr;
        SDL_UnlockAudioDevice(device_);
    }

private:
    // On SDL's audio thread, with the device lock held.
    static void Fill(void* self, Uint8* stream, int bytes) {
        auto* backend = static_cast<SdlAudioBackend*>(self);
        if (!backend->renderer_) {
            std::memset(stream, 0, static_cast<std::size_t>(bytes));
            return;
        }
        // A frame is one float per channel, 8 bytes in stereo: a block of 8192 bytes is 1024
        // frames.
        const int frames = bytes / static_cast<int>(sizeof(float) * AudioSystem::CHANNELS);
        backend->renderer_->Render(reinterpret_cast<float*>(stream), frames);
    }

    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;
    int rate_ = WANTED_RATE;
    AudioRenderer* renderer_ = nullptr;  // guarded by the device lock
};

}  // namespace

std::unique_ptr<AudioBackend> CreateSdlAudioBackend() {
    auto backend = std::make_unique<SdlAudioBackend>();
    // The early return destroys the backend, which releases whatever Open had acquired.
    if (!backend->Open()) return nullptr;
    return backend;
}

}  // namespace engine
