// A fresh saved-data store with a recording analytics receiver; Restart() is a new run of
// the game (the counters' record and the tracker's first-use line forgotten).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/framework/analytics/AnalyticsTracker.h"
#include "game/framework/analytics/AnalyticsTrackerPersistentData.h"
#include "game/framework/gardening/GardeningDataManager.h"
#include "sdk/analytics/PellixListener.h"
#include "sdk/analytics/PellixRecorder.h"
#include "tests/game/framework/DataLayerFixture.h"

namespace analytics_test {

using Event = std::vector<std::string>;  // keyword, category, action, label, value ("" for none)

class AnalyticsTest : public data_layer_test::DataLayerTest {
protected:
    void SetUp() override {
        DataLayerTest::SetUp();
        Forget();
        recorder = Wrenfield::PellixRecorder::Register();
    }
    void TearDown() override {
        Wrenfield::PellixListener::SetListener(nullptr);
        Forget();
        DataLayerTest::TearDown();
    }

    void Restart() {
        DataLayerTest::Restart();
        Forget();
        recorder->Clear();
    }
    // Runs until the store's session number is `session`.
    void RestartUntilSession(int session) {
        while (Wrenfield::SavedData::session_num() < session) Restart();
    }

    static void Forget() {
        AnalyticsTrackerPersistentData::ResetForTests();
        AnalyticsTracker::ResetForTests();
        Gardening::GardeningDataManager::ResetForTests();
    }

    std::vector<Event> Events() const {
        std::vector<Event> events;
        for (const auto& call : recorder->Calls("TrackCustomEvent")) events.push_back(call.arguments);
        return events;
    }
    // The events of one category, in order.
    std::vector<Event> Events(const std::string& category) const {
        std::vector<Event> events;
        for (auto& event : Events()) {
            if (event.size() > 1 && event[1] == category) events.push_back(event);
        }
        return events;
    }

    std::shared_ptr<Wrenfield::PellixRecorder> recorder;
};

}  // namespace analytics_test
