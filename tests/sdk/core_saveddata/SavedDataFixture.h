// A fresh data folder, preferences in it, the store reset, a fixed 0.1 s frame, and a
// stand-in API server on 127.0.0.1 that records the error reports.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/BuildSettings.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "sdk/core/MobileAnalyticsSink.h"
#include "sdk/core/PlayerPrefsWrapper.h"
#include "sdk/core/SavedData.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace saveddata_test {

struct ReceivedRequest {
    std::string path;
    std::string target;  // path and query as sent
    std::multimap<std::string, std::string> params;
};

class ApiServerStub {
public:
    ApiServerStub() {
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            requests_.push_back({req.path, req.target, {req.params.begin(), req.params.end()}});
            res.set_content("{}", "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() does nothing until the accept loop runs, so the destructor could hang.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~ApiServerStub() {
        server_.stop();
        thread_.join();
    }

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Waits (a bounded while) until at least `count` requests came.
    std::vector<ReceivedRequest> WaitForRequests(std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            {
                std::lock_guard lock(mutex_);
                if (requests_.size() >= count) return requests_;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<ReceivedRequest> requests_;
};

class SavedDataTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::Reset();
        engine::Application::SetDataPath(dir_.Path());
        engine::BuildSettings::Set(Wrenfield::SavedData::API_SERVER_SETTING, server_.Address());
        engine::Preferences::Open(PrefsFile());
        Wrenfield::SavedData::ResetForTests();
        Wrenfield::MobileAnalyticsSink::StandIn().Clear();
    }

    void TearDown() override {
        Wrenfield::SavedData::ResetForTests();
        engine::Preferences::Close();
        engine::BuildSettings::Remove(Wrenfield::SavedData::API_SERVER_SETTING);
        engine::Application::Reset();
        EngineTest::TearDown();
    }

    std::filesystem::path PrefsFile() const { return dir_.Path() / "prefs.json"; }
    std::filesystem::path File(const char* name) const { return dir_.Path() / name; }
    std::filesystem::path MainFile() const { return File(Wrenfield::SavedData::SAVED_DATA_FILE); }

    std::string Read(const std::filesystem::path& path) const {
        return engine::Files::ReadText(path).value_or("<missing>");
    }
    // The pairs of one file as the reader sees them.
    Wrenfield::SavedData::Dictionary PairsIn(const std::filesystem::path& path) const {
        auto record = Wrenfield::SavedDataParserPairs{};
        if (auto text = engine::Files::ReadText(path)) {
            if (auto parsed = Wrenfield::SavedData::ParseFileText(*text)) record = *parsed;
        }
        return record.ToDictionary();
    }

    // A new run of the game on the same disk: what is written stays, memory is lost.
    // quitCleanly also flushes the preferences, as the executable does when it ends.
    void Restart(bool quitCleanly = true) {
        Wrenfield::SavedData::WaitForPendingSaves();
        if (quitCleanly) Wrenfield::PlayerPrefsWrapper::Save();
        engine::Preferences::Close();
        engine::Preferences::Open(PrefsFile());
        Wrenfield::SavedData::ResetForTests();
        Wrenfield::SavedData::Init();
        Wrenfield::SavedData::WaitForPendingSaves();
    }

    void Start() {
        Wrenfield::SavedData::Init();
        Wrenfield::SavedData::WaitForPendingSaves();
    }

    // Frames as the SDK root runs them: the engine's frame, then the store's step.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frame();
            Wrenfield::SavedData::Update();
        }
    }

    testing_support::TempFolder dir_;
    ApiServerStub server_;
    engine::LogCapture log_{engine::LogCapture::Quiet};
};

}  // namespace saveddata_test
