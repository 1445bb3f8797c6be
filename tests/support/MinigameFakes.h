// Fakes for the tests of the mini-game and activity scenes (header only; include it from a
// game test folder):
//
//   testing_support::MemoryStore store;          // a fresh saved-data store, managers forgotten
//   store.Quit();                                // save, drop everything held in memory, start again
//   testing_support::RewardedAdsSwitch ads(false);   // rewarded ads unavailable
//   testing_support::RecordingTransition transition; // a real transition whose loads are recorded
//   ... transition.Cover();                      // runs frames until the screen is covered
//   EXPECT_EQ(transition.loads, std::vector<Scenes>{Scenes::MainRoom});
//
// MemoryStore keeps the store's autosave off, so nothing reaches the disk unless a test
// quits; RecordingTransition registers a "LoadingScene" that only records the target it
// was asked for. Each restores what it changed when it goes.
#pragma once

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/BuildSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Preferences.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/CurrentRoom.h"
#include "game/framework/GiftsDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/loading/SceneTransitionController.h"
#include "game/world/badges/NotificationDataManager.h"
#include "sdk/ads/AdServices.h"
#include "sdk/core/PlayerPrefsWrapper.h"
#include "sdk/core/SavedData.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

class MemoryStore {
public:
    MemoryStore() {
        engine::Application::Reset();
        engine::Application::SetDataPath(dir_.Path());
        // No error report may leave the machine.
        engine::BuildSettings::Set(Wrenfield::SavedData::API_SERVER_SETTING, "http://127.0.0.1:9");
        Open();
    }
    ~MemoryStore() {
        Forget();
        Wrenfield::SavedData::ResetForTests();
        engine::Preferences::Close();
        engine::BuildSettings::Remove(Wrenfield::SavedData::API_SERVER_SETTING);
        engine::Application::Reset();
    }
    MemoryStore(const MemoryStore&) = delete;
    MemoryStore& operator=(const MemoryStore&) = delete;

    // The game quits (the store is written) and starts again: only what was in the store
    // survives; values the managers held without storing are gone.
    void Quit() {
        Wrenfield::SavedData::Save();
        Wrenfield::SavedData::WaitForPendingSaves();
        Wrenfield::PlayerPrefsWrapper::Save();
        engine::Preferences::Close();
        Open();
    }

    static std::string Text(const std::string& key) {
        return Wrenfield::SavedData::TryGetString(key).value_or("<absent>");
    }
    static std::string Json(const std::string& key) {
        return Wrenfield::SavedData::HasKey(key) ? Wrenfield::SavedData::GetJSON(key) : "<absent>";
    }

private:
    static void Forget() {
        PlayerDataManager::ResetForTests();
        AnimalDataManager::ResetForTests();
        TempDataManager::ResetForTests();
        GiftsDataManager::ResetForTests();
        NotificationDataManager::ResetForTests();
        CurrentRoom::Reset();
    }
    void Open() {
        engine::Preferences::Open(dir_.Path() / "prefs.json");
        Forget();
        Wrenfield::SavedData::ResetForTests();
        Wrenfield::SavedData::Init();
        Wrenfield::SavedData::SetAutosaveState(false);
    }

    TempFolder dir_;
};

// Rewarded ads available or not, as AdServices::RewardedAdsEnabled answers (no downloaded
// configuration: the ad layer's state decides).
class RewardedAdsSwitch {
public:
    explicit RewardedAdsSwitch(bool enabled) { Set(enabled); }
    ~RewardedAdsSwitch() { Wrenfield::AdServices::ResetForTests(); }
    RewardedAdsSwitch(const RewardedAdsSwitch&) = delete;
    RewardedAdsSwitch& operator=(const RewardedAdsSwitch&) = delete;

    void Set(bool enabled) {
        Wrenfield::AdServices::set_state(enabled ? Wrenfield::AdServices::STATE_ENABLED
                                                 : Wrenfield::AdServices::STATE_DISABLED);
    }
};

// A scene transition (the game's own, without its cover's pictures) whose scene loads end
// in a recording loading scene. Make it inside a running engine, before the scene under
// test; it lives until the object goes.
class RecordingTransition {
public:
    static constexpr float COVER_SECONDS = 0.2f;

    RecordingTransition() {
        engine::GameObject* object = engine::GameObject::Create("SceneTransition");
        engine::Object::DontDestroyOnLoad(object);
        transition = object->AddComponent<SceneTransitionController>();
        ref_ = transition;
        transition->transitionTime = COVER_SECONDS;
        covered_ = transition->onScreenShown += [this] { ++covers; };
        engine::SceneManager::RegisterScene(SceneTransitionController::LOADING_SCENE_NAME, [this](engine::Scene&) {
            loads.push_back(SceneTransitionController::SceneToLoad);
        });
    }
    ~RecordingTransition() {
        if (ref_) {
            transition->onScreenShown -= covered_;
            engine::Object::DestroyImmediate(&transition->GetGameObject());
        }
        SceneTransitionController::ResetForTests();
    }
    RecordingTransition(const RecordingTransition&) = delete;
    RecordingTransition& operator=(const RecordingTransition&) = delete;

    // Frames until the screen is covered once more (at most 600), then a few for what the
    // cover starts (an interstitial's completion, the loading scene).
    void Cover() {
        const int before = covers;
        for (int i = 0; i < 600 && covers == before; ++i) engine::Engine::Instance().RunFrame();
        engine::Engine::Instance().RunFrames(5);
    }

    SceneTransitionController* transition = nullptr;
    int covers = 0;
    std::vector<Scenes> loads;  // the target of every StartSceneLoad that reached the loading scene

private:
    engine::Ref<SceneTransitionController> ref_;
    engine::SubscriptionId covered_ = 0;
};

}  // namespace testing_support
