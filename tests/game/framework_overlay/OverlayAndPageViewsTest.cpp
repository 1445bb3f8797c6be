/*
 * Checks the message overlay, the page-view tracker and the privacy links, each through its own
 * fixture on top of SdkCoreTest. The overlay and the tracker keep static state, so their fixtures
 * reset it before a test starts; the privacy links use static hooks that are cleared afterwards.
 * Time moves only through Frame and Frames, at 0.1 s a frame, so every duration below can be
 * counted in frames. Page views are read back from a recorder that stands in for the analytics
 * SDK, and browser calls from lambdas that store the URL.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/SceneManager.h"
#include "engine/net/Network.h"
#include "engine/tween/Tweens.h"
#include "game/framework/ui/GlobalMessage.h"
#include "game/framework/ui/HandlePrivacyPolicy.h"
#include "game/framework/ui/PageViewTracker.h"
#include "game/scenes/SceneFlow.h"
#include "sdk/analytics/PellixRecorder.h"
#include "tests/sdk/core_config/SdkCoreFixture.h"

namespace {

// Loads a scene whose builder adds the overlay, then works on the instance that results. The
// pointer is fetched once in SetUp and stays valid through later scene loads because the overlay
// outlives them.
class OverlayTest : public testing_support::SdkCoreTest {
protected:
    void SetUp() override {
        SdkCoreTest::SetUp();
        // The instance is static, so it is cleared before the scene loads. An overlay left
        // registered would be kept in place of the one this scene brings.
        GlobalMessage::SetInstance(nullptr);
        engine::SceneManager::RegisterScene("WithOverlay", [](engine::Scene&) { AddGlobalMessage(); });
        engine::SceneManager::LoadScene("WithOverlay");
        overlay = GlobalMessage::Instance();
    }
    void TearDown() override {
        GlobalMessage::SetInstance(nullptr);
        SdkCoreTest::TearDown();
    }

    bool FadeOn() const { return overlay->fade->GetGameObject().ActiveSelf(); }
    bool PanelOn() const { return overlay->messagePanel->ActiveSelf(); }

    GlobalMessage* overlay = nullptr;
};

TEST_F(OverlayTest, StartsHiddenAndKeepsTheLastTextForBlankMessages) {
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(GlobalMessage::IsActive());
    EXPECT_FALSE(PanelOn());
    EXPECT_FALSE(FadeOn());

    overlay->Show("Ad not available");
    EXPECT_TRUE(GlobalMessage::IsActive());
    EXPECT_TRUE(PanelOn());
    // Empty, spaces-only and tab/newline strings all count as blank: the overlay opens again but
    // the label keeps its previous text. Hiding first proves that Show itself reactivates it.
    for (const char* blank : {"", "   ", "\t\n"}) {
        overlay->HideMessage();
        overlay->Show(blank);
        EXPECT_EQ(overlay->label->GetText(), "Ad not available") << "'" << blank << "'";
        EXPECT_TRUE(GlobalMessage::IsActive());
    }
}

TEST_F(OverlayTest, MessageHidesAfterItsTimeButTheFadeKeepsTheOverlay) {
    overlay->Show("Hello");
    // 39 frames are 3.9 s, just inside the message time of 4 s.
    Frames(39);
    EXPECT_TRUE(PanelOn());
    Frames(2);  // past 4 s (summed frame times may fall just short of 4 at frame 40)
    EXPECT_FALSE(GlobalMessage::IsActive());

    // The overlay stays active while either the panel or the fade is on, so here the message times
    // out alone and IsActive remains true.
    overlay->ToggleFade(true);
    overlay->Show("Hello");
    Frames(41);
    EXPECT_FALSE(PanelOn());
    EXPECT_TRUE(GlobalMessage::IsActive());
    EXPECT_TRUE(FadeOn());
    EXPECT_FLOAT_EQ(overlay->fade->GetColor().a, GlobalMessage::FADE_ALPHA);
}

TEST_F(OverlayTest, FadeToggles) {
    overlay->ToggleFade(true);
    // Three frames land inside the fade animation and three more reach FADE_ALPHA. The repeated
    // call must leave the alpha as it is, or the second group of frames would not be enough to
    // finish.
    Frames(3);
    const float partway = overlay->fade->GetColor().a;
    EXPECT_GT(partway, 0.0f);
    overlay->ToggleFade(true);  // already on: the animation is not restarted
    EXPECT_FLOAT_EQ(overlay->fade->GetColor().a, partway);
    Frames(3);
    EXPECT_FLOAT_EQ(overlay->fade->GetColor().a, GlobalMessage::FADE_ALPHA);

    // Switching off plays an animation too, so the fade object remains active right after the call
    // and is deactivated only once the alpha has run down.
    overlay->ToggleFade(false);
    EXPECT_TRUE(FadeOn());
    Frames(6);
    EXPECT_FALSE(FadeOn());
    EXPECT_FALSE(GlobalMessage::IsActive());
    overlay->ToggleFade(false);  // already off: nothing
    EXPECT_FALSE(GlobalMessage::IsActive());
}

TEST_F(OverlayTest, CopyArrivingWithASceneHidesTheKeptOverlayAndGoes) {
    overlay->Show("Still here?");
    // The second load builds another overlay while the first survives. The newcomer hides the
    // message of the kept one and removes itself, which leaves one object even when inactive ones
    // are searched.
    engine::SceneManager::LoadScene("WithOverlay");
    EXPECT_EQ(GlobalMessage::Instance(), overlay);
    EXPECT_FALSE(GlobalMessage::IsActive());
    EXPECT_EQ(engine::FindObjectsOfType<GlobalMessage>(true).size(), 1u);
}

// The tracked page, the elapsed seconds and the creation flag are static, so SetUp puts each back
// to a known value; otherwise one test's page would be reported in the next.
class PageViewTest : public testing_support::SdkCoreTest {
protected:
    void SetUp() override {
        SdkCoreTest::SetUp();
        recorder = Wrenfield::PellixRecorder::Register();
        PageViewTracker::trackedPageView.reset();
        PageViewTracker::seconds = 0.0f;
        PageViewTracker::CanCreateInstance = true;
    }
    std::vector<std::string> Views() const {
        std::vector<std::string> views;
        // Joins the page name and its seconds, both recorded as strings, into one entry such as
        // "Room:2".
        for (const auto& call : recorder->Calls("TrackPageView")) views.push_back(call.arguments[0] + ":" + call.arguments[1]);
        return views;
    }
    std::shared_ptr<Wrenfield::PellixRecorder> recorder;
};

TEST_F(PageViewTest, EachPageIsReportedOnceWithItsWholeSeconds) {
    // Asking for the instance creates the tracker object, whose frames then add up the seconds.
    ASSERT_NE(PageViewTracker::Instance(), nullptr);
    PageViewTracker::StartTrackingNewPage("Room");
    // 25 frames are 2.5 s, reported as 2. Starting the next page is what sends the report for the
    // previous one and sets the counter back to zero.
    Frames(25);
    PageViewTracker::StartTrackingNewPage("Bath");
    EXPECT_EQ(Views(), std::vector<std::string>{"Room:2"});
    EXPECT_FLOAT_EQ(PageViewTracker::seconds, 0.0f);
    Frames(4);
    PageViewTracker::StopTrackingCurrentPage();
    PageViewTracker::StopTrackingCurrentPage();  // nothing tracked any more
    EXPECT_EQ(Views(), (std::vector<std::string>{"Room:2", "Bath:0"}));

    // Fractions are cut off, not rounded: 0.99 gives 0 and 59.9 gives 59.
    PageViewTracker::TrackPageView("Sink", 0.99f);
    PageViewTracker::TrackPageView("Dress", 59.9f);
    EXPECT_EQ(Views(), (std::vector<std::string>{"Room:2", "Bath:0", "Sink:0", "Dress:59"}));
}

TEST_F(PageViewTest, EmptyLabelStandsForTheActiveScene) {
    engine::SceneManager::RegisterScene("Garden", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Garden");
    PageViewTracker::TrackPageView("", 5.5f);
    EXPECT_EQ(Views(), std::vector<std::string>{"Garden:5"});
}

TEST_F(PageViewTest, WithoutATrackerObjectPagesReportZeroSeconds) {
    // Instance() is not called here, so no object counts time and the 3 s that pass are reported
    // as 0.
    PageViewTracker::StartTrackingNewPage("Start");
    Frames(30);
    PageViewTracker::StartTrackingNewPage("Room");
    EXPECT_EQ(Views(), std::vector<std::string>{"Start:0"});
}

class PrivacyLinksTest : public testing_support::SdkCoreTest {
protected:
    void TearDown() override {
        // The hooks are static while the test's lambdas capture its locals by reference. Clearing
        // them keeps a later call from reaching variables that no longer exist.
        HandlePrivacyPolicy::openInAppBrowser = nullptr;
        HandlePrivacyPolicy::showSdkPrivacyPolicy = nullptr;
        SdkCoreTest::TearDown();
    }
};

TEST_F(PrivacyLinksTest, CertificationPageOpensOnlineAndThePopupComesOffline) {
    std::vector<std::string> opened;
    int sdkShows = 0;
    HandlePrivacyPolicy::openInAppBrowser = [&](const std::string& url) { opened.push_back(url); };
    HandlePrivacyPolicy::showSdkPrivacyPolicy = [&] { ++sdkShows; };
    auto* handler = engine::GameObject::Create("Privacy")->AddComponent<HandlePrivacyPolicy>();

    engine::Network::SetReachabilityOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // No certification link has been set yet, so the handler falls back to url_android; the second
    // call uses the link assigned in between.
    handler->ShowCertificationPrivacyPolicy();
    handler->certification_privacy_policy_link = "https://kids.example/cert";
    handler->ShowCertificationPrivacyPolicy();
    EXPECT_EQ(opened, (std::vector<std::string>{handler->url_android, "https://kids.example/cert"}));

    engine::Prefabs::Register(HandlePrivacyPolicy::OFFLINE_POPUP_PREFAB, [](engine::GameObject&) {});
    auto* holder = engine::GameObject::Create("Canvas");
    engine::GameObject::Create("Wrenfield", &holder->GetTransform());
    // Without a network the browser hook is not called, so the list stays at two URLs, and the
    // popup prefab is added to the canvas object behind its existing child.
    engine::Network::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    handler->ShowCertificationPrivacyPolicy();
    EXPECT_EQ(opened.size(), 2u);
    ASSERT_EQ(holder->GetTransform().Children().size(), 2u);
    EXPECT_EQ(holder->GetTransform().Children()[1]->GetGameObject().Name(), HandlePrivacyPolicy::OFFLINE_POPUP_PREFAB);

    handler->ShowPrivacyPolicy();
    EXPECT_EQ(sdkShows, 1);
}

}  // namespace
