// SoundHandle: one playing sound of the SoundController (see SoundController.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}
class SoundSource;
class SoundController;

// One playing sound as the Play family hands it out. A pooled source goes back to the pool
// when its sound ends and is soon given to another sound, so a keeper holds this handle,
// never the source: once its own sound has ended the handle is spent, and stopping it or
// setting its volume leaves the source's next sound alone. A one-shot on the shared source
// gives a handle that reports the source but that nothing stops.
//
//   loop = sounds->PlayUISound(UISounds::Pop, {.isLooping = true});
//   loop.SetVolume(0.5f);
//   StopAndRelease(loop);  // stops it if it still plays, and empties the handle
class SoundHandle {
public:
    SoundHandle() = default;
    SoundHandle(std::nullptr_t) {}  // empty, as `return nullptr;` when nothing started

    // The source while it still carries this sound (playing or waiting for its delay);
    // nullptr for an empty or spent handle.
    engine::AudioSource* Source() const;
    // Whether this handle names a sound that was started and is still its source's.
    explicit operator bool() const { return Source() != nullptr; }
    bool IsPlaying() const;
    // On the pooled source only; the shared one-shot source is left as it is.
    void SetVolume(float volume) const;
    void SetPitch(float pitch) const;
    bool IsPooled() const { return playback_ != 0; }
    void Reset() { *this = {}; }

    // An empty or spent handle equals nullptr.
    friend bool operator==(const SoundHandle& a, std::nullptr_t) { return !a; }
    friend bool operator==(const SoundHandle& a, const SoundHandle& b) {
        return a.source_.Id() == b.source_.Id() && a.playback_ == b.playback_;
    }

private:
    friend class SoundController;
    SoundHandle(SoundSource* pooled, engine::AudioSource* shared);

    engine::Ref<SoundSource> sound_;
    engine::Ref<engine::AudioSource> source_;
    std::uint64_t playback_ = 0;
};
