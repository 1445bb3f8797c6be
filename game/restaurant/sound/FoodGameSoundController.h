// FoodGameSoundController: the serving scene's sound board. Restaurant sounds play by
// name through the game's SoundController; creature voices play one at a time (a repeated
// reaction is not restarted while it plays, another one stops it), and the customer's talk
// loop repeats while the bubble lists an order, pausing for reactions.
//
//   sounds->PlayAnimalSound(FoodGameSounds::Approve, 1.0f);
//   sounds->PlayLoopAnimalSound(AnimalSounds::AnimalConversation, [bubble] { return bubble->IsActiveListing(); });
//   sounds->StopAnimalLoopingSound(true);
//
// The list asset (assets/audio/sounds/FoodGameSounds.json) has the shape of the game's
// sound lists, with FoodGameSounds names as types; its clips come from the restaurant's
// clip list (assets/audio/restaurant_clips.json). Without the sound service nothing plays.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/framework/EnumNames.h"
#include "game/framework/sound/SoundBase.h"
#include "game/framework/sound/SoundTypes.h"
#include "game/framework/sound/SoundHandle.h"

enum class FoodGameSounds : int {
    Approve = 0, Disapprove = 1, Sad = 2, IngredientPlaced = 3, Sauce = 4, OrderMove = 5, OrderComplete = 6,
    Tips = 7, OrderFailed = 8, Lose = 9, Win = 10,
};

template <>
struct EnumNames<FoodGameSounds> {
    using F = FoodGameSounds;
    static constexpr std::array<std::pair<F, std::string_view>, 11> entries{{
        {F::Approve, "Approve"}, {F::Disapprove, "Disapprove"}, {F::Sad, "Sad"},
        {F::IngredientPlaced, "IngredientPlaced"}, {F::Sauce, "Sauce"}, {F::OrderMove, "OrderMove"},
        {F::OrderComplete, "OrderComplete"}, {F::Tips, "Tips"}, {F::OrderFailed, "OrderFailed"},
        {F::Lose, "Lose"}, {F::Win, "Win"},
    }};
};

class FoodGameSoundController : public engine::Behaviour {
public:
    static constexpr const char* SOUNDS_PATH = "audio/sounds/FoodGameSounds";
    static constexpr const char* CLIPS_PATH = "audio/restaurant_clips";

    struct FoodSoundEntry : SoundBase<FoodGameSounds> {
        FoodGameSounds type = FoodGameSounds::Approve;
        FoodGameSounds Type() const override { return type; }
    };

    // Scene data; read from SOUNDS_PATH when the scene leaves it empty.
    std::vector<FoodSoundEntry> sounds;

    std::map<FoodGameSounds, const SoundClips*> soundsMap;
    SoundHandle animalSound;
    engine::RoutineHandle loopingAnimalSequence;
    bool animalLoopInterrupt = false;
    std::optional<AnimalSounds> currentSound;
    std::optional<FoodGameSounds> currentFoodSound;

    bool IsAnimalLoopPlaying() const { return static_cast<bool>(loopingAnimalSequence); }

    SoundHandle PlaySound(FoodGameSounds sound, float volume);
    void PlayAnimalSound(FoodGameSounds sound, float volume);
    void PlayAnimalSound(AnimalSounds sound, float volume);
    void PlayLoopAnimalSound(AnimalSounds sound, std::function<bool()> playCheck);
    void StopAnimalLoopingSound(bool stopCurrentPlay);
    bool CheckAndDisableAnimalSound(bool isSameSound);
    void PlayEndGameSounds(bool won);
    void PlayTipsSound(int reward);
    void PlayCompleteFood();

    // The list asset's entries; missing clips and unknown types are logged and left out.
    static std::vector<FoodSoundEntry> LoadSounds(std::string_view resourcePath);

    void Awake() override;

private:
    bool VoicePlaying() const;
    engine::Routine TalkLoop(AnimalSounds sound, std::function<bool()> playCheck);
};
