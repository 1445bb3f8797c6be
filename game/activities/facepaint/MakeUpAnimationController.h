// The face-paint creature's animations and the activity's sounds.
//
// MakeUpAnimationsData (data/facepaint/MakeUpAnimationsData): per make-up type the
// animation that turns the creature towards each face side and the inspect animations
// played when a make-up is finished; the idle chain; the creature's voice sounds by name;
// the wipe animations; and per kind an extra looping animation (goth and alien).
//
// MakeUpAnimationController plays them on the scene creature: an endless chain of random
// idles on the movement track, each with its voice sound as it starts (the first after a
// restart is silent), the turn towards the painted side on the emotion track, the inspect
// animation when a tool is done. A new voice request drops one still waiting for its delay.
//
//   anim->PlayIdleAnimation(false);
//   anim->PlayMakeUpAnimation(MakeUpType::Blush, FaceDirection::Left);
//
// MakeUpSoundController holds the tool sounds (data/facepaint/MakeUpSounds): the selection
// sound and the looping paint sounds.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/appearance/makeup/MakeUpData.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/sound/SoundHandle.h"

enum class MakeUpAnimalSounds : int { None = 0, Cheek = 1, Forehead = 2, Nose = 3, Happy = 4 };

template <>
struct EnumNames<MakeUpAnimalSounds> {
    using M = MakeUpAnimalSounds;
    static constexpr std::array<std::pair<M, std::string_view>, 5> entries{{
        {M::None, "None"}, {M::Cheek, "Cheek"}, {M::Forehead, "Forehead"}, {M::Nose, "Nose"}, {M::Happy, "Happy"},
    }};
};

struct MakeUpAnimationWithSound {
    std::string animationReference;
    MakeUpAnimalSounds sound = MakeUpAnimalSounds::None;
    float delay = 0.0f;

    const std::string& Animation() const { return animationReference; }
    MakeUpAnimalSounds Sound() const { return sound; }
    float Delay() const { return delay; }
    bool operator==(const MakeUpAnimationWithSound&) const = default;
};

struct MakeUpDirectionAnimation {
    FaceDirection faceDirection = FaceDirection::Front;
    std::string animationReference;

    FaceDirection Direction() const { return faceDirection; }
    const std::string& Animation() const { return animationReference; }
};

struct MakeUpTypeAnimations {
    MakeUpType type = MakeUpType::Blush;
    std::vector<MakeUpDirectionAnimation> animationList;
    std::vector<MakeUpAnimationWithSound> animationInspectList;
};

// The clips (by name) a creature sound picks from.
struct MakeUpAnimationSound {
    MakeUpAnimalSounds soundType = MakeUpAnimalSounds::None;
    std::vector<std::string> audioClip;

    MakeUpAnimalSounds SoundType() const { return soundType; }
    const std::vector<std::string>& Audio() const { return audioClip; }
};

using MakeUpTypeAnimDictionary = std::map<MakeUpType, std::vector<MakeUpDirectionAnimation>>;
using MakeUpInspectAnimDictionary = std::map<MakeUpType, std::vector<MakeUpAnimationWithSound>>;
using MakeUpAnimationSoundDictionary = std::map<MakeUpAnimalSounds, std::vector<std::string>>;

class MakeUpAnimationsData {
public:
    static constexpr const char* RESOURCE_PATH = "data/facepaint/MakeUpAnimationsData";

    std::vector<MakeUpTypeAnimations> makeUpTypeAnimations;
    std::vector<MakeUpAnimationWithSound> idleAnimations;
    std::vector<MakeUpAnimationSound> animationSounds;  // one entry per sound
    std::string wipeMakeUpAnimation;
    std::string wipeMakeUpFadeAnimation;
    std::map<BabyTypes, std::string> kindAnimations;  // extra looping animation of a kind

    const std::vector<MakeUpAnimationWithSound>& IdleAnimations() const { return idleAnimations; }
    // The lists looked up by type or sound; each lookup is built from its list on first use
    // and kept (the first entry of a type or sound counts).
    const MakeUpTypeAnimDictionary& TypeAnimDictionary() const;
    const MakeUpInspectAnimDictionary& InspectAnimDictionary() const;
    const MakeUpAnimationSoundDictionary& AnimationSoundDictionary() const;
    // Null when the data has no entry for the type.
    const std::vector<MakeUpDirectionAnimation>* DirectionAnimations(MakeUpType type) const;
    const std::vector<MakeUpAnimationWithSound>* InspectAnimations(MakeUpType type) const;

    // Entries that do not read are logged and left out.
    static std::shared_ptr<const MakeUpAnimationsData> FromJson(const nlohmann::json& json, std::string_view asset);
    static std::shared_ptr<const MakeUpAnimationsData> Load(std::string_view path = RESOURCE_PATH);

private:
    mutable std::optional<MakeUpTypeAnimDictionary> makeUpTypeAnimDictionary;
    mutable std::optional<MakeUpInspectAnimDictionary> makeUpInspectAnimDictionary;
    mutable std::optional<MakeUpAnimationSoundDictionary> makeUpAnimationSoundDictionary;
};

class MakeUpAnimationController : public engine::Behaviour {
public:
    static constexpr float ANIM_MIX_DURATION = 0.1f;
    static constexpr int MOVEMENT_TRACK = 3;
    static constexpr int EMOTION_TRACK = 1;
    static constexpr int SPECIAL_TRACK = 0;

    std::shared_ptr<const MakeUpAnimationsData> animationsData;
    engine::SkeletonAnimation* animal = nullptr;

    void PlayMakeUpAnimation(MakeUpType type, FaceDirection faceDirection);
    void PlayInspectAnimation(MakeUpType type);
    void PlayIdleAnimation(bool instant);
    void PlayAnimSound(MakeUpAnimalSounds sound, float soundDelay);
    void CancelAnimDelayedSounds();
    void ClearTrack(int track);
    // Seconds of the wipe animation, 0 when it does not play.
    float PlayWipeAnimation(bool useFadeAnim);
    const MakeUpAnimationsData* AnimationsData() const { return animationsData.get(); }

    // What the chain last picked (none right after a restart); tests read it.
    const std::optional<MakeUpAnimationWithSound>& PreviousAnim() const { return previousAnim_; }
    bool HasPendingSound() const { return static_cast<bool>(pendingSound_); }

    void OnDestroy() override;

private:
    void PlayRandomIdleAnimation();
    void HookIdleStart(const std::shared_ptr<engine::TrackEntry>& entry);
    engine::AnimationState* State() const;
    std::shared_ptr<const engine::Animation> Find(const std::string& name) const;
    engine::Routine DelayedSound(std::shared_ptr<engine::AudioClip> clip, float delay);

    std::optional<MakeUpAnimationWithSound> previousAnim_;
    engine::RoutineHandle pendingSound_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    int chain_ = 0;  // a restart of the idle chain orphans the hooks of the previous one
};

class MakeUpSoundController : public engine::Behaviour {
public:
    static constexpr const char* RESOURCE_PATH = "data/facepaint/MakeUpSounds";

    // A tool sound and its clips, as the sound list names them.
    struct MakeUpSoundEntry {
        MakeUpSounds type = MakeUpSounds::ToolSelection;
        std::vector<std::shared_ptr<engine::AudioClip>> clips;
    };

    std::vector<MakeUpSoundEntry> makeUpSoundEntries;
    // The first clip of each entry, by sound.
    std::map<MakeUpSounds, std::shared_ptr<engine::AudioClip>> makeUpSounds;

    // Reads the list (clips named in it) when the map is still empty.
    void LoadSounds(std::string_view path = RESOURCE_PATH);
    void PlayMakeUpSound(MakeUpSounds type, float volume, float delay);
    SoundHandle PlayMakeUpLoopSound(MakeUpSounds type, float volume, float fadeInDuration);

    void Awake() override { LoadSounds(); }
};
