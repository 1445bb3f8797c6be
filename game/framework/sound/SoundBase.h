// SoundBase<T>: one entry of a sound-list asset: the clips of one sound kind of an area
// (T is that area's kind enumeration). Each area's entry class names its kind.
//
//   struct UISound : SoundBase<UISounds> {
//       UISounds kind;
//       UISounds Type() const override { return kind; }
//   };
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

using SoundClips = std::vector<std::shared_ptr<engine::AudioClip>>;

template <typename T>
class SoundBase {
public:
    virtual ~SoundBase() = default;

    std::string name;  // a label for the editor
    SoundClips clips;

    const SoundClips& Clips() const { return clips; }
    virtual T Type() const = 0;
};
