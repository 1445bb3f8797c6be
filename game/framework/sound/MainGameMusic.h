// MainGameMusic: the layered music of the main room, several sources playing together,
// each layer at its pair's full volume.
//
//   music->FadeIn();                               // every layer from silence over 1 s
//   music->SetMusicVolume(WorldTypeMusic::Room, 0.43f);
//   music->FadeOut();                              // down by 1 a second, then stopped
//
// Starting either fade stops the other.
#pragma once

#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/framework/sound/MusicTypes.h"

struct MusicAndVolume {
    std::vector<engine::AudioSource*> sources;  // the layers
    float volume = 1.0f;                        // the full volume of every layer

    const std::vector<engine::AudioSource*>& Sources() const { return sources; }
    float Volume() const { return volume; }
};

class MainGameMusic : public engine::Behaviour {
public:
    static constexpr float FADE_SECONDS = 1.0f;

    MusicAndVolume roomMusic;

    const std::vector<std::pair<WorldTypeMusic, MusicAndVolume*>>& AllSources() const { return allSources; }

    void AddSources();
    void FadeIn();
    void FadeOut();
    // Every layer of the room music, whatever the world kind.
    void SetMusicVolume(WorldTypeMusic type, float volume);
    void ResetMusicVolume(WorldTypeMusic type);

    void Awake() override;

private:
    engine::Routine FadeInRoutine();
    engine::Routine FadeOutRoutine();
    void StopFades();

    std::vector<std::pair<WorldTypeMusic, MusicAndVolume*>> allSources;
    engine::RoutineHandle fade_;
};
