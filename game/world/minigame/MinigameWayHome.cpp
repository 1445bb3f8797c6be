/*
 * Leads from a mini-game to the next scene in stages: loading screen, interstitial ad, scene load.
 * LoadHome raises the cover, the cover's shown event calls TryShowInterstitial, and the end of the
 * ad calls LoadScene. A flag for each stage keeps it from running twice, and the shared alive_
 * token stops callbacks that arrive after this object has gone.
 */
#include "game/world/minigame/MinigameWayHome.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/framework/ads/AdViewer.h"
#include "game/framework/sound/MusicController.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/loading/SceneTransitionController.h"

namespace {

void StopMusic() {
    if (MusicController* music = MusicController::Instance()) music->StopCurrentTrack();
}

}  // namespace

MinigameWayHome::MinigameWayHome(Settings settings) : settings_(std::move(settings)) {}

MinigameWayHome::~MinigameWayHome() {
    *alive_ = false;
    // 0 means no subscription is held.
    if (screenShown_ != 0) {
        if (SceneTransitionController* transition = SceneTransitionController::Instance()) {
            transition->onScreenShown -= screenShown_;
        }
    }
}

bool MinigameWayHome::LoadHome() {
    if (requested_) return false;
    requested_ = true;
    if (SoundController* sounds = SoundController::Instance(); sounds && settings_.playClickSound) {
        sounds->PlayUISound(settings_.clickSound);
    }
    SceneTransitionController* transition = SceneTransitionController::Instance();
    if (transition == nullptr) {
        engine::Log::Warning(EnumName(settings_.originScene) + ": no scene transition; leaving without a cover");
        // Without a cover there is no shown event to wait for, so the ad is asked for directly.
        if (!settings_.stopMusicAtLoad) StopMusic();
        TryShowInterstitial();
        return true;
    }
    std::weak_ptr<bool> alive = alive_;
    // Subscribed before the screen is requested, so the event cannot be missed even if it comes at
    // once.
    screenShown_ = transition->onScreenShown += [this, alive] {
        if (auto token = alive.lock(); token && *token) TryShowInterstitial();
    };
    transition->ShowLoadingScreen(true, settings_.coverDelay);
    if (!settings_.stopMusicAtLoad) StopMusic();
    return true;
}

void MinigameWayHome::TryShowInterstitial() {
    if (screenShown_ != 0) {
        if (SceneTransitionController* transition = SceneTransitionController::Instance()) {
            transition->onScreenShown -= screenShown_;
        }
        // The handler is dropped on first use, so later loading screens do not call it; the 0
        // tells the destructor there is nothing left to remove.
        screenShown_ = 0;
    }
    if (interstitialAsked_) return;
    interstitialAsked_ = true;
    if (settings_.onScreenCovered) settings_.onScreenCovered();
    std::weak_ptr<bool> alive = alive_;
    Utility::AdViewer::PlayAdInterstitial(
        [this, alive] {
            if (auto token = alive.lock(); token && *token) OnInterstitialEnd();
        },
        EnumName(settings_.originScene), settings_.destinationLabel, true);
}

void MinigameWayHome::OnInterstitialEnd() { LoadScene(); }

void MinigameWayHome::LoadScene() {
    SceneTransitionController* transition = SceneTransitionController::Instance();
    // Returns before loadStarted_ is set, so this attempt does not count as the one load.
    if (settings_.skipWhenLoadInProgress && transition != nullptr && transition->SceneLoadInProgress()) return;
    if (loadStarted_) return;
    loadStarted_ = true;
    if (settings_.releaseSkins) settings_.releaseSkins();
    const Scenes target = settings_.target ? settings_.target() : Scenes::MainRoom;
    // loadDirectlyNow is asked only here, so it can answer for the moment of the load.
    const bool direct = settings_.loadDirectly || (settings_.loadDirectlyNow && settings_.loadDirectlyNow());
    // A direct load does not stop the music at this point.
    if (settings_.stopMusicAtLoad && !direct) StopMusic();
    if (transition != nullptr && !direct) {
        transition->StartSceneLoad(target);
    } else {
        engine::SceneManager::LoadScene(EnumName(target));
    }
}
