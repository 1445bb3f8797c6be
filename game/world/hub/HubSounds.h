// The hub's sound requests: each plays through the sound controller and is noted in the
// room's call log, so tests can see which feedback a tap gave.
#pragma once

#include <string>

#include "game/framework/sound/SoundController.h"
#include "game/framework/RoomCallLog.h"

namespace HubSounds {

inline void PlayUI(UISounds sound) {
    RoomCallLog::Record("UISounds." + std::string(EnumName(sound)));
    if (auto* sounds = SoundController::Instance()) sounds->PlayUISound(sound);
}

inline void PlayToy(MainRoomToysSounds sound, float x) {
    RoomCallLog::Record("MainRoomToysSounds." + std::string(EnumName(sound)));
    SoundParams params;
    params.positionX = x;
    if (auto* sounds = SoundController::Instance()) sounds->PlayMainRoomToySound(sound, params);
}

inline void PlayInteraction(InteractionSounds sound) {
    RoomCallLog::Record("InteractionSounds." + std::string(EnumName(sound)));
    if (auto* sounds = SoundController::Instance()) sounds->PlayInteractionSound(sound);
}

}  // namespace HubSounds
