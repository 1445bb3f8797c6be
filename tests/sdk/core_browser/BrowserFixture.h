// The SDK core of SdkCoreTest with the desktop stand-in of the in-app browser installed,
// a fresh browser instance and URL opener for each test, and a device that is online
// until a test says otherwise.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/Network.h"
#include "engine/threads/MainThreadQueue.h"
#include "platform/browser/BrowserStandIn.h"
#include "sdk/core/UrlOpener.h"
#include "sdk/core/WrenInAppBrowser.h"
#include "tests/sdk/core_config/SdkCoreFixture.h"

namespace browser_test {

class BrowserTest : public testing_support::SdkCoreTest {
protected:
    using StandIn = platform::browser::BrowserStandIn;
    using WrenInAppBrowser = Wrenfield::IABrowser::WrenInAppBrowser;

    void SetUp() override {
        SdkCoreTest::SetUp();
        StandIn::Install();
        Native().Reset();
        Native().SetPanelView(nullptr);
        engine::Network::SetReachabilityOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Forget();
    }

    void TearDown() override {
        Native().Reset();
        Native().SetPanelView(nullptr);
        Forget();
        engine::MainThreadQueue::Clear();
        SdkCoreTest::TearDown();
    }

    static void Forget() {
        Wrenfield::UrlOpener::ResetForTests();
        WrenInAppBrowser::ResetForTests();
    }

    static StandIn& Native() { return StandIn::Instance(); }
    static WrenInAppBrowser& Browser() { return WrenInAppBrowser::instance(); }

    // Lets every notification on its way reach the main thread and be raised there.
    void Settle(int frames = 4) {
        for (int i = 0; i < frames; ++i) {
            Native().WaitForNotifications();
            Frame();
        }
    }

    void Offline() { engine::Network::SetReachabilityOverride(engine::NetworkReachability::NotReachable); }

    void ApplyConfig(nlohmann::json settings) {
        StartStore();
        ASSERT_TRUE(Wrenfield::AppConfig::InitData(Document("GB", std::move(settings))));
    }

    // The addresses of the pages opened full screen, in order.
    static std::vector<std::string> OpenedPages() {
        std::vector<std::string> pages;
        for (const auto& call : Native().CallsOf("openURL")) pages.push_back(call.args.at(0));
        return pages;
    }
};

}  // namespace browser_test
