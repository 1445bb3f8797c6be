/*
 * Moves the visit through its phases by number and lets the other controllers react through one
 * event. Tools are chosen, bought with coins or unlocked by a rewarded ad through it, and once a
 * brush and a paste are both held, CheckForBothTools takes the next step. Awake prepares the way
 * home, OnEnable hooks up the buttons, and Start announces the first phase, so listeners have to
 * be subscribed before Start. The scene is left by the home button or by entering End, and both go
 * through OnHomeClick.
 */
#include "game/activities/teeth/TeethController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/activities/teeth/tools/TeethTools.h"
#include "game/activities/teeth/tools/TeethToolsController.h"
#include "game/framework/EnumNames.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/ads/AdViewer.h"
#include "game/framework/analytics/AnalyticsTracker.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/popups/CoinPopups.h"
#include "game/framework/sound/MusicController.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/minigame/AdTrackingKeys.h"
#include "game/world/minigame/MinigameWayHome.h"
#include "game/framework/loading/SceneTransitionController.h"
#include "sdk/ads/AdLocation.h"
#include "sdk/core/SavedData.h"

namespace TeethCleaning {

namespace {

void PlayUi(UISounds sound) {
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(sound);
}

}  // namespace

TeethController::TeethController() = default;

TeethController::~TeethController() { *alive_ = false; }

// A phase may repeat or rise by one; other requests are logged and dropped. From
// ToothpasteApplication (1), TeethCleaning (2) passes, ToolSelection (0) is backwards and
// MonsterKilling (3) is a jump. Re-entering the current phase raises the event again, which Start
// relies on.
void TeethController::ChangeState(TeethCleaningStates newState) {
    const int next = static_cast<int>(newState);
    const int current = static_cast<int>(currentTeethCleaningState);
    if (next < current) {
        engine::Log::Error("Trying to go backwards");
        return;
    }
    if (next > current + 1) {
        engine::Log::Error("Trying to jump two states");
        return;
    }
    // Stored before the event so that a handler asking for CurrentCleaningState gets the new
    // phase. The weak pointer is a local copy because a handler may destroy this controller, after
    // which no member may be touched.
    currentTeethCleaningState = newState;
    std::weak_ptr<bool> alive = alive_;
    OnCleaningStateChanged(newState);
    if (alive.expired()) return;  // a handler ended the scene
    // Tests the argument rather than the member: if a handler moves on to End itself, the nested
    // call goes home and this outer one does not.
    if (newState == TeethCleaningStates::End) OnHomeClick();
}

bool TeethController::TrySelectToothbrush(ToothbrushTool& tool) {
    if (currentTeethCleaningState != TeethCleaningStates::ToolSelection || currentSelectedToothbrush) return false;
    currentSelectedToothbrush = &tool;
    return true;
}

bool TeethController::TrySelectToothpaste(ToothpasteTool& tool) {
    if (currentTeethCleaningState != TeethCleaningStates::ToolSelection || currentSelectedToothpaste) return false;
    currentSelectedToothpaste = &tool;
    return true;
}

void TeethController::UnselectToothbrush() {
    if (currentTeethCleaningState == TeethCleaningStates::ToolSelection) currentSelectedToothbrush.Reset();
}

void TeethController::UnselectToothPaste() {
    if (currentTeethCleaningState == TeethCleaningStates::ToolSelection) currentSelectedToothpaste.Reset();
}

// Does nothing until both are held, so it can be called after either selection, in whichever order
// they are made.
void TeethController::CheckForBothTools() {
    if (currentSelectedToothbrush && currentSelectedToothpaste) ChangeState(TeethCleaningStates::ToothpasteApplication);
}

// Payment comes first, so a refused purchase leaves the unlock lists untouched. unlock runs before
// this returns, which lets the callers' lambdas hold the tool by reference.
bool TeethController::TryBuy(TeethCleaningTool& tool, const std::function<void()>& unlock) {
    if (!CoinsBar::TryPay(tool.price, coinsBar.Get())) {
        PlayUi(UISounds::NotEnough);
        tool.PlayCoinLockAnimation();
        return false;
    }
    AnalyticsTracker::TrackTeethCleaningToolBought(tool.toolName, "Coins");
    unlock();
    PlayUi(UISounds::Buy);
    tool.UnlockTool();
    return true;
}

void TeethController::TryBuyToothbrush(ToothbrushTool& tool) {
    TryBuy(tool, [&tool] { PlayerDataManager::Instance().UnlockToothbrush(tool.toothbrushType, tool.toolName); });
}

void TeethController::TryBuyToothpaste(ToothpasteTool& tool) {
    TryBuy(tool, [&tool] { PlayerDataManager::Instance().UnlockToothpaste(tool.toothpasteType, tool.toolName); });
}

std::string TeethController::AdAction(const ToothbrushTool& tool) {
    return std::string(AdTrackingKeys::TEETHCLEANING_TOOTHBRUSH_TRACK_KEY) + "_" + std::string(EnumName(tool.toothbrushType));
}

std::string TeethController::AdAction(const ToothpasteTool& tool) {
    return std::string(AdTrackingKeys::TEETHCLEANING_TOOTHPASTE_TRACK_KEY) + "_" + std::string(EnumName(tool.toothpasteType));
}

void TeethController::FadeOverlay(float alpha) {
    PasteApplicationFade* overlay = pasteApplicationFade.Get();
    if (overlay == nullptr) return;
    // Stops a running fade on the same object first; otherwise the fade-in and the fade-out of a
    // quickly ended ad would both drive the overlay.
    engine::Tweens::Kill(overlay->GetGameObject());
    overlay->StartFade(engine::Color(1.0f, 1.0f, 1.0f, alpha), 0.35f);
}

// The flag blocks a second ad until the callback clears it, and a live controller clears it
// whether or not the ad was completed. The callback may run after the scene is gone, so it first
// checks that the controller still lives and then that the tool does. An uncompleted ad fades the
// overlay back without unlocking.
void TeethController::TryShowAd(TeethCleaningTool& tool, const std::string& action, const std::function<void()>& unlock) {
    if (isShowingAd) return;
    isShowingAd = true;
    FadeOverlay(1.0f);
    engine::Ref<TeethCleaningTool> toolRef(&tool);
    std::weak_ptr<bool> alive = alive_;
    Utility::AdViewer::PlayAdRewarded(
        Wrenfield::AdLocation::KEYWORD_TOOL_UNLOCK,
        [this, alive, toolRef, unlock](bool completed) {
            if (alive.expired()) return;
            if (completed && toolRef) {
                unlock();
                toolRef->UnlockTool();
            }
            FadeOverlay(0.0f);
            isShowingAd = false;
        },
        action, tool.toolName);
}

void TeethController::TryShowAdForToothbrush(ToothbrushTool& tool) {
    // Copied out because the unlock may run after this call has returned, when a reference to the
    // tool could dangle.
    const ToothbrushType type = tool.toothbrushType;
    const std::string name = tool.toolName;
    TryShowAd(tool, AdAction(tool), [type, name] { PlayerDataManager::Instance().UnlockToothbrush(type, name); });
}

void TeethController::TryShowAdForToothpaste(ToothpasteTool& tool) {
    const ToothpasteType type = tool.toothpasteType;
    const std::string name = tool.toolName;
    TryShowAd(tool, AdAction(tool), [type, name] { PlayerDataManager::Instance().UnlockToothpaste(type, name); });
}

bool TeethController::Leaving() const { return wayHome_ && wayHome_->Requested(); }

void TeethController::OnHomeClick() {
    // The way home leaves once: Home pressed during the finale and the finale's own end
    // ask for one interstitial and one load between them.
    if (wayHome_) wayHome_->LoadHome();
}

void TeethController::LoadRoom() { engine::Input::SetMultiTouchEnabled(true); }

void TeethController::OnCoinsBarClick() {
    if (WatchAdPopup* popup = getCoinsPopup.Get()) popup->TryShow();
    PlayUi(UISounds::ButtonClick);
}

void TeethController::Awake() {
    Wrenfield::SavedData::Init(false);
    // One touch at a time for the whole scene; LoadRoom, handed to the way home below, turns
    // multi-touch back on.
    engine::Input::SetMultiTouchEnabled(false);
    wayHome_ = std::make_unique<MinigameWayHome>(MinigameWayHome::Settings{
        .originScene = Scenes::TeethCleaning,
        .destinationLabel = EnumName(Scenes::MainRoom),
        .target = [] { return Scenes::MainRoom; },
        .releaseSkins = [this] { LoadRoom(); },
        .clickSound = UISounds::ButtonExit});
}

void TeethController::OnEnable() {
    engine::Ref<TeethController> self(this);
    if (engine::ui::Button* home = homeButton.Get()) {
        homeClick_ = home->onClick += [self] {
            if (self) self->OnHomeClick();
        };
    }
    if (CoinsBar* bar = coinsBar.Get()) {
        plusClick_ = bar->OnCoinsBarClick() += [self] {
            if (self) self->OnCoinsBarClick();
        };
    }
}

// A zero id means no subscription. Both ids are cleared even if the button has already gone, so a
// second OnDisable does not try to remove them again.
void TeethController::OnDisable() {
    if (engine::ui::Button* home = homeButton.Get(); home && homeClick_ != 0) home->onClick -= homeClick_;
    if (CoinsBar* bar = coinsBar.Get(); bar && plusClick_ != 0) bar->OnCoinsBarClick() -= plusClick_;
    homeClick_ = plusClick_ = 0;
}

void TeethController::Start() {
    if (MusicController* music = MusicController::Instance()) music->PlayMusic(Track::TeethCleaning);
    if (CoinsBar* bar = coinsBar.Get()) bar->UpdateCoins(PlayerDataManager::Instance().Coins());
    // Goes from 0 to 0, which ChangeState accepts, so subscribers hear ToolSelection as a normal
    // phase entry. The loading screen is hidden after that, once they have had their turn to set
    // up.
    ChangeState(TeethCleaningStates::ToolSelection);
    if (SceneTransitionController* transition = SceneTransitionController::Instance()) {
        transition->HideLoadingScreen(0.2f, true);
    }
}

}  // namespace TeethCleaning
