/*
 * Checks the SDK root over its life: the order in which it starts the services, the removal of a
 * second root, its survival of scene changes, and what it stores on pause and quit. A typical test
 * loads the intro scene, whose builder creates a root and appends it to roots, then runs frames or
 * engine events and looks at the effects through the log, the root's static accessors, the
 * saved-data store and the file on disk. Save counts are read after WaitForPendingSaves, since a
 * save may still be pending when the call that began it returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "sdk/ads/AdData.h"
#include "sdk/core/SavedData.h"
#include "tests/sdk/core_config/SdkCoreFixture.h"
#include "tests/sdk/root/RootFixture.h"

using Wrenfield::AdServices;
using Wrenfield::AdsPerMinuteTracker;
using Wrenfield::SavedData;
using Root = Wrenfield::Wrenfield;

namespace {

class WrenfieldTest : public testing_support::RootTestBase<testing_support::SdkCoreTest> {
protected:
    // Index of the first log entry holding the fragment; the entry count when none does.
    std::size_t IndexOf(const std::string& fragment) const {
        const auto entries = log.Entries();
        const auto it = std::find_if(entries.begin(), entries.end(),
                                     [&](const auto& e) { return e.text.find(fragment) != std::string::npos; });
        // With no match the iterator is at the end, so the result equals the entry count, one past
        // the last valid index.
        return static_cast<std::size_t>(it - entries.begin());
    }

    std::string SavedFileText() const {
        return engine::Files::ReadText(DataPath() / SavedData::SAVED_DATA_FILE).value_or("");
    }
};

TEST_F(WrenfieldTest, StartsTheServicesInOrderAfterTheStartupLine) {
    // The test runs no frame of its own after this, so everything checked below has to happen
    // while the scene loads.
    LoadIntro();
    ASSERT_EQ(Root::instance(), roots.at(0).Get());

    const auto entries = log.Entries();
    ASSERT_FALSE(entries.empty());
    // Being the front entry matters: a service that logged before the start-up line would push it
    // back and fail here.
    EXPECT_EQ(entries.front().text, "Bundle ID: com.wrenfield.bibbles, platform: Android, package version: 2021-02-25");
    // The store first (read and saved once), then the configuration download, then the tracker.
    const std::size_t store = IndexOf("SavedData doesn't exist, creating new.");
    const std::size_t config = IndexOf("Loading config: http://127.0.0.1:9/one/");
    const std::size_t tracker = IndexOf("User first run, AdsPerMinuteTracker will be enabled.");
    EXPECT_LT(store, config);
    EXPECT_LT(config, tracker);
    // A missing line gets the entry count as its index, so this bound, together with the two
    // comparisons above, proves that all three lines were found.
    EXPECT_LT(tracker, entries.size());

    EXPECT_TRUE(SavedData::initialized());
    EXPECT_EQ(AdServices::state(), AdServices::STATE_LOADING_CONFIG);
    EXPECT_TRUE(AdsPerMinuteTracker::IsEnabled());
    EXPECT_EQ(Wrenfield::SDKDebug::activated_debug_services(),
              std::vector<Wrenfield::SDKDebug::ServiceName>{Wrenfield::SDKDebug::ServiceName::StatsTracker});
    // The default IntroContent creates the cover active, so a hidden cover here is the root's
    // doing.
    EXPECT_FALSE(OverlayShown());  // hidden from the start, whatever the scene says
    EXPECT_EQ(roots[0]->GetGameObject().GetScene(), &engine::SceneManager::DontDestroyOnLoadScene());
}

TEST_F(WrenfieldTest, StartupLineNamesTheEnginesPlatform) {
    // No root is loaded in this test. The message is built when asked for, so the platform has to
    // be set before the call.
    engine::Application::SetPlatform("IPhonePlayer");
    EXPECT_EQ(Root::StartupMessage(),
              "Bundle ID: com.wrenfield.bibbles, platform: IPhonePlayer, package version: 2021-02-25");
}

TEST_F(WrenfieldTest, ASecondRootIsDestroyedAtOnceAndThePumpRunsOnTheFirstOnly) {
    LoadIntro();
    Frames(10);
    LoadIntro();  // the intro again: a second root in a later scene
    ASSERT_EQ(roots.size(), 2u);
    // The reference goes false without a frame in between, so the duplicate does not live on until
    // the next step.
    EXPECT_FALSE(roots[1]);
    EXPECT_EQ(Root::instance(), roots[0].Get());
    int covers = 0;  // the second root's cover went with it
    // The surviving cover is hidden, so the walk has to take in inactive objects for the count to
    // reach 1.
    engine::GameObject::ForEachObject([&](engine::GameObject& go) { covers += go.Name() == Root::AD_OVERLAY_NAME; },
                                      true);
    EXPECT_EQ(covers, 1);

    std::size_t lines = 0;  // one start-up
    for (const auto& e : log.Entries()) lines += e.text.rfind("Bundle ID: ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(lines, 1u);

    // One pump per frame: play time grows by exactly the frame time.
    const double before = SavedData::total_play_time();
    Frames(20);
    // The tolerance only absorbs floating-point rounding over the 20 additions.
    EXPECT_NEAR(SavedData::total_play_time() - before, 20 * FRAME, 1e-4);
}

TEST_F(WrenfieldTest, ARootUnderAParentMovesToTheTopAndOutlivesSceneChanges) {
    LoadIntro({.underAParent = true});
    Root* root = Root::instance();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetTransform().Parent(), nullptr);

    engine::SceneManager::RegisterScene("MainRoom", [](engine::Scene&) { engine::GameObject::Create("Room"); });
    engine::SceneManager::LoadScene("MainRoom");
    Frames(2);
    EXPECT_EQ(Root::instance(), root);
    EXPECT_NE(engine::GameObject::Find("Room"), nullptr);
    // The old parent went with the intro scene. The root outlives it only because it was detached
    // from that parent first.
    EXPECT_EQ(engine::GameObject::Find("Holder"), nullptr);
}

TEST_F(WrenfieldTest, ARootWithoutADirectCoverChildStillRuns) {
    // A cover deeper down is not the root's cover.
    engine::SceneManager::RegisterScene(INTRO, [this](engine::Scene&) {
        // Built by hand because LoadIntro can only place the cover directly under the root; here
        // the path is Wrenfield/Canvas/AdOverlay.
        engine::GameObject* root = engine::GameObject::Create("Wrenfield");
        engine::GameObject* canvas = engine::GameObject::Create("Canvas", &root->GetTransform());
        engine::GameObject::Create(Root::AD_OVERLAY_NAME, &canvas->GetTransform());
        roots.emplace_back(root->AddComponent<Root>());
    });
    engine::SceneManager::LoadScene(INTRO);
    EXPECT_EQ(Root::adOverlay(), nullptr);
    // With no cover found, switching the overlay must do nothing rather than fail.
    Root::SetOverlay(true);
    Frames(5);
    // The deeper object is still active, as the scene created it: the root's hiding reaches only a
    // direct child.
    EXPECT_TRUE(engine::GameObject::Find("Wrenfield/Canvas/AdOverlay")->ActiveSelf());
    EXPECT_TRUE(roots.at(0));
}

TEST_F(WrenfieldTest, PauseAndResumeStoreTheCountersWithoutWritingTheFile) {
    LoadIntro();
    Frame();
    SavedData::WaitForPendingSaves();
    const std::size_t saves = SavedData::CompletedSaveCount();
    // Nothing has stored the counters yet, so the value read after the pause must come from the
    // pause itself.
    ASSERT_FALSE(SavedData::HasKey("AdsPerMinute"));

    engine::Engine::Instance().SetPaused(true);
    EXPECT_EQ(SavedData::GetJSON("AdsPerMinute"), "1|0|0|0|0");
    // Counted between pause and resume, so the 1 in the fourth field below can only have been
    // written by the resume.
    AdServices::CountShow(Wrenfield::AdData::TYPE_VIDEO);
    engine::Engine::Instance().SetPaused(false);
    EXPECT_EQ(SavedData::GetJSON("AdsPerMinute"), "1|0|0|1|0");

    EXPECT_EQ(SavedData::PendingSaveCount(), 0u);
    SavedData::WaitForPendingSaves();
    // An unchanged count shows that both events touched only the store in memory.
    EXPECT_EQ(SavedData::CompletedSaveCount(), saves);
    EXPECT_EQ(SavedFileText().find("AdsPerMinute"), std::string::npos);
}

TEST_F(WrenfieldTest, QuitStoresTheCountersAndThenWritesTheFile) {
    LoadIntro();
    Frame();
    SavedData::WaitForPendingSaves();
    const std::size_t saves = SavedData::CompletedSaveCount();
    AdServices::CountShow(Wrenfield::AdData::TYPE_INTERSTITIAL);

    engine::Engine::Instance().Quit();
    SavedData::WaitForPendingSaves();
    EXPECT_EQ(SavedData::CompletedSaveCount(), saves + 1);
    // The interstitial counted above is the 1 in the third field. Had the file been written before
    // the counters were stored, the record would be missing from it.
    EXPECT_NE(SavedFileText().find("1|0|1|0|0"), std::string::npos) << SavedFileText();
}

}  // namespace
