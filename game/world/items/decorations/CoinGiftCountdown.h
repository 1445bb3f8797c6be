// CoinGiftCountdown: the sign on the main room's wall that counts down to the hourly coin
// gift. A coin gift box comes at a room start once an hour has passed since the game last
// quit (or the last gift came), so the sign counts from the saved "appExitTime" to an hour
// after it; once it runs out it says the gift comes at the next visit. While a coin box
// waits in the room, or before the game has ever quit, it shows no time.
//
//   sign->timer = countdown; sign->caption = label;   // built by the "CoinGiftCountdownSign" prefab
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class WorldText;
}
class TextTimer;

class CoinGiftCountdown : public engine::Behaviour {
public:
    TextTimer* timer = nullptr;
    engine::WorldText* caption = nullptr;
    std::string countingText = "Coin gift in";
    std::string readyText = "Gift next visit";
    std::string waitingText = "Coin gift";

    // Seconds until a room start would bring the gift; nullopt when no time can be shown
    // (no exit time saved yet, or a coin box already waits).
    static std::optional<int> SecondsLeft(std::int64_t now, std::optional<std::int64_t> exitTime, bool giftActive);

    void Start() override;

private:
    void SetCaption(const std::string& text);
};
