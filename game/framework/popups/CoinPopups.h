// The popups that give or take coins and those that offer a rewarded ad for a benefit:
//
//   PopupController <- CoinsPopupBase <- CoinGiftPopup           a coin gift, paid however it closes
//                                    <- AdPopupBase <- SimpleAdPopup   skip or continue for an ad, or for coins
//                                                   <- WatchAdPopup    coins for an ad
//   PopupController <- SettingsPopup                                   opens the Settings popup
//
//   gift->SetReward(30);  popups->ShowPopup(Popups::BonusCoins);
//   skip->Initialize([](bool done) { if (done) HatchNow(); }, 20);
//   if (!skip->TryShow()) ...;              // shown when an ad can play, or for coins without ads
//
// Each enabling of an ad popup counts in TempDataManager's WatchAdPopupClickCounter. Where
// rewarded ads are unavailable, SimpleAdPopup offers its coins button instead.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "game/framework/EnumNames.h"
#include "game/framework/popups/PopupController.h"
#include "sdk/ads/AdLocationKeyword.h"

namespace engine {
class Camera;
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine
class CoinsBar;
class PopupsManager;
class RewardsData;

class CoinsPopupBase : public PopupController {
public:
    CoinsBar* coinsBar = nullptr;  // the scene's bar when unset
    engine::Camera* camera = nullptr;  // the scene's camera, kept with the scene data

    // A coin flies from the popup to the bar; the balance is saved.
    void AddCoins(int coins);
    // False (with the bar's shortage flash) when the saved balance is below `coins`.
    bool TrySpendCoins(int coins);

protected:
    CoinsBar* Bar() const;
};

class CoinGiftPopup : public CoinsPopupBase {
public:
    engine::ui::Text* txtCoinsLabel = nullptr;
    std::function<void()> onComplete;
    int rewardCoins = 0;

    void SetReward(int coins, std::function<void()> _onComplete = nullptr);
    void OnButtonClick() override { Close(); }
    void OnClose() override;
};

enum class AdLocationTypes : int { KeywordMovieTheater = 0, KeywordPurchaseTimeLimit = 1, KeywordPurchaseLive = 2 };

template <>
struct EnumNames<AdLocationTypes> {
    using A = AdLocationTypes;
    static constexpr std::array<std::pair<A, std::string_view>, 3> entries{{
        {A::KeywordMovieTheater, "KeywordMovieTheater"},
        {A::KeywordPurchaseTimeLimit, "KeywordPurchaseTimeLimit"},
        {A::KeywordPurchaseLive, "KeywordPurchaseLive"},
    }};
};

class AdPopupBase : public CoinsPopupBase {
public:
    static constexpr const char* ACTION_PREFIX = "AdPopup_";
    static constexpr const char* AD_LABEL = "Not defined";

    std::string trackEventLabel;
    AdLocationTypes adLocation = AdLocationTypes::KeywordMovieTheater;

    // The ad location of adLocation; any value outside the table asks at "debug_console".
    const Wrenfield::AdLocationKeyword& AdLocationKeyword() const;

    // The watch-ad button: a rewarded ad; when it completed, OnAdShowed and Close.
    void OnButtonClick() override;
    virtual void OnAdShowed() = 0;
    virtual void OnAdFailed() = 0;

    void OnEnable() override;
};

class SimpleAdPopup : public AdPopupBase {
public:
    engine::ui::Text* txtCoins = nullptr;
    engine::ui::Button* btnWatchAd = nullptr;
    engine::ui::Button* btnCoinsAd = nullptr;
    engine::GameObject* adsTitle = nullptr;
    engine::GameObject* coinsTitle = nullptr;
    std::function<void(bool)> onAdComplete;
    int coinsCost = 0;

    void Initialize(std::function<void(bool)> onRewardComplete, int cost);
    // Shown (activated) when rewarded ads are unavailable or an ad can play here.
    bool TryShow();
    // The coins button: pays coinsCost and closes, or reports false and stays open.
    void OnCoinsClick();

    void OnAdShowed() override;
    void OnAdFailed() override;
    void OnEnable() override;
};

class WatchAdPopup : public AdPopupBase {
public:
    std::shared_ptr<const RewardsData> rewardsData;  // the game's asset when unset
    engine::ui::Text* rewardText = nullptr;

    bool TryShow();
    int RewardCoins() const;

    void OnAdShowed() override;
    void OnAdFailed() override {}
};

class SettingsPopup : public PopupController {
public:
    PopupsManager* popupsManager = nullptr;  // the scene's manager when unset

    void ShowSettings();
};
