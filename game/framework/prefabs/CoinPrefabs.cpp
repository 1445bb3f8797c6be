/*
 * Builds the coin bar, the coin that flies to it and four coin, ad and settings popups from two
 * JSON layouts. The popup builders follow one path: PopupRoot adds the panel and the popup
 * component, UiPart and ButtonPart add the children, and OnClick ties buttons to the popup's
 * methods. BuildSimpleAdPopupParts stands outside the unnamed namespace, so other code can put the
 * same content on a SimpleAdPopup it already has. RegisterCoinPrefabs makes the builders available
 * by name.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/lerp/LerpColor.h"
#include "game/framework/lerp/LerpScale.h"
#include "game/framework/popups/CoinPopups.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "game/framework/prefabs/PrefabLayout.h"

namespace {

namespace ui = engine::ui;

constexpr const char* BAR_LAYOUT = "prefabs/CoinsBar";
constexpr const char* POPUPS_LAYOUT = "prefabs/CoinPopups";
// Used both as the bar's fallback coinPrefab and as the registered name, so the two must stay the
// same string.
constexpr const char* FLYING_COIN = "FlyingCoin";

// Copies one section of a layout. The contains test has to come before the lookup, because
// operator[] on a const JSON object does not handle a missing key; an absent section, or a layout
// that is no object, gives an empty object.
nlohmann::json Part(const nlohmann::json& layout, const char* key) {
    return layout.is_object() && layout.contains(key) ? layout[key] : nlohmann::json::object();
}

// Adds the Button to the part's own object, so the returned pointer also leads to the part through
// its game object.
ui::Button* ButtonPart(const char* name, engine::Transform& parent, const nlohmann::json& part) {
    return PrefabLayout::UiPart(name, parent, part, true)->AddComponent<ui::Button>();
}

// The bar: a background, the coin icon coins fly to, the balance and the plus button,
// with the red flash and pulse it shows when coins are short.
void BuildCoinsBar(engine::GameObject& root) {
    const nlohmann::json layout = PrefabLayout::Load(BAR_LAYOUT);
    ui::RectTransform& rect = ui::RectOf(root);
    const engine::Vector2 anchor = PrefabLayout::Vec(layout, "anchor", {1, 1});
    // Both anchors are the same point, so the bar does not stretch with its parent and the size
    // below is its real size. With the fallbacks it is 320 by 96, placed 180 left of and 70 below
    // the parent's top right corner.
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(PrefabLayout::Vec(layout, "size", {320, 96}));
    rect.SetAnchoredPosition(PrefabLayout::Vec(layout, "position", {-180, -70}));
    auto* background = root.AddComponent<ui::Image>();
    background->SetLook(PrefabLayout::Look(layout, "background"));
    // The background is decoration and must not take touches; the plus button has its own target.
    background->SetRaycastTarget(false);

    auto* bar = root.AddComponent<CoinsBar>();
    bar->coinBarDisplay = background;
    // A layout without "noAdsBackground" uses the normal background in both states.
    bar->noAdsCoinBar = PrefabLayout::Look(layout, "noAdsBackground", PrefabLayout::Look(layout, "background"));
    bar->enableAdPopup = layout.value("enableAdPopup", true);
    bar->coinPrefab = layout.value("coinPrefab", std::string(FLYING_COIN));
    // Despite its name, barRect is the icon's rectangle, not the whole bar's.
    bar->barRect = &ui::RectOf(*PrefabLayout::UiPart("CoinIcon", root.GetTransform(), Part(layout, "icon")));

    // The balance sits between the coin icon and the plus button (or the bar's end without
    // it); a long balance shrinks into its box instead of reaching the icon.
    const nlohmann::json textPart = Part(layout, "text");
    bar->adsTextPos = PrefabLayout::Number(textPart, "withPlusX", bar->adsTextPos);
    bar->noAdsTextPos = PrefabLayout::Number(textPart, "withoutPlusX", bar->noAdsTextPos);
    engine::GameObject* label = PrefabLayout::UiPart("CoinsText", root.GetTransform(), textPart);
    ui::RectTransform& labelRect = ui::RectOf(*label);
    labelRect.SetAnchors({1, 0.5f}, {1, 0.5f});  // the two text places are counted from the right edge
    // Starts in the place that leaves room for the plus button; noAdsTextPos is the other place.
    labelRect.SetAnchoredPosition({bar->adsTextPos, 0});
    bar->text = label->GetComponent<ui::Text>();
    if (bar->text) {
        const float size = bar->text->FontSize();
        // The laid-out font size is the upper limit and half of it the fallback for the lower one:
        // a size of 40 may shrink to 20.
        bar->text->SetAutoSize(true, PrefabLayout::Number(textPart, "minFontSize", size * 0.5f), size);
    }

    engine::GameObject* plus = PrefabLayout::UiPart("PlusButton", root.GetTransform(), Part(layout, "plus"), true);
    ui::RectOf(*plus).SetAnchors({1, 0.5f}, {1, 0.5f});
    bar->addCoinsButton = plus->AddComponent<ui::Button>();

    bar->lerpColor = root.AddComponent<LerpColor>();
    bar->lerpColor->image = background;
    // Read after SetLook above, so the flash starts from the colour the layout gave the
    // background.
    bar->lerpColor->startColor = background->GetColor();
    // A missing key, a value that is no string or a colour that cannot be parsed leaves
    // LerpColor's own endColor in place.
    if (layout.contains("shortageColor") && layout["shortageColor"].is_string()) {
        bar->lerpColor->endColor =
            engine::Color::FromHtml(layout["shortageColor"].get<std::string>()).value_or(bar->lerpColor->endColor);
    }
    bar->lerpScale = root.AddComponent<LerpScale>();
}

void BuildFlyingCoin(engine::GameObject& root) {
    // The coin's section lives in the bar's layout asset, not in one of its own.
    const nlohmann::json part = Part(PrefabLayout::Load(BAR_LAYOUT), "flyingCoin");
    ui::RectOf(root).SetSizeDelta(PrefabLayout::Vec(part, "size", {60, 60}));
    auto* image = root.AddComponent<ui::Image>();
    image->SetLook(PrefabLayout::Look(part, "look"));
    // Coins in flight pass over other controls and must not catch their touches.
    image->SetRaycastTarget(false);
    root.AddComponent<Coin>();
}

// The popup's own rectangle and panel look; it starts hidden, as its manager shows it.
template <typename T>
T* PopupRoot(engine::GameObject& root, const nlohmann::json& layout, Popups type) {
    const nlohmann::json panel = Part(layout, "panel");
    ui::RectOf(root).SetSizeDelta(PrefabLayout::Vec(panel, "size", {560, 520}));
    auto* image = root.AddComponent<ui::Image>();
    image->SetLook(PrefabLayout::Look(panel, "look"));
    auto* popup = root.AddComponent<T>();
    // The kind is set on the popup itself because ButtonPress and the manager's TryShowPopup read
    // it there, not from the registration pair.
    popup->popupType = type;
    return popup;
}

// Runs a popup method on each click for as long as the popup exists; the Ref gives null once it is
// gone and the click is dropped. Callers name T themselves when the method belongs to a base
// class: from a CoinGiftPopup pointer and &PopupController::ButtonPress the compiler would deduce
// two different types and refuse the call.
template <typename T>
void OnClick(ui::Button* button, T* popup, void (T::*handler)()) {
    engine::Ref<T> target(popup);
    button->onClick += [target, handler] {
        if (T* live = target.Get()) (live->*handler)();
    };
}

void AdSettings(AdPopupBase& popup, const nlohmann::json& layout) {
    popup.trackEventLabel = layout.value("trackEventLabel", std::string());
    // The layout stores the location as a number that is cast unchanged, so it has to match a
    // value of AdLocationTypes; without the key it is 0.
    popup.adLocation = static_cast<AdLocationTypes>(layout.value("adLocation", 0));
}

void BuildCoinGiftPopup(engine::GameObject& root) {
    const nlohmann::json layout = Part(PrefabLayout::Load(POPUPS_LAYOUT), "CoinGiftPopup");
    auto* popup = PopupRoot<CoinGiftPopup>(root, layout, Popups::BonusCoins);
    PrefabLayout::UiPart("Title", root.GetTransform(), Part(layout, "title"));
    popup->txtCoinsLabel = PrefabLayout::UiPart("Coins", root.GetTransform(), Part(layout, "coins"))->GetComponent<ui::Text>();
    // ButtonPress plays the click and, as the kind is BonusCoins, goes on to the virtual
    // OnButtonClick, where a derived popup can react.
    OnClick<PopupController>(ButtonPart("CollectButton", root.GetTransform(), Part(layout, "button")), popup,
                             &PopupController::ButtonPress);
}

void BuildSimpleAdPopup(engine::GameObject& root) {
    const nlohmann::json layout = Part(PrefabLayout::Load(POPUPS_LAYOUT), "SimpleAdPopup");
    // The same section feeds both steps: PopupRoot takes its "panel", and the shared function
    // takes the rest.
    BuildSimpleAdPopupParts(*PopupRoot<SimpleAdPopup>(root, layout, Popups::AdSkipEggHatching), layout);
}

void BuildWatchAdPopup(engine::GameObject& root) {
    const nlohmann::json layout = Part(PrefabLayout::Load(POPUPS_LAYOUT), "WatchAdPopup");
    auto* popup = PopupRoot<WatchAdPopup>(root, layout, Popups::WatchAdGetCoins);
    AdSettings(*popup, layout);
    PrefabLayout::UiPart("Title", root.GetTransform(), Part(layout, "title"));
    popup->rewardText = PrefabLayout::UiPart("Reward", root.GetTransform(), Part(layout, "reward"))->GetComponent<ui::Text>();
    OnClick<PopupController>(ButtonPart("WatchAdButton", root.GetTransform(), Part(layout, "watchButton")), popup,
                             &PopupController::ButtonPress);
    // The close button goes straight to Close, so OnPopupButtonClick is not raised and listeners
    // can tell leaving from accepting.
    OnClick<PopupController>(ButtonPart("CloseButton", root.GetTransform(), Part(layout, "close")), popup,
                             &PopupController::Close);
}

void BuildSettingsPopup(engine::GameObject& root) {
    const nlohmann::json layout = Part(PrefabLayout::Load(POPUPS_LAYOUT), "SettingsPopup");
    auto* popup = PopupRoot<SettingsPopup>(root, layout, Popups::Settings);
    PrefabLayout::UiPart("Title", root.GetTransform(), Part(layout, "title"));
    // This button bypasses ButtonPress and calls the popup's own method, so here T is
    // SettingsPopup.
    OnClick<SettingsPopup>(ButtonPart("SettingsButton", root.GetTransform(), Part(layout, "settingsButton")), popup,
                           &SettingsPopup::ShowSettings);
    OnClick<PopupController>(ButtonPart("CloseButton", root.GetTransform(), Part(layout, "close")), popup,
                             &PopupController::Close);
}

}  // namespace

// Adds titles, price and three buttons to a popup that already sits on its object; the root's size
// and panel are left to the caller. Each call creates new children, so it should run once for a
// popup.
void BuildSimpleAdPopupParts(SimpleAdPopup& popup, const nlohmann::json& layout) {
    engine::GameObject& root = popup.GetGameObject();
    AdSettings(popup, layout);
    popup.adsTitle = PrefabLayout::UiPart("AdsTitle", root.GetTransform(), Part(layout, "adsTitle"));
    popup.coinsTitle = PrefabLayout::UiPart("CoinsTitle", root.GetTransform(), Part(layout, "coinsTitle"));
    popup.txtCoins = PrefabLayout::UiPart("Price", root.GetTransform(), Part(layout, "price"))->GetComponent<ui::Text>();
    popup.btnWatchAd = ButtonPart("WatchAdButton", root.GetTransform(), Part(layout, "watchButton"));
    // Watching the ad is the popup's main action and goes through ButtonPress, while paying with
    // coins has its own handler below.
    OnClick<PopupController>(popup.btnWatchAd, &popup, &PopupController::ButtonPress);
    popup.btnCoinsAd = ButtonPart("CoinsButton", root.GetTransform(), Part(layout, "coinsButton"));
    OnClick<SimpleAdPopup>(popup.btnCoinsAd, &popup, &SimpleAdPopup::OnCoinsClick);
    OnClick<PopupController>(ButtonPart("CloseButton", root.GetTransform(), Part(layout, "close")), &popup,
                             &PopupController::Close);
    // A cost in the layout goes through Initialize together with the popup's present onAdComplete,
    // so a callback set earlier is handed on. Without the key only the label is written, from the
    // component's own cost: a coinsCost of 50 shows "50".
    if (layout.contains("coinsCost")) popup.Initialize(popup.onAdComplete, layout.value("coinsCost", 0));
    else if (popup.txtCoins) popup.txtCoins->SetText(std::to_string(popup.coinsCost));
}

void RegisterCoinPrefabs() {
    engine::Prefabs::Register("CoinsBar", BuildCoinsBar);
    // Registered under the shared constant, which is how a bar with the fallback coinPrefab names
    // this coin.
    engine::Prefabs::Register(FLYING_COIN, BuildFlyingCoin);
    engine::Prefabs::Register("CoinGiftPopup", BuildCoinGiftPopup);
    engine::Prefabs::Register("SimpleAdPopup", BuildSimpleAdPopup);
    engine::Prefabs::Register("WatchAdPopup", BuildWatchAdPopup);
    engine::Prefabs::Register("SettingsPopup", BuildSettingsPopup);
}
