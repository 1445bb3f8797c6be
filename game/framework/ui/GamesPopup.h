// GamesPopup: the room's games popup: a scrolling list of mini-games and one of
// activities. Each button reports its game or activity to the room's games manager through
// OnGameClick / OnActivityClick (nothing happens while the callback is unset).
//
//   auto* games = popups->GetPopup(Popups::Games) ...;
//   games->OnGameClick = [](GamesList game) { ... };
//   games->ForceScrollTo(true, -500.0f, [&] { games->AnimateGameButton(runner); });
//
// ForceScrollTo moves a list's content to 200 px short of the target (content y = target
// + 200 below 0, target - 200 otherwise) in 0.4 s; AnimateGameButton pulses a button to
// 1.12 times its size three times. Closing puts both lists back at the top.
#pragma once

#include <functional>

#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "game/framework/GameLists.h"
#include "game/framework/popups/PopupController.h"

class GamesPopup : public PopupController {
public:
    static constexpr float SCROLL_DURATION_SECONDS = 0.4f;
    static constexpr float SCROLL_LOCAL_TARGET_Y_OFFSET = 200.0f;
    static constexpr float SCALE_DURATION_SECONDS = 0.2f;
    static constexpr float SCALE_MULTIPLIER = 1.12f;

    engine::ui::ScrollRect* minigamesContentScrollRect = nullptr;
    engine::ui::ScrollRect* activitiesContentScrollRect = nullptr;
    std::function<void(GamesList)> OnGameClick;
    std::function<void(ActivitiesList)> OnActivityClick;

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

    void ForceScrollTo(bool isMinigamesContent, float targetLocalY, std::function<void()> onScrollCompleted = nullptr);
    void AnimateGameButton(engine::Transform& button);

    void OnClose() override;

private:
    void Report(GamesList game) {
        if (OnGameClick) OnGameClick(game);
    }
    void Report(ActivitiesList activity) {
        if (OnActivityClick) OnActivityClick(activity);
    }
};
