// SkipEggTimePopup: the popup an egg's timer opens. It shows the egg and the hatched egg
// in the kind's colour and the timer before and after the speed-up, and sells the skip
// for a rewarded ad (or the coin price where ads are off). A paid skip adds the reward's
// skip minutes to the egg's timer and writes the new total into the creature's record;
// an egg that went away meanwhile is left alone.
//
//   popup->Init(egg);                        // the room, when the egg's timer is touched
#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "game/framework/popups/CoinPopups.h"

namespace engine::ui {
class Image;
}
class AnimalBabyBehaviour;
class RewardsData;
class ShopController;
class SpeedUpTimer;

class TimerCanvas;
namespace engine {
class Transform;
}

// A time display of a skip popup: a track, the fill that slides along it and the time left
// above it, from the layout part's "frame", "track", "fill" and "text".
TimerCanvas* BuildTimerCanvas(const char* name, engine::Transform& parent, const nlohmann::json& part);

class UiCreatureFigure;

class SkipEggTimePopup : public SimpleAdPopup {
public:
    static constexpr const char* PREFAB = "SkipEggTimePopup";  // layout: prefabs/SkipEggTimePopup
    static void RegisterPrefab();

    std::shared_ptr<const RewardsData> rewardsData;  // the game's asset when unset
    SpeedUpTimer* speedUp = nullptr;
    // The kind's own egg as it waits, and as it looks about to hatch (cracked, wobbling).
    UiCreatureFigure* egg1 = nullptr;
    UiCreatureFigure* egg2 = nullptr;
    static constexpr const char* WAITING_ANIMATION = "eggWait";
    static constexpr const char* HATCHING_ANIMATION = "eggIdle3";
    ShopController* shopController = nullptr;

    SkipEggTimePopup() { animateIn = true; }

    void Init(AnimalBabyBehaviour& egg);
    // The egg the popup was opened for, while it exists.
    AnimalBabyBehaviour* Egg() const { return abb_.Get(); }
    // The reward handler: a successful skip shortens the remembered egg's timer.
    void OnSkipResult(bool success);

    void Awake() override;

private:
    const RewardsData* Rewards();

    engine::Ref<AnimalBabyBehaviour> abb_;
};
