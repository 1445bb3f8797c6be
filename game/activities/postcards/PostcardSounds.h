// The postcard activity's sound requests, each noted in the room call log so that tests
// can tell which feedback a touch gave.
#pragma once

#include <string>

#include "game/world/hub/HubSounds.h"

namespace PostcardSounds {

inline void UI(UISounds sound, const SoundParams& params = {}) {
    RoomCallLog::Record("UISounds." + std::string(EnumName(sound)));
    if (auto* sounds = SoundController::Instance()) sounds->PlayUISound(sound, params);
}

inline void Interaction(InteractionSounds sound) { HubSounds::PlayInteraction(sound); }

inline void Animal(AnimalSounds sound) {
    RoomCallLog::Record("AnimalSounds." + std::string(EnumName(sound)));
    if (auto* sounds = SoundController::Instance()) sounds->PlayAnimalSound(sound);
}

inline void Minigame(MinigameSounds sound) {
    RoomCallLog::Record("MinigameSounds." + std::string(EnumName(sound)));
    if (auto* sounds = SoundController::Instance()) sounds->PlayMinigameSound(sound);
}

}  // namespace PostcardSounds
