/*
 * Runs the title screen from its opening until the main room starts to load. Start brings the
 * music and sound players in line with their current switches, and the handlers hooked up in
 * OnEnable pass on later changes of the indicators. Leaving takes two stages: StartGame asks the
 * transition to cover the screen, then LoadGameScene, called through onScreenShown, begins the
 * load. The pointers returned by the Instance calls are tested before use, so a scene without one
 * of those services skips that step.
 */
#include "game/world/hub/StartMenuManager.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/framework/helpers/DebugHelper.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/backgrounds/ImageLoader.h"
#include "game/framework/sound/MusicController.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/loading/SceneTransitionController.h"
#include "sdk/core/IndicatorManager.h"
#include "sdk/core/SavedData.h"

using Wrenfield::Indicators::IndicatorManager;
using Wrenfield::Indicators::IndicatorType;

void StartMenuManager::OnEnable() {
    music_ = IndicatorManager::GetController(IndicatorType::Music).OnValueChanged += [this](bool on) { ToggleMusic(on); };
    sounds_ = IndicatorManager::GetController(IndicatorType::Sounds).OnValueChanged += [this](bool on) { ToggleSFX(on); };
}

// The ids stored by OnEnable are needed to detach these handlers. The lambdas hold a bare this
// pointer, so they must not stay subscribed after the menu is gone.
void StartMenuManager::OnDisable() {
    IndicatorManager::GetController(IndicatorType::Music).OnValueChanged -= music_;
    IndicatorManager::GetController(IndicatorType::Sounds).OnValueChanged -= sounds_;
}

void StartMenuManager::Start() {
    IndicatorManager::GetController(IndicatorType::Vibration).SetEnabled(false);
    DebugHelper::Init();
    SceneTransitionController* transition = SceneTransitionController::Instance();
    if (transition != nullptr && TempDataManager::instance().RoomVisitCounter > 0) transition->HideLoadingScreen(0.0f, true);
    for (ImageLoader* loader : imageLoader) {
        if (loader) loader->LoadImages();
    }
    const bool music = MusicController::IsMusicEnabled();
    const bool sfx = SoundController::IsSFXEnabled();
    // Both switches are applied before the track is chosen, so PlayMusic below meets a player
    // whose enabled state is already set.
    ToggleMusic(music);
    ToggleSFX(sfx);
    engine::Log::Info(std::string("Start menu: sounds ") + (sfx ? "on" : "off") + ", music " + (music ? "on" : "off"));
    // A player already on the intro track is left alone, so the tune does not start over.
    if (MusicController* player = MusicController::Instance(); player && player->CurrentTrack() != Track::Intro) {
        player->PlayMusic(Track::Intro);
    }
    if (transition != nullptr && transition->RaycastBlock() != nullptr) transition->RaycastBlock()->SetRaycastTarget(false);
}

void StartMenuManager::ToggleMusic(bool on) {
    if (MusicController* player = MusicController::Instance()) player->SetMusicEnabled(on);
}

void StartMenuManager::ToggleSFX(bool on) {
    if (SoundController* sounds = SoundController::Instance()) sounds->SetSFXEnabled(on);
}

void StartMenuManager::PlayButtonClicked() {
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::ButtonClick);
    StartGame();
}

void StartMenuManager::StartGame() {
    SceneTransitionController* transition = SceneTransitionController::Instance();
    // A second tap while the screen is being covered is ignored.
    if (transition == nullptr || transition->FadeActive) return;
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::ButtonClick);
    // A missing entry reads as 0 and therefore also turns the tutorial on. With a non-zero entry
    // the flag keeps whatever value it had.
    if (Wrenfield::SavedData::GetInt("tutorialMode", 0) == 0) TempDataManager::instance().TutorialMode = true;
    // Subscribing comes before ShowLoadingScreen, so the handler and its id are in place even if
    // the screen counts as shown at once.
    screenShown_ = transition->onScreenShown += [this] { LoadGameScene(); };
    transition->ShowLoadingScreen(true, 0.0f);
    if (MusicController* player = MusicController::Instance()) player->PlayMusic(Track::None);
}

void StartMenuManager::LoadGameScene() {
    SceneTransitionController* transition = SceneTransitionController::Instance();
    if (transition == nullptr) return;
    // The subscription serves one departure; if it stayed, the next covering of the screen would
    // call LoadGameScene again.
    transition->onScreenShown -= screenShown_;
    screenShown_ = 0;
    transition->StartSceneLoad(Scenes::MainRoom);
}
