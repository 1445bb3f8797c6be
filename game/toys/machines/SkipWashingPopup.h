// SkipWashingPopup: the popup the washing machine's countdown opens. It shows the time left
// now and after the speed-up, and finishes the wash for a rewarded ad (or, while rewarded
// ads are unavailable, for the rewards data's egg-time skip cost in coins: the one price the
// game has for both skips). It closes itself once the countdown is over.
//
//   SkipWashingPopup::OpenFor(machine);     // the room's popups manager shows it, then Init
#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "game/framework/popups/CoinPopups.h"

class RewardsData;
class SpeedUpTimer;
class ToyWashingMachine;

class SkipWashingPopup : public SimpleAdPopup {
public:
    static constexpr const char* PREFAB = "SkipWashingPopup";  // layout: prefabs/SkipWashingPopup
    static void RegisterPrefab();
    // Shows the popup through the current room's popups manager and binds it to the machine;
    // false when it cannot show now.
    static bool OpenFor(ToyWashingMachine& machine);

    std::shared_ptr<const RewardsData> rewardsData;  // the game's asset when unset
    SpeedUpTimer* speedUp = nullptr;

    SkipWashingPopup() { animateIn = true; }

    void Init(ToyWashingMachine& machine);
    ToyWashingMachine* Machine() const;
    void OnRewardComplete(bool success);

    void Awake() override;
    void Update() override;

private:
    const RewardsData* Rewards();
    engine::Ref<engine::Behaviour> washingMachine_;
};
