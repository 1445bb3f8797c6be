/*
 * Tests the sign that counts down to the next coin gift, first through its plain time calculation
 * and then as a built object in a running scene. The scene tests write the exit time and the gift
 * flag to SavedData before they make the sign, then run a frame before reading its state, picture
 * colour and timer.
 */
#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/WorldText.h"
#include "game/framework/timers/TextTimer.h"
#include "game/world/items/decorations/CoinGiftCountdown.h"
#include "game/world/rooms/RoomBase.h"
#include "sdk/core/SavedData.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MinigameFakes.h"

namespace {

using Wrenfield::SavedData;

class CoinGiftCountdownTest : public testing_support::EngineTest {
protected:
    CoinGiftCountdown* MakeSign() {
        auto* root = engine::GameObject::Create("Sign");
        // The object stays inactive while its fields are filled in, so whatever the sign does on
        // becoming active finds its picture, looks and timer in place.
        root->SetActive(false);
        auto* sign = root->AddComponent<CoinGiftCountdown>();
        sign->picture = engine::GameObject::Create("Picture", &root->GetTransform())->AddComponent<engine::SpriteRenderer>();
        // Three different colours let a test tell from the picture alone which look was applied.
        sign->waitingLook.color = engine::Color::White();
        sign->countingLook.color = engine::Color::Green();
        sign->readyLook.color = engine::Color::Blue();
        auto* digits = engine::GameObject::Create("Time", &root->GetTransform());
        sign->timer = digits->AddComponent<TextTimer>();
        sign->timer->textWorldSpace = digits->AddComponent<engine::WorldText>();
        sign->timer->singleMinuteFormat = true;
        root->SetActive(true);
        return sign;
    }
    static std::int64_t Now() { return engine::Clock::UtcNow().ToUnixTimeSeconds(); }
    testing_support::MemoryStore store;
};

TEST_F(CoinGiftCountdownTest, TheTimeLeftRunsFromTheLastExitToAnHourAfterIt) {
    const std::int64_t now = 1'000'000;
    // An exit 600 s ago leaves 3600 - 600 = 3000. One 90000 s ago stops at 0 instead of going
    // negative, and one 10 s in the future is capped at 3600, not 3610. A missing exit time or an
    // active gift gives no value, which is different from 0.
    const std::vector<std::tuple<std::optional<std::int64_t>, bool, std::optional<int>>> cases = {
        {now - 600, false, 3000},  {now, false, 3600},         {now - 3600, false, 0},
        {now - 90000, false, 0},   {now + 10, false, 3600},    {std::nullopt, false, std::nullopt},
        {now - 600, true, std::nullopt},
    };
    for (const auto& [exitTime, giftActive, expected] : cases) {
        EXPECT_EQ(CoinGiftCountdown::SecondsLeft(now, exitTime, giftActive), expected)
            << (exitTime ? *exitTime - now : -1) << " " << giftActive;
    }
}

TEST_F(CoinGiftCountdownTest, TheSignCountsDownAndThenSaysTheGiftComesNextVisit) {
    // An exit 3598 s ago leaves 2 s of the hour.
    SavedData::SetInt(RoomBase::APP_EXIT_TIME, static_cast<int>(Now() - 3600 + 2));
    CoinGiftCountdown* sign = MakeSign();
    Frame();
    EXPECT_EQ(sign->CurrentState(), CoinGiftCountdown::State::Counting);
    EXPECT_EQ(sign->picture->Look().color, sign->countingLook.color);
    EXPECT_TRUE(sign->timer->IsRunning());
    EXPECT_EQ(sign->timer->TargetTime(), 2);
    // The angle brackets belong to the markup round the digits; with them in the search, a text
    // such as 10:02 would not match.
    EXPECT_NE(sign->timer->TimeString().find(">0:02<"), std::string::npos) << sign->timer->TimeString();
    Frames(25);
    EXPECT_EQ(sign->CurrentState(), CoinGiftCountdown::State::Ready);
    EXPECT_EQ(sign->picture->Look().color, sign->readyLook.color);
    EXPECT_FALSE(sign->timer->IsRunning());
}

TEST_F(CoinGiftCountdownTest, WithoutAnExitTimeOrWithACoinBoxWaitingTheSignShowsNoTime) {
    CoinGiftCountdown* first = MakeSign();
    Frame();
    EXPECT_EQ(first->CurrentState(), CoinGiftCountdown::State::Waiting);
    EXPECT_EQ(first->picture->Look().color, first->waitingLook.color);
    EXPECT_FALSE(first->timer->IsRunning());

    // This exit time alone would leave 3590 s to count, so the Waiting state below has to come
    // from the gift flag.
    SavedData::SetInt(RoomBase::APP_EXIT_TIME, static_cast<int>(Now() - 10));
    SavedData::SetInt(RoomBase::COIN_GIFT_ACTIVE, 1);
    CoinGiftCountdown* waiting = MakeSign();
    Frame();
    EXPECT_EQ(waiting->CurrentState(), CoinGiftCountdown::State::Waiting);
    EXPECT_FALSE(waiting->timer->IsRunning());
}

}  // namespace
