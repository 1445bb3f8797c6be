/*
 * Follows a scene's FPS measurement from its start delay to its outcome: an analytics report with
 * a saved mark, or an on-screen text while the console is open. Each test loads a scene holding
 * one tracker and steps quarter-second frames, so delays and durations become exact frame counts.
 * Reports are read back from the analytics recorder, marks from the saved data, and messages from
 * the log. The saved mark outlives a scene load, which is what stops a second measurement of the
 * same location.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "sdk/analytics/PellixRecorder.h"
#include "tests/sdk/trackers/TrackersFixture.h"

using Wrenfield::SavedData;
using Wrenfield::SceneFPSTracker;

namespace {

// Quarter-second frames: ten measured seconds are exactly 40 frames, 4 fps.
constexpr double QUARTER = 0.25;

class SceneFPSTrackerTest : public testing_support::TrackersTest {
protected:
    void SetUp() override {
        TrackersTest::SetUp();
        Reset(QUARTER);
        recorder = Wrenfield::PellixRecorder::Register();
        StartStore();
    }

    // Loads a scene named `name` holding one tracker.
    SceneFPSTracker* LoadShop(bool autoStart = true, const std::string& name = "Shop") {
        // The builder runs inside LoadScene, so `made` is set by the time it is returned.
        // autoStart is captured by value because the registered builder outlives this call.
        engine::SceneManager::RegisterScene(name, [this, autoStart](engine::Scene&) {
            made = engine::GameObject::Create("Tracker")->AddComponent<SceneFPSTracker>();
            made->autoStart = autoStart;
        });
        engine::SceneManager::LoadScene(name);
        return made;
    }

    std::vector<std::vector<std::string>> Reports() const {
        std::vector<std::vector<std::string>> out;
        for (const auto& call : recorder->Calls("TrackLocationFPS")) out.push_back(call.arguments);
        return out;
    }

    SceneFPSTracker* made = nullptr;
    std::shared_ptr<Wrenfield::PellixRecorder> recorder;
};

TEST_F(SceneFPSTrackerTest, MeasuresTenSecondsAfterTheDelayAndReportsOncePerInstall) {
    SceneFPSTracker* tracker = LoadShop();
    std::vector<int> results;
    tracker->FpsTracked += [&](int fps) { results.push_back(fps); };

    // Frame 1 starts the wait and 20 more frames make up its 5 s, so measuring begins on frame 21.
    Frames(20);  // the first frame starts it; five seconds later it begins
    EXPECT_FALSE(tracker->MeasuringInProgress());
    Frame();
    ASSERT_TRUE(tracker->MeasuringInProgress());
    EXPECT_TRUE(log.Contains("Started measuring FPS for 'Shop'"));

    Frames(40);
    EXPECT_TRUE(Reports().empty());
    // The count is 40 frames over 10 s, which gives the 4 fps reported.
    Frame();  // ten seconds counted: report, and this frame opens a new count
    EXPECT_EQ(Reports(), (std::vector<std::vector<std::string>>{{"Shop", "4"}}));
    EXPECT_EQ(results, std::vector<int>{4});
    EXPECT_EQ(SavedData::GetInt("tracked FPS_Shop"), 1);
    EXPECT_TRUE(log.Contains("FPS tracked successfully for 'Shop'"));
    EXPECT_FALSE(tracker->MeasuringInProgress());

    // The same location in a later visit is never measured again.
    tracker = LoadShop();
    // Thirty frames are more than the 21 that a first visit needs to begin, so the idle tracker is
    // not just still waiting out its delay.
    Frames(30);
    EXPECT_FALSE(tracker->MeasuringInProgress());
    EXPECT_TRUE(log.Contains("FPS already tracked in 'Shop'"));
    EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(SceneFPSTrackerTest, WithTheConsoleOpenTheResultIsOnlyShown) {
    SceneFPSTracker::SetConsoleOpenQuery([] { return true; });
    SceneFPSTracker* tracker = LoadShop(false);
    // Auto start is off and the delay is 0, so the measurement begins from this call and not from
    // the scene's first frame.
    tracker->StartMeasuring(0.0f);
    // Ten seconds take 40 frames; the three extra leave room for the start and for the frame that
    // shows the result.
    Frames(43);

    const std::string message = "'Shop' average FPS: 4. Measure duration: 10s.";
    EXPECT_TRUE(log.Contains(message));
    EXPECT_TRUE(Reports().empty());
    // No mark is saved for a result that was only shown, which is what lets the same location be
    // measured again below.
    EXPECT_FALSE(SavedData::HasKey("tracked FPS_Shop"));
    ASSERT_NE(tracker->DebugText(), nullptr);
    EXPECT_EQ(tracker->DebugText()->text, message);
    engine::GameObject* container = engine::GameObject::Find("FPS measure container");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(tracker->DebugText()->GetGameObject().Name(), "Text");

    // 41 frames are 10.25 s, just past the display time.
    Frames(41);  // shown for ten seconds
    EXPECT_FALSE(container->ActiveSelf());

    // Still unreported, so it can be measured again; the text object is reused.
    {
        Wrenfield::FPSMeasureText* first = tracker->DebugText();
        tracker->StartMeasuring(0.0f);
        Frames(43);
        // Comparing pointers proves that the second result went into the existing text object and
        // not into a new one.
        EXPECT_EQ(tracker->DebugText(), first);
        EXPECT_TRUE(container->ActiveSelf());
    }

    // Closing the console takes a shown result away before its time is up.
    SceneFPSTracker::SetConsoleOpenQuery([] { return false; });
    // The query is read while frames run, so the text goes one frame after the answer changes, far
    // short of its ten seconds.
    Frame();
    EXPECT_FALSE(container->ActiveSelf());
}

TEST_F(SceneFPSTrackerTest, ASecondTrackerRemovesItself) {
    SceneFPSTracker* first = LoadShop(false);
    auto* second = engine::GameObject::Create("Another")->AddComponent<SceneFPSTracker>();
    (void)second;
    // The warning is already logged when AddComponent returns; the removal itself is checked only
    // after a frame.
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Found another SceneFPSTracker instance, destroying this script..."));
    Frame();
    EXPECT_EQ(SceneFPSTracker::Instance(), first);
    // Only the component goes: its game object must still be found, or this call would go through
    // a null pointer.
    EXPECT_EQ(engine::GameObject::Find("Another")->GetComponent<SceneFPSTracker>(), nullptr);
}

TEST_F(SceneFPSTrackerTest, TheLocationIsTheSceneUnlessNamed) {
    SceneFPSTracker* tracker = LoadShop(false);
    struct Case {
        std::string name;
        std::string expected;
    };
    // "default" stands for the scene's name, whatever its case and surrounding blanks. The whole
    // name has to match, so "default room" is kept as a name of its own.
    for (const Case& c : {Case{"default", "Shop"}, Case{"  DeFault\t", "Shop"}, Case{"garden", "garden"},
                          Case{"default room", "default room"}}) {
        tracker->locationName = c.name;
        EXPECT_EQ(tracker->GetTrackingLocation(), c.expected) << "'" << c.name << "'";
    }

    // locationName still holds "default room" from the last case, so a report for "counter" shows
    // that the name passed here wins.
    tracker->StartMeasuring(0.0f, "counter");
    // The first frame opens the count and the other eight are counted: 8 / (8 * 0.25 s) = 4 fps.
    Frames(9);
    tracker->StopMeasuring(true);  // what was measured so far: 8 frames in 2 s
    EXPECT_EQ(Reports(), (std::vector<std::vector<std::string>>{{"counter", "4"}}));
    EXPECT_FALSE(tracker->MeasuringInProgress());
    EXPECT_EQ(tracker->FramesElapsed(), 0);

    // A name not used before, so the absent key and the unchanged number of reports can only come
    // from stopping with false.
    tracker->StartMeasuring(0.0f, "till");
    Frames(9);
    tracker->StopMeasuring(false);
    EXPECT_EQ(Reports().size(), 1u);
    EXPECT_FALSE(SavedData::HasKey("tracked FPS_till"));
    EXPECT_EQ(tracker->MeasureTime(), 0.0f);
}

}  // namespace
