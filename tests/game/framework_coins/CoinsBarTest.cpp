/*
 * Follows coins through the bar: the saved balance changes at once, the flying coin lands later,
 * and payments, flashes and the plus button hang on the same bar. Two numbers are kept apart
 * throughout, the one the bar shows (Value and its text) and the one in the store (Saved), because
 * some calls change only the first. The fixture's step of 0.05 s turns the half-second flight into
 * about ten frames.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/SceneManager.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/sound/SoundListData.h"
#include "engine/core/Time.h"
#include "game/framework/Scenes.h"
#include "tests/game/framework_coins/CoinsFixture.h"

using namespace coins_test;
using engine::Vector3;

namespace {

TEST_F(CoinsTest, AddedCoinsAreSavedAtOnceAndLandHalfASecondLater) {
    camera_test::TestRoom room;
    CurrentRoom::SetSource(&room);
    StartWith(100);
    std::vector<double> landings;
    bar->OnCoinsAdded = [&] { landings.push_back(engine::Time::TimeSinceStart()); };

    const double first = engine::Time::TimeSinceStart();
    bar->AddCoins(5, {0, 0, 0});
    // The second coin starts while the first is still in the air, so each flight must keep its own
    // time.
    Frames(4);  // 0.2 s later
    const double second = engine::Time::TimeSinceStart();
    bar->AddCoins(5, {0, 0, 0});
    EXPECT_EQ(Saved(), "110");
    EXPECT_EQ(bar->text->GetText(), "110");
    EXPECT_EQ(bar->Value(), 110);
    EXPECT_EQ(bar->CoinsInFlight().size(), 2u);
    EXPECT_EQ(room.CoinsCollected(), 10);

    Frames(20);
    ASSERT_EQ(landings.size(), 2u);
    // The tolerance is one frame of 0.05 s and a little more, since a landing can only be noticed
    // on a frame.
    EXPECT_NEAR(landings[0] - first, 0.5, 0.051);
    EXPECT_NEAR(landings[1] - second, 0.5, 0.051);
    EXPECT_TRUE(bar->CoinsInFlight().empty());
}

TEST_F(CoinsTest, LandingCoinPlaysEarnCoin) {
    auto ui = std::make_shared<UISoundListData>();
    UISound earn;
    earn.type = UISounds::EarnCoin;
    earn.clips = {engine::AudioClip::Create("earn", 0.3f)};
    ui->soundList = {earn};
    // The prefab's builder holds its own share of the sound list, so the list lives as long as the
    // registration does.
    engine::Prefabs::Register("CoinTestSounds", [ui](engine::GameObject& root) {
        auto* controller = root.AddComponent<SoundController>();
        controller->uiSoundsList = ui;
        controller->mixer = engine::AudioMixer::Load("audio/mixer");
    });
    auto* sounds = engine::Prefabs::Instantiate("CoinTestSounds")->GetComponent<SoundController>();
    StartWith(0);
    bar->AddCoins(1, {0, 0, 0});
    ASSERT_NE(sounds->source, nullptr);
    int landedAt = -1;
    int soundedAt = -1;
    bar->OnCoinsAdded = [&] { landedAt = static_cast<int>(engine::Time::FrameCount()); };
    // Stops at the first frame with sound, or after 12 frames (0.6 s), which is longer than a
    // flight.
    for (int i = 0; i < 12 && soundedAt < 0; ++i) {
        Frame();
        if (sounds->source->IsPlaying()) soundedAt = static_cast<int>(engine::Time::FrameCount());
    }
    // Rules out the case where neither event happened: both values would still be -1 and the
    // comparison below would pass.
    EXPECT_GE(landedAt, 0);
    EXPECT_EQ(soundedAt, landedAt);  // the UI list's only clip, as the coin lands
}

TEST_F(CoinsTest, CoinFliesToTheIcon) {
    StartWith(0);
    // The icon's place is settled by the layout, so a frame has to pass before the end point is
    // read.
    Frame();  // laid out
    const Vector3 start{10, 20, 0};
    bar->AddCoins(1, start);
    ASSERT_EQ(bar->CoinsInFlight().size(), 1u);
    Coin* coin = bar->CoinsInFlight()[0].Get();
    const Vector3 end = bar->EndPoint();
    Frame();
    // One frame is 0.05 of 0.5 s, a tenth of the way. The flight is linear in time, so five frames
    // are half of it.
    EXPECT_LT(Vector3::Distance(coin->GetTransform().Position(), start + (end - start) * 0.1f), 1.0f);
    Frames(4);  // 0.25 s: half-way
    EXPECT_LT(Vector3::Distance(coin->GetTransform().Position(), (start + end) * 0.5f), 1.0f);
    EXPECT_EQ(coin->GetTransform().Parent(), &bar->GetTransform());
}

TEST_F(CoinsTest, SpendingClampsAtZeroAndShowingSavesNothing) {
    StartWith(100);
    bar->RemoveCoins(200);
    EXPECT_EQ(Saved(), "0");
    EXPECT_EQ(bar->Value(), 0);  // the change event brought the clamped balance back
    // Only the display goes to 100. The next removal counts from that shown number, not from the
    // saved 0, which is how the store comes to hold 100 - 30 = 70.
    bar->UpdateCoins(100);
    EXPECT_EQ(Saved(), "0");
    EXPECT_EQ(bar->text->GetText(), "100");
    bar->RemoveCoins(30);
    EXPECT_EQ(Saved(), "70");
}

// A bar hidden while coins were earned elsewhere shows an old count; a purchase still pays
// from the saved balance and brings the bar to the new one.
TEST_F(CoinsTest, PurchasesPayFromTheSavedBalanceWhateverTheBarShows) {
    StartWith(50);
    // A disabled bar no longer hears balance changes, so it goes on showing 50 while the store
    // drops to 20.
    bar->GetGameObject().SetActive(false);
    PlayerDataManager::Instance().SetCoins(20);
    ASSERT_EQ(bar->Value(), 50);

    // The bar's 50 would cover the price of 30, but the saved 20 does not, so the payment is
    // refused and the bar flashes even though it is hidden.
    EXPECT_FALSE(CoinsBar::TryPay(30, bar));
    EXPECT_EQ(Saved(), "20");
    EXPECT_EQ(bar->lerpColor->lerpState, LerpState::Lerp);

    EXPECT_TRUE(CoinsBar::TryPay(20, bar));
    EXPECT_EQ(Saved(), "0");
    EXPECT_EQ(bar->Value(), 0);
    // The bar is optional. With a balance of 0 a price of 0 can be paid, while a price of 1
    // cannot.
    EXPECT_TRUE(CoinsBar::TryPay(0, nullptr));
    EXPECT_FALSE(CoinsBar::TryPay(1, nullptr));
    EXPECT_EQ(Saved(), "0");
}

TEST_F(CoinsTest, ShortageRestartsBothFlashes) {
    bar->CoinsNotEnough();
    EXPECT_EQ(bar->lerpColor->lerpState, LerpState::Lerp);
    EXPECT_EQ(bar->lerpScale->GetLerpState(), LerpState::Lerp);
    Frames(3);
    // After three frames both timers have run down part of the way; a second shortage must set
    // them back to their full length, not let the old flash run out.
    bar->CoinsNotEnough();
    EXPECT_FLOAT_EQ(bar->lerpColor->lerpTimer, bar->lerpColor->defaultTimer);
    EXPECT_FLOAT_EQ(bar->lerpScale->lerpTimer, LerpScale::DEFAULT_TIMER);
}

TEST_F(CoinsTest, PlusButtonStaysInTheMainRoomAndGoesInTheJumperWithoutAdPopup) {
    struct Case {
        Scenes scene;
        bool enableAdPopup;
        bool plus;
        float textX;
    };
    // Rewarded ads are unavailable: no configuration was applied.
    ASSERT_FALSE(Wrenfield::AdServices::RewardedAdsEnabled());
    // In each row ads are unavailable. The Jumper loses the button whatever enableAdPopup says,
    // while the other two scenes keep it, and the text moves to -190 to use the space that is
    // freed.
    for (const Case& c : {Case{Scenes::MainRoom, true, true, -222.4f}, Case{Scenes::Jumper, false, false, -190.0f},
                          Case{Scenes::Jumper, true, false, -190.0f}, Case{Scenes::Gardening, false, true, -222.4f}}) {
        CoinsBar* built = nullptr;
        engine::SceneManager::RegisterScene(EnumName(c.scene), [&](engine::Scene&) {
            // Loading a scene replaces the objects of the previous one, so the canvas has to be
            // made anew before MakeBar attaches a bar to it.
            canvas = engine::ui::CreateUiObject("Canvas");
            canvas->AddComponent<engine::ui::Canvas>();
            built = MakeBar(c.enableAdPopup);
        });
        engine::SceneManager::LoadScene(EnumName(c.scene));
        Frames(2);
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(built->HasPlusButton(), c.plus) << EnumName(c.scene);
        EXPECT_EQ(built->addCoinsButton->GetGameObject().ActiveSelf(), c.plus) << EnumName(c.scene);
        EXPECT_FLOAT_EQ(engine::ui::RectOf(built->text->GetGameObject()).AnchoredPosition().x, c.textX);
        EXPECT_EQ(built->coinBarDisplay->Label().text == "no plus", !c.plus);
    }
}

TEST_F(CoinsTest, EnablingScalesTheBarIn) {
    bar->SetDisabled();
    EXPECT_FALSE(bar->GetGameObject().ActiveSelf());
    bar->SetEnabled();
    // The scale is 0 as soon as the bar is enabled, before a frame runs, so the bar does not
    // appear at full size first. Eleven frames are enough for it to reach exactly 1.
    EXPECT_EQ(bar->GetTransform().LocalScale(), Vector3::Zero());
    Frames(11);
    EXPECT_EQ(bar->GetTransform().LocalScale(), Vector3::One());
    // While enabled it follows every saved change.
    PlayerDataManager::Instance().SetCoins(42);
    EXPECT_EQ(bar->text->GetText(), "42");
}

}  // namespace
