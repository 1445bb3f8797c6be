#include "game/world/items/decorations/CoinGiftCountdown.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "engine/text/WorldText.h"
#include "game/framework/timers/TextTimer.h"
#include "game/world/rooms/RoomBase.h"
#include "sdk/core/SavedData.h"

std::optional<int> CoinGiftCountdown::SecondsLeft(std::int64_t now, std::optional<std::int64_t> exitTime,
                                                  bool giftActive) {
    if (giftActive || !exitTime) return std::nullopt;
    // The room gives the gift once more than COIN_REWARD_AFTER_TIME - 1 seconds have passed.
    const std::int64_t left = *exitTime + RoomBase::COIN_REWARD_AFTER_TIME - now;
    return static_cast<int>(std::clamp<std::int64_t>(left, 0, RoomBase::COIN_REWARD_AFTER_TIME));
}

void CoinGiftCountdown::SetCaption(const std::string& text) {
    if (caption != nullptr) caption->SetText(text);
}

void CoinGiftCountdown::Start() {
    using Wrenfield::SavedData;
    const std::optional<std::int64_t> exitTime = RoomBase::SavedExitTime();
    const bool giftActive = SavedData::GetInt(RoomBase::COIN_GIFT_ACTIVE, 0) == 1;
    const std::optional<int> left =
        SecondsLeft(engine::Clock::UtcNow().ToUnixTimeSeconds(), exitTime, giftActive);
    if (!left) {
        SetCaption(waitingText);
        return;
    }
    if (*left == 0 || timer == nullptr) {
        SetCaption(readyText);
        return;
    }
    SetCaption(countingText);
    timer->Initialize([this] { SetCaption(readyText); }, *left, 0.0f);
    timer->Begin();
}
