// MinigameWayHome: how a mini-game or activity scene goes back to a room, written once for
// all of them. The scene's controller owns one and calls LoadHome from its home buttons:
//
//   wayHome = std::make_unique<MinigameWayHome>(MinigameWayHome::Settings{
//       .originScene = Scenes::Basketball,
//       .target = [this] { return isTrophyCollected ? Scenes::MainRoom : TempDataManager::instance().PreviousRoomScene(); },
//       .releaseSkins = [this] { UnloadAnimalSkins(); }});
//   wayHome->LoadHome();
//
// LoadHome: the click sound, cover the screen (the transition with progress, no delay) and
// stop the music (or, with stopMusicAtLoad, when the load starts). Once covered: an interstitial with the origin's scene name and the
// destination label (at once when rewarded ads are unavailable or no ad shows). When that
// completes: unless a scene load already runs, release the scene's skins and load the
// target. A visit goes home once: later calls (two taps in one frame, a second button)
// neither subscribe again nor ask for a second interstitial.
//
// Without a transition in the scene (a scene started on its own) the target is loaded
// directly after the interstitial step, so Home always leaves.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "game/framework/Scenes.h"
#include "game/framework/sound/SoundTypes.h"

class MinigameWayHome {
public:
    struct Settings {
        Scenes originScene = Scenes::MainRoom;
        // The destination the interstitial is told; mini-games name the main room even
        // when they return to the second room.
        std::string destinationLabel = "MainRoom";
        // The scene loaded at the end, asked when the load starts.
        std::function<Scenes()> target = [] { return Scenes::MainRoom; };
        // Runs before the load: the scene's creature skins are released.
        std::function<void()> releaseSkins;
        // Runs when the screen is covered, before the interstitial (a scene that saves then).
        std::function<void()> onScreenCovered;
        // False for a scene that loads its target even while another load runs.
        bool skipWhenLoadInProgress = true;
        // The sound of the press (the teeth scene leaves with the exit sound).
        UISounds clickSound = UISounds::ButtonClick;
        // True for a scene that reloads itself: the engine loads the target at once and the
        // cover stays until the new scene hides it.
        bool loadDirectly = false;
        // Asked when the load starts: true loads the target at once, as loadDirectly does
        // (a scene that sometimes reloads itself).
        std::function<bool()> loadDirectlyNow;
        // True for a scene whose music plays on under the cover and stops when a load
        // through the loading screen starts (a direct reload keeps it).
        bool stopMusicAtLoad = false;
        // False for a scene that plays its own sound on the way out.
        bool playClickSound = true;
        // Seconds before the cover starts to come down.
        float coverDelay = 0.0f;
    };

    explicit MinigameWayHome(Settings settings);
    ~MinigameWayHome();
    MinigameWayHome(const MinigameWayHome&) = delete;
    MinigameWayHome& operator=(const MinigameWayHome&) = delete;

    // The first call of a visit starts the way home and returns true; later calls do nothing.
    bool LoadHome();
    bool Requested() const { return requested_; }

    // The steps, public for scenes that enter the way part way (the transition already covers).
    void TryShowInterstitial();
    void OnInterstitialEnd();
    void LoadScene();

private:
    Settings settings_;
    bool requested_ = false;
    bool interstitialAsked_ = false;
    bool loadStarted_ = false;
    engine::SubscriptionId screenShown_ = 0;
    // Callbacks that outlive this object (the interstitial's completion) check it first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
