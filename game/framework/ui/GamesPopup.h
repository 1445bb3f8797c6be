// GamesPopup: the room's games popup: two tabs, one a scrolling list of mini-games, the
// other one of activities. Each button reports its game or activity to the room's games
// manager through OnGameClick / OnActivityClick, each tab button its tab through
// OnMinigamesTab / OnActivitiesTab (nothing happens while a callback is unset).
//
//   auto* games = popups->GetPopup(Popups::Games) ...;
//   games->OnGameClick = [](GamesList game) { ... };
//   games->ForceScrollTo(true, -500.0f, [&] { games->AnimateGameButton(runner); });
//   games->AnimateTabContent(true);   // the mini-games slide and fade in
//
// ForceScrollTo moves a list's content to 200 px short of the target (content y = target
// + 200 below 0, target - 200 otherwise) in 0.4 s; AnimateGameButton pulses a button to
// 1.12 times its size three times. Closing puts both lists back at the top.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/PlaceholderLook.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/framework/GameLists.h"
#include "game/framework/popups/PopupController.h"

// A tab button of the popup: its image and the looks it shows selected (on) and not (off).
struct ButtonImageData {
    engine::ui::Image* Image = nullptr;
    engine::PlaceholderLook OnSprite;
    engine::PlaceholderLook OffSprite;
    bool isOn = false;
    bool isDefault = false;
};

class GamesPopup : public PopupController {
public:
    static constexpr float SCROLL_DURATION_SECONDS = 0.4f;
    static constexpr float SCROLL_LOCAL_TARGET_Y_OFFSET = 200.0f;
    static constexpr float SCALE_DURATION_SECONDS = 0.2f;
    static constexpr float SCALE_MULTIPLIER = 1.12f;
    // A tab's list slides this far in from its side while it fades in.
    static constexpr float TAB_SLIDE_PX = 24.0f;
    static constexpr float TAB_SLIDE_SECONDS = 0.25f;
    // A tapped tab button squashes to this size and back.
    static constexpr float TAB_PRESS_SCALE = 0.88f;
    static constexpr float TAB_PRESS_SECONDS = 0.08f;

    engine::ui::ScrollRect* minigamesContentScrollRect = nullptr;
    engine::ui::ScrollRect* activitiesContentScrollRect = nullptr;
    std::function<void(GamesList)> OnGameClick;
    std::function<void(ActivitiesList)> OnActivityClick;
    std::function<void()> OnMinigamesTab;
    std::function<void()> OnActivitiesTab;
    std::vector<ButtonImageData> tabButtons;  // in the layout's order

    GamesPopup() { popupType = Popups::Games; }

    void PlayJumperV2() { Report(GamesList::Jumper); }
    void PlayPortalJumper() { Report(GamesList::JumperPortal); }
    void PlayDrawing() { Report(GamesList::Drawing); }
    void PlayBasketball() { Report(GamesList::Basketball); }
    void PlayPostcard() { Report(GamesList::Postcard); }
    void PlayFood() { Report(GamesList::Food); }
    void PlayMerge() { Report(GamesList::Merge); }
    void PlayPopIt() { Report(GamesList::PopIt); }
    void PlayRunner() { Report(GamesList::Runner); }
    void StartEatingActivity() { Report(ActivitiesList::Eating); }
    void StartDressUpActivity() { Report(ActivitiesList::DressUp); }
    void StartFacepaintActivity() { Report(ActivitiesList::MakeUp); }
    void StartBathActivity() { Report(ActivitiesList::Bath); }
    void StartTeethCleaningActivity() { Report(ActivitiesList::Teeth); }
    void StartGardeningActivity() { Report(ActivitiesList::Gardening); }
    void ShowMinigamesTab() {
        if (OnMinigamesTab) OnMinigamesTab();
    }
    void ShowActivitiesTab() {
        if (OnActivitiesTab) OnActivitiesTab();
    }

    void ForceScrollTo(bool isMinigamesContent, float targetLocalY, std::function<void()> onScrollCompleted = nullptr);
    void AnimateGameButton(engine::Transform& button);
    // The list of a tab comes in: it slides from its side (the mini-games from the left, the
    // activities from the right) to its place while it fades in.
    void AnimateTabContent(bool isMinigamesContent);
    // A tapped tab button squashes a little and springs back.
    static void AnimateTabButton(engine::Transform& button);

    void OnClose() override;

private:
    float homeX_[2] = {0.0f, 0.0f};
    bool homeKnown_[2] = {false, false};

    void Report(GamesList game) {
        if (OnGameClick) OnGameClick(game);
    }
    void Report(ActivitiesList activity) {
        if (OnActivityClick) OnActivityClick(activity);
    }
};
