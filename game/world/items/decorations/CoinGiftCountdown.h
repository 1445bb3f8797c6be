// CoinGiftCountdown: the sign on the main room's wall that counts down to the hourly coin
// gift. A coin gift box comes at a room start once an hour has passed since the game last
// quit (or the last gift came), so the sign counts from the saved "appExitTime" to an hour
// after it; once it runs out it shows that the gift comes at the next visit. While a coin
// box waits in the room, or before the game has ever quit, it shows no time. It speaks in
// pictures: the chest beside the digits while counting, the chest under a moon once the
// gift waits for the next visit, the chest alone otherwise.
//
//   sign->timer = countdown; sign->picture = chest;   // built by the "CoinGiftCountdownSign" prefab
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/PlaceholderLook.h"

namespace engine {
class SpriteRenderer;
}
class TextTimer;

class CoinGiftCountdown : public engine::Behaviour {
public:
    enum class State { Waiting, Counting, Ready };

    TextTimer* timer = nullptr;
    engine::SpriteRenderer* picture = nullptr;
    engine::PlaceholderLook waitingLook;
    engine::PlaceholderLook countingLook;
    engine::PlaceholderLook readyLook;

    State CurrentState() const { return state_; }

    // Seconds until a room start would bring the gift; nullopt when no time can be shown
    // (no exit time saved yet, or a coin box already waits).
    static std::optional<int> SecondsLeft(std::int64_t now, std::optional<std::int64_t> exitTime, bool giftActive);

    void Start() override;

private:
    void Show(State state);
    State state_ = State::Waiting;
};
