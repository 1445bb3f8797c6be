// A fresh data folder with the saved-data store started (first run), test AES settings,
// the desktop stand-in of the native tools library installed and a fixed 0.1 s frame.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/app/BuildSettings.h"
#include "engine/core/GameObject.h"
#include "engine/io/Preferences.h"
#include "engine/threads/MainThreadQueue.h"
#include "engine/threads/WorkerPool.h"
#include "platform/corvex/CorvexStandIn.h"
#include "sdk/core/AES.h"
#include "sdk/core/SavedData.h"
#include "sdk/core/WrenTools.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace tools_test {

inline constexpr const char* TEST_PASSWORD = "Test-only password; a real build sets its own: 42!";
inline constexpr const char* TEST_SALT = "Test-only salt, fifty characters long, for the AES.";
// Exactly 16 characters, the size of one AES block; keep that length when changing it.
inline constexpr const char* TEST_IV = "TestOnlyVector16";

// Build settings are global to the process, so each call needs a matching ForgetCipherSettings, or
// the values leak into the next test.
inline void UseTestCipherSettings() {
    using Wrenfield::Cryptography::AES;
    engine::BuildSettings::Set(AES::PASSWORD_SETTING, TEST_PASSWORD);
    engine::BuildSettings::Set(AES::SALT_SETTING, TEST_SALT);
    engine::BuildSettings::Set(AES::INIT_VECTOR_SETTING, TEST_IV);
}

inline void ForgetCipherSettings() {
    using Wrenfield::Cryptography::AES;
    engine::BuildSettings::Remove(AES::PASSWORD_SETTING);
    engine::BuildSettings::Remove(AES::SALT_SETTING);
    engine::BuildSettings::Remove(AES::INIT_VECTOR_SETTING);
}

class ToolsTest : public testing_support::EngineTest {
protected:
    using StandIn = platform::corvex::CorvexStandIn;

    void SetUp() override {
        // The order matters from here on: the base comes first, Reset must not wipe the data path
        // set after it, and the path and cipher settings must stand before SavedData starts and
        // uses the folder.
        EngineTest::SetUp();
        engine::Application::Reset();
        engine::Application::SetDataPath(dir_.Path());
        engine::Preferences::Open(dir_.Path() / "prefs.json");
        UseTestCipherSettings();
        Wrenfield::SavedData::ResetForTests();
        Wrenfield::SavedData::Init();
        // Lets the saves started by Init finish, so none of them runs into the test itself.
        Wrenfield::SavedData::WaitForPendingSaves();
        Wrenfield::WrenTools::ResetForTests();
        StandIn::Install();
        StandIn::Instance().Reset();
        StandIn::Options options;
        options.storageFile = dir_.Path() / StandIn::STORAGE_FILE;
        StandIn::Instance().Configure(options);
    }

    void TearDown() override {
        StandIn::Instance().Reset();
        Wrenfield::WrenTools::ResetForTests();
        // Workers must be idle before the store and preferences they may use are taken down. The
        // main-thread queue is cleared after that, when no worker can add to it any more.
        engine::WorkerPool::Shared().WaitIdle();
        Wrenfield::SavedData::ResetForTests();
        engine::Preferences::Close();
        ForgetCipherSettings();
        engine::MainThreadQueue::Clear();
        engine::Application::Reset();
        EngineTest::TearDown();
    }

    StandIn& Native() { return StandIn::Instance(); }

    Wrenfield::WrenTools& CreateTools(const char* name = "WrenTools") {
        // The game object owns the component; the returned reference is valid only as long as that
        // object lives.
        return *engine::GameObject::Create(name)->AddComponent<Wrenfield::WrenTools>();
    }

    // Frames until the predicate holds (at most `limit`), letting workers and the
    // stand-in's answer thread catch up between frames.
    template <typename Predicate>
    bool FramesUntil(Predicate done, int limit = 50) {
        // The predicate is checked before each frame, so nothing runs if it already holds. At 0.1
        // s a frame, the default limit of 50 covers 5 s of engine time.
        for (int i = 0; i < limit && !done(); ++i) {
            // Workers go first, as their work can lead to native calls; then the answers to those
            // calls are awaited, and the frame delivers what both have queued.
            engine::WorkerPool::Shared().WaitIdle();
            Native().WaitForAnswers();
            Frame();
        }
        return done();
    }

    // Destroyed after TearDown, so the files are closed by the time the folder goes away.
    testing_support::TempFolder dir_;
};

}  // namespace tools_test
