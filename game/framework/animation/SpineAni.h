// SpineAni and SpineAniSound: the game's references to one animation of a creature's or a
// prop's skeleton, with the track it plays on (and, for SpineAniSound, a clip that plays
// with it). Tracks mix; a higher number blends over the lower ones.
//
//   SpineAni wave(AnimationReferenceAsset::Named("wave"), static_cast<int>(AnimationTrack::Emotion));
//   controller.PlayAnimation(wave, false);
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

enum class AnimationTrack { Special = 0, Emotion = 1, Eat = 2, Movement = 3 };

// Names one animation of a skeleton; shared by every reference edited with the same asset.
struct AnimationReferenceAsset {
    std::string animationName;

    static std::shared_ptr<const AnimationReferenceAsset> Named(std::string name) {
        return std::make_shared<const AnimationReferenceAsset>(AnimationReferenceAsset{std::move(name)});
    }
};

using AnimationReference = std::shared_ptr<const AnimationReferenceAsset>;

class SpineAni {
public:
    SpineAni() = default;
    SpineAni(AnimationReference refAni, int track) : track(track), refAni(std::move(refAni)) {}
    virtual ~SpineAni() = default;

    int Track() const { return track; }
    int Ind() const { return track; }
    const AnimationReference& RefAni() const { return refAni; }
    // The reference names an animation.
    bool IsSet() const { return refAni != nullptr && !refAni->animationName.empty(); }

    int track = 0;
    AnimationReference refAni;
};

class SpineAniSound : public SpineAni {
public:
    SpineAniSound() = default;
    explicit SpineAniSound(const SpineAni& ani, std::shared_ptr<const engine::AudioClip> clip = nullptr)
        : SpineAni(ani.refAni, ani.track), clip(std::move(clip)) {}

    const std::shared_ptr<const engine::AudioClip>& Clip() const { return clip; }

    std::shared_ptr<const engine::AudioClip> clip;
};
