// The maker's ad network against its recording native library stand-in: a headless SDK
// (AdsTest) with the stand-in installed and answering without delay, a fresh client
// on an SDK root object, and Answer() to let the stand-in's answers arrive.
#pragma once

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/threads/MainThreadQueue.h"
#include "platform/ads/PlaceholderAdScreen.h"
#include "platform/ads/StandInScheduler.h"
#include "platform/ads/tessan/TessanStandIn.h"
#include "sdk/adnetworks/brisko/Brisko.h"
#include "tests/sdk/ads/AdsFixture.h"

namespace testing_support {

class BriskoFixture : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        platform::ads::TessanStandIn::Install();
        tessan().Reset();
        tessan().SetLoadDelay(std::chrono::milliseconds(0));
        Wrenfield::Ads::Brisko::ResetForTests();
        root = engine::GameObject::Create("Wrenfield");
        client = root->AddComponent<Wrenfield::Ads::Brisko>();
    }
    void TearDown() override {
        platform::ads::StandInScheduler::WaitIdle();
        engine::MainThreadQueue::Clear();  // answers a test left undelivered stay with it
        platform::ads::PlaceholderAdScreen::Close();
        Wrenfield::Ads::Brisko::ResetForTests();
        AdsTest::TearDown();
    }

    static platform::ads::TessanStandIn& tessan() { return platform::ads::TessanStandIn::Instance(); }

    // The stand-in's pending answers, delivered on the main thread.
    void Answer() {
        platform::ads::StandInScheduler::WaitIdle();
        engine::MainThreadQueue::Drain();
    }

    engine::GameObject* root = nullptr;
    Wrenfield::Ads::Brisko* client = nullptr;
};

}  // namespace testing_support
