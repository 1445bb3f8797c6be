/*
 * Moves coins in and out of the player's balance from popups, and trades a rewarded ad or a
 * payment for a benefit. Payouts and payments go through the helpers of CoinsPopupBase, which
 * prefer the coins bar. The ad popups share one click handler that starts the ad and passes its
 * result to OnAdShowed or OnAdFailed, where each popup decides what that means. SimpleAdPopup
 * sends its coin payment through the same two methods, so its caller cannot tell an ad from a
 * payment.
 */
#include "game/framework/popups/CoinPopups.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/ads/AdViewer.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/lerp/LerpScale.h"
#include "game/framework/popups/PopupsManager.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/data/RewardsData.h"
#include "sdk/ads/AdLocation.h"
#include "sdk/ads/AdServices.h"

namespace {

void PlayButtonClick() {
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::ButtonClick);
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

CoinsBar* CoinsPopupBase::Bar() const { return coinsBar ? coinsBar : CoinsBar::Instance(); }

void CoinsPopupBase::AddCoins(int coins) {
    if (CoinsBar* bar = Bar()) {
        // The popup's position is where the coins start from; with no bar at all the balance is
        // raised directly, without a flight.
        bar->AddCoins(coins, GetTransform().Position(), nullptr);
    } else {
        PlayerDataManager::Instance().SetCoins(PlayerDataManager::Instance().Coins() + coins);
    }
}

bool CoinsPopupBase::TrySpendCoins(int coins) { return CoinsBar::TryPay(coins, Bar()); }

void CoinGiftPopup::SetReward(int coins, std::function<void()> _onComplete) {
    rewardCoins = coins;
    onComplete = std::move(_onComplete);
    if (txtCoinsLabel) txtCoinsLabel->SetText(std::to_string(coins));
}

// However the gift closes (its button, HideAll, another popup shown), it is paid.
void CoinGiftPopup::OnClose() {
    // Runs before the payout, so a callback that reads the balance here sees it without the gift.
    if (onComplete) onComplete();
    AddCoins(rewardCoins);
    CoinsPopupBase::OnClose();
}

const Wrenfield::AdLocationKeyword& AdPopupBase::AdLocationKeyword() const {
    using Wrenfield::AdLocation;
    switch (adLocation) {
        case AdLocationTypes::KeywordMovieTheater:
            return AdLocation::KEYWORD_MOVIE_THEATER;
        case AdLocationTypes::KeywordPurchaseTimeLimit:
            return AdLocation::KEYWORD_PURCHASE_TIME_LIMIT;
        case AdLocationTypes::KeywordPurchaseLive:
            return AdLocation::KEYWORD_PURCHASE_LIVE;
    }
    return AdLocation::KEYWORD_DEBUG_CONSOLE;
}

void AdPopupBase::OnEnable() {
    CoinsPopupBase::OnEnable();
    ++TempDataManager::instance().WatchAdPopupClickCounter;
}

void AdPopupBase::OnButtonClick() {
    // The ad can outlast the popup, so the callback holds a reference that reads null after
    // destruction; in that case the result is dropped and no benefit is given.
    engine::Ref<AdPopupBase> self(this);
    Utility::AdViewer::PlayAdRewarded(
        AdLocationKeyword(),
        [self](bool completed) {
            AdPopupBase* popup = self.Get();
            if (!popup) return;
            if (!completed) {
                popup->OnAdFailed();
                return;
            }
            // The benefit comes before Close, while the popup is still open, because WatchAdPopup
            // starts its coins from the popup's position. A failed ad leaves the popup open for
            // another try.
            popup->OnAdShowed();
            popup->Close();
        },
        ACTION_PREFIX + trackEventLabel, AD_LABEL);
}

void SimpleAdPopup::Initialize(std::function<void(bool)> onRewardComplete, int cost) {
    onAdComplete = std::move(onRewardComplete);
    coinsCost = cost;
    if (txtCoins) txtCoins->SetText(std::to_string(cost));
}

bool SimpleAdPopup::TryShow() {
    const bool shown = !Wrenfield::AdServices::RewardedAdsEnabled() ||
                       Wrenfield::AdServices::CanShowAd(AdLocationKeyword(), true);
    // Activation leads to OnEnable, which picks the ad or the coins button; when neither offer is
    // possible the object is hidden instead.
    GetGameObject().SetActive(shown);
    return shown;
}

void SimpleAdPopup::OnEnable() {
    AdPopupBase::OnEnable();
    // Read again on each enabling, so the buttons and titles follow the current ad state rather
    // than that of the first showing.
    const bool coinsOnly = !Wrenfield::AdServices::RewardedAdsEnabled();
    SetShown(btnCoinsAd ? &btnCoinsAd->GetGameObject() : nullptr, coinsOnly);
    SetShown(coinsTitle, coinsOnly);
    SetShown(btnWatchAd ? &btnWatchAd->GetGameObject() : nullptr, !coinsOnly);
    SetShown(adsTitle, !coinsOnly);
}

void SimpleAdPopup::OnCoinsClick() {
    PlayButtonClick();
    // With a cost of 20, a balance of 50 drops to 30, the caller hears true and the popup closes;
    // a balance of 15 is left alone and the caller hears false.
    if (TrySpendCoins(coinsCost)) {
        engine::Log::Info("Coins popup: paid " + std::to_string(coinsCost) + " coins, " +
                          std::to_string(PlayerDataManager::Instance().Coins()) + " left");
        OnAdShowed();
        Close();
    } else {
        // Too few coins: the button itself answers (the bar may sit under the popup).
        if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::NotEnough);
        if (btnCoinsAd != nullptr) {
            // The pulse is added on the first refusal and reused afterwards; a LerpScale already
            // on the button keeps its own settings.
            auto* pulse = btnCoinsAd->GetGameObject().GetComponent<LerpScale>();
            if (pulse == nullptr) {
                pulse = btnCoinsAd->GetGameObject().AddComponent<LerpScale>();
                pulse->scaleIncrease = 0.15f;
                pulse->lerpCount = 2;
            }
            pulse->StartLerp();
        }
        engine::Log::Info("Coins popup: " + std::to_string(coinsCost) + " coins needed, " +
                          std::to_string(PlayerDataManager::Instance().Coins()) + " held");
        // Each refused click reports false, so the caller's callback must cope with several false
        // results before a true one.
        OnAdFailed();
    }
}

void SimpleAdPopup::OnAdShowed() {
    if (onAdComplete) onAdComplete(true);
}

void SimpleAdPopup::OnAdFailed() {
    if (onAdComplete) onAdComplete(false);
}

int WatchAdPopup::RewardCoins() const {
    // The popup's own asset wins over the shared one; with neither, the reward is 0.
    const std::shared_ptr<const RewardsData> rewards = rewardsData ? rewardsData : RewardsData::Instance();
    return rewards ? rewards->watchAdCoinsReward() : 0;
}

bool WatchAdPopup::TryShow() {
    // Asks only whether rewarded ads are enabled, not whether one is ready to play, unlike
    // SimpleAdPopup.
    if (!Wrenfield::AdServices::RewardedAdsEnabled()) {
        GetGameObject().SetActive(false);
        return false;
    }
    if (rewardText) rewardText->SetText(std::to_string(RewardCoins()));
    GetGameObject().SetActive(true);
    return true;
}

// The amount is looked up again at payout rather than taken from the label.
void WatchAdPopup::OnAdShowed() { AddCoins(RewardCoins()); }

void SettingsPopup::ShowSettings() {
    PopupsManager* manager = popupsManager ? popupsManager : PopupsManager::Instance();
    if (manager) manager->ShowPopup(Popups::Settings);
    PlayButtonClick();
}
