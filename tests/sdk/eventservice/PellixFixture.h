// A headless SDK core with the analytics client's outside world replaced: the web
// requests are held until the test answers them, the referrer and device id answer at
// once, and the saved-data store's play time advances with every frame.
//
//   class ClientTest : public testing_support::PellixClientFixture {};
//   TEST_F(ClientTest, X) { StartClient(); AnswerConfig(Config()); Frames(1); ... Posts() ... }
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "sdk/ads/AdServices.h"
#include "sdk/ads/AnalyticsHelper.h"
#include "sdk/core/FPSTrackerController.h"
#include "sdk/core/SDKDebug.h"
#include "sdk/eventservice/DefaultEvents.h"
#include "sdk/eventservice/DefaultEventsTracker.h"
#include "sdk/eventservice/DeviceInfo.h"
#include "sdk/eventservice/PellixAdTracker.h"
#include "sdk/eventservice/PellixHooks.h"
#include "sdk/eventservice/PellixWrapper.h"
#include "tests/sdk/core_config/SdkCoreFixture.h"

namespace testing_support {

namespace es = Wrenfield::EventService;

class PellixClientFixture : public SdkCoreTest {
protected:
    struct HeldRequest {
        std::string url;
        std::string body;
        es::PellixHooks::Completion done;
        bool answered = false;
    };

    void SetUp() override {
        SdkCoreTest::SetUp();
        ResetPellix();
        InstallFakes();
        playTime = engine::Engine::Instance().AddSystem(engine::FramePhase::Input,
                                                        [] { Wrenfield::SavedData::Update(); }, -100);
    }

    void TearDown() override {
        ResetPellix();
        Wrenfield::SystemUtils::SetBuildBundleId(engine::Application::DEFAULT_IDENTIFIER);
        SdkCoreTest::TearDown();
    }

    // Web requests are held in gets and posts until the test answers them.
    void InstallFakes() {
        es::PellixHooks::Get() = [this](const std::string& url, es::PellixHooks::Completion done) {
            gets.push_back(HeldRequest{url, {}, std::move(done)});
        };
        es::PellixHooks::Post() = [this](const std::string& url, const std::string& body,
                                         es::PellixHooks::Completion done) {
            posts.push_back(HeldRequest{url, body, std::move(done)});
        };
    }

    // The next launch of the app, after a quit that saved the store: the client's run
    // state is gone, the store reloads.
    void Relaunch() {
        if (Wrenfield::SavedData::initialized()) Wrenfield::SavedData::Save();
        ResetPellix();
        InstallFakes();
        gets.clear();
        posts.clear();
        Restart();
    }

    static void ResetPellix() {
        es::PellixWrapper::ResetForTests();
        es::DefaultEventsTracker::ResetForTests();
        es::DefaultEvents::ResetForTests();
        es::PellixHooks::ResetToDefaults();
        es::DeviceInfo::SetPlatform(nullptr);
        es::PellixAdTracker::ResetForTests();
        Wrenfield::FPSTrackerController::ResetForTests();
        Wrenfield::AnalyticsHelper::ResetForTests();
        Wrenfield::AdServices::total_shown = 0;
        Wrenfield::SDKDebug::ResetForTests();
    }

    // The store, then the client component, then its first frame.
    void StartClient() {
        if (!Wrenfield::SavedData::initialized()) StartStore();
        client = engine::GameObject::Create("PellixWrapper")->AddComponent<es::PellixWrapper>();
        Frame();
    }

    // One rule, as the service writes it.
    static nlohmann::json Rule(const std::string& name, int mts = -1, int mp = -1, double p = 1.0, bool en = true) {
        return {{"ev", name}, {"en", en}, {"mts", mts}, {"mp", mp}, {"p", p}};
    }

    // A configuration accepting the named built-in events without limits. Without a
    // rule for "pellix_config", the client's own report of the download is refused.
    static nlohmann::json Config(const std::vector<std::string>& defaultNames = {"app_open", "first_open"}) {
        nlohmann::json config = {{"country", "US"},
                                 {"trackingEndpoint", "http://127.0.0.1:9/track"},
                                 {"defaultEventsEnabled", true},
                                 {"customEventsEnabled", true},
                                 {"maxSessionLength", 86400},
                                 {"platformId", 3},
                                 {"timestamp", 1700000000000LL}};
        config["defaultEvents"] = nlohmann::json::array();
        for (const auto& name : defaultNames) config["defaultEvents"].push_back(Rule(name));
        config["customEvents"] = nlohmann::json::array();
        return config;
    }

    void AnswerConfig(const nlohmann::json& config) { AnswerGet(true, config.dump()); }

    void AnswerGet(bool success, const std::string& text) {
        ASSERT_FALSE(gets.empty());
        HeldRequest& request = gets.back();
        ASSERT_FALSE(request.answered);
        request.answered = true;
        request.done(success, text);
    }

    // Answers a held post (the oldest one not yet answered by default).
    void AnswerPost(bool success, std::optional<std::size_t> index = std::nullopt) {
        for (std::size_t i = 0; i < posts.size(); ++i) {
            if ((index && i != *index) || posts[i].answered) continue;
            posts[i].answered = true;
            posts[i].done(success, success ? "{}" : "failed");
            return;
        }
        FAIL() << "no post to answer";
    }

    // The records of a posted body, parsed.
    std::vector<nlohmann::json> Records(std::size_t postIndex) const {
        std::vector<nlohmann::json> records;
        const auto body = nlohmann::json::parse(posts.at(postIndex).body);
        for (const auto& entry : body.at("records")) records.push_back(entry.at("value"));
        return records;
    }

    std::vector<std::string> EventNames(std::size_t postIndex) const {
        std::vector<std::string> names;
        for (const auto& record : Records(postIndex)) names.push_back(record.at("ev").get<std::string>());
        return names;
    }

    // Whether the SDK debug log of the service holds a line containing the text.
    static bool DebugLogHas(const std::string& fragment) {
        for (const auto& entry : Wrenfield::SDKDebug::logQueue()) {
            if (entry.message.find(fragment) != std::string::npos) return true;
        }
        return false;
    }

    // A started, initialised client with the given configuration.
    void StartInitialised(const nlohmann::json& config) {
        StartClient();
        AnswerConfig(config);
        Frame();
        ASSERT_TRUE(es::PellixWrapper::IsInitialized());
    }

    std::vector<HeldRequest> gets;
    std::vector<HeldRequest> posts;
    es::PellixWrapper* client = nullptr;
    engine::SystemId playTime{};
};

}  // namespace testing_support
