/*
 * Turns the saved exit time into one of the sign's three states. Start does the sum once through
 * SecondsLeft and picks the picture through Show; while time remains it hands the rest to the
 * timer, whose end callback moves the sign to Ready.
 */
#include "game/world/items/decorations/CoinGiftCountdown.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/timers/TextTimer.h"
#include "game/world/rooms/RoomBase.h"
#include "sdk/core/SavedData.h"

std::optional<int> CoinGiftCountdown::SecondsLeft(std::int64_t now, std::optional<std::int64_t> exitTime,
                                                  bool giftActive) {
    if (giftActive || !exitTime) return std::nullopt;
    // The room gives the gift once more than COIN_REWARD_AFTER_TIME - 1 seconds have passed.
    const std::int64_t left = *exitTime + RoomBase::COIN_REWARD_AFTER_TIME - now;
    // With a wait of 3600, an exit at 1000 and now at 1600 leave 3000 seconds; now at 5000 gives
    // -400, clamped to 0. A clock set back before the exit time shows the full wait at most.
    return static_cast<int>(std::clamp<std::int64_t>(left, 0, RoomBase::COIN_REWARD_AFTER_TIME));
}

void CoinGiftCountdown::Show(State state) {
    state_ = state;
    if (picture != nullptr) {
        picture->SetLook(state == State::Counting ? countingLook : state == State::Ready ? readyLook : waitingLook);
    }
    // Indexed by the state's value, so the order must follow the State enum.
    static constexpr const char* names[] = {"waiting", "counting", "ready"};
    engine::Log::Info(std::string("Coin gift sign: ") + names[static_cast<int>(state)]);
}

void CoinGiftCountdown::Start() {
    using Wrenfield::SavedData;
    const std::optional<std::int64_t> exitTime = RoomBase::SavedExitTime();
    const bool giftActive = SavedData::GetInt(RoomBase::COIN_GIFT_ACTIVE, 0) == 1;
    const std::optional<int> left =
        SecondsLeft(engine::Clock::UtcNow().ToUnixTimeSeconds(), exitTime, giftActive);
    if (!left) {
        Show(State::Waiting);
        return;
    }
    if (*left == 0 || timer == nullptr) {
        Show(State::Ready);
        return;
    }
    Show(State::Counting);
    timer->Initialize([this] { Show(State::Ready); }, *left, 0.0f);
    timer->Begin();
}
