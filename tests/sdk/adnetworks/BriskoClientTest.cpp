/*
 * Follows calls from the client through the Android bridge to the recorded library calls, and
 * native messages back up to subscribers. Binding comes first, then Init: settings pass once the
 * bridge is bound, ad requests are dropped until Init, and filter and campaign operations are kept
 * and run at Init. The BriskoBridgeTest cases use BriskoAndroid without the client, to check the
 * exact arguments and what happens when binding is absent or breaks off halfway.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/android/NativeMessages.h"
#include "platform/android/PlayerActivity.h"
#include "sdk/adnetworks/brisko/BriskoAndroid.h"
#include "sdk/adnetworks/brisko/ConversionModel.h"
#include "tests/sdk/adnetworks/BriskoFixture.h"

namespace {

using platform::ads::TessanStandIn;
using Wrenfield::Ads::Brisko;
using Wrenfield::Ads::BriskoAndroid;
using Wrenfield::Ads::BriskoEvent;

class BriskoClientTest : public testing_support::BriskoFixture {};

// Arguments of the first recorded call. With no call recorded the result is empty, so a comparison
// with expected arguments fails instead of reading past the end.
std::vector<std::string> Args(const std::vector<TessanStandIn::Call>& calls) {
    return calls.empty() ? std::vector<std::string>{} : calls.front().args;
}

TEST_F(BriskoClientTest, AdRequestsWaitForInitAndThenReachTheLibraryWithTheContext) {
    int loaded = 0;
    Brisko::OnInterstitialLoaded.Subscribe([&](const BriskoEvent&) { ++loaded; });
    client->InitNativeBridge();
    // This early request is dropped, not kept for later: after Init and one more request the count
    // of loaded events is 1.
    client->LoadInterstitial();
    Answer();
    EXPECT_TRUE(tessan().CallsOf("loadInterstitial").empty());
    EXPECT_EQ(loaded, 0);

    client->Init();
    // Repeating Init is harmless; the library still records a single init call.
    client->Init();
    EXPECT_EQ(tessan().CallsOf("init").size(), 1u);
    client->LoadInterstitial();
    Answer();
    EXPECT_EQ(Args(tessan().CallsOf("loadInterstitial")), (std::vector<std::string>{"context"}));
    EXPECT_EQ(loaded, 1);
}

TEST_F(BriskoClientTest, SettingsReachTheLibraryBeforeInit) {
    client->InitNativeBridge();
    // Settings do not wait for Init, which this test never calls. The recorder holds arguments as
    // text, so 45 is compared as "45" and true as "true".
    client->SetCacheIdleTimeout(45);
    client->SetInstalledAppTracking(true);
    EXPECT_EQ(Args(tessan().CallsOf("setCacheIdleTimeout")), (std::vector<std::string>{"45"}));
    EXPECT_EQ(Args(tessan().CallsOf("setInstallAppTracking")), (std::vector<std::string>{"true"}));
}

TEST_F(BriskoClientTest, WaitingOperationsRunInOrderOnceInitialised) {
    client->InitNativeBridge();
    // The starting values can't be mistaken for an answer, so a callback that never ran can be
    // told from one that answered with an empty result.
    std::vector<std::string> filters{"not answered"};
    std::string campaign = "not answered";
    Brisko::AddFilter("toys");
    Brisko::GetFilters([&](std::vector<std::string> answer) { filters = std::move(answer); });
    Brisko::GetTargetAdCampaign([&](std::string answer) { campaign = std::move(answer); });
    EXPECT_TRUE(tessan().CallsOf("addFilter").empty());
    EXPECT_EQ(campaign, "not answered");

    client->Init();
    std::vector<std::string> order;
    // Calls() lists all recorded calls in the order they were made, Init's own among them, so the
    // three operations of interest are picked out before their order is compared.
    for (const auto& call : tessan().Calls()) {
        if (call.method == "addFilter" || call.method == "getFilters" || call.method == "getTargetAdCampaign") {
            order.push_back(call.method);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"addFilter", "getFilters", "getTargetAdCampaign"}));
    EXPECT_EQ(filters, (std::vector<std::string>{"toys"}));
    // The campaign went from "not answered" to empty text, so the callback did run, and an unset
    // campaign is answered as empty.
    EXPECT_EQ(campaign, "");
}

TEST_F(BriskoClientTest, GettersThatAnswerNullGiveEmptyResults) {
    client->InitNativeBridge();
    client->Init();
    Brisko::AddFilter("toys");
    // Switched on after the filter was added: the library does hold "toys", so the empty list
    // below can only come from the null answer.
    tessan().SetGettersAnswerNull(true);
    std::vector<std::string> filters{"not answered"};
    std::string campaign = "not answered";
    Brisko::GetFilters([&](std::vector<std::string> answer) { filters = std::move(answer); });
    Brisko::GetTargetAdCampaign([&](std::string answer) { campaign = std::move(answer); });
    EXPECT_TRUE(filters.empty());
    EXPECT_EQ(campaign, "");
}

TEST_F(BriskoClientTest, CallbackMessagesBecomeEventsOnlyForSubscribers) {
    std::vector<std::string> texts;
    auto first = Brisko::OnRewardedVideoError.Subscribe([&](const BriskoEvent& e) { texts.push_back("a:" + e.data); });
    Brisko::OnRewardedVideoError.Subscribe([&](const BriskoEvent& e) {
        EXPECT_EQ(e.id, BriskoEvent::EventId::REWARDED_VIDEO_ERROR);
        texts.push_back("b:" + e.data);
    });
    // Messages are addressed by object name, here the root object made by the fixture, and stay
    // queued until Answer() drains them.
    platform::android::NativeMessages::Send("Wrenfield", "OnRewardedVideoErrorCallback", "TIMEOUT_ERROR");
    platform::android::NativeMessages::Send("Wrenfield", "OnRewardedVideoErrorCallback", "");
    Answer();
    // Each message goes to both subscribers, in the order they subscribed, before the next message
    // is handled. Empty text still raises an event.
    EXPECT_EQ(texts, (std::vector<std::string>{"a:TIMEOUT_ERROR", "b:TIMEOUT_ERROR", "a:", "b:"}));

    Brisko::OnRewardedVideoError.Unsubscribe(first);
    texts.clear();
    platform::android::NativeMessages::Send("Wrenfield", "OnRewardedVideoErrorCallback", "x");
    Answer();
    EXPECT_EQ(texts, (std::vector<std::string>{"b:x"}));
    // The library may ask for the production app id; the client has no such method.
    EXPECT_FALSE(platform::android::NativeMessages::Deliver("Wrenfield", "RequestProductionAppId", ""));
}

TEST_F(BriskoClientTest, ASecondClientOnAnotherObjectIsDestroyedWithIt) {
    engine::GameObject* other = engine::GameObject::Create("Other");
    other->AddComponent<Brisko>();
    // The second client goes away together with its whole object once a frame has run, and the
    // first one remains the instance.
    Frame();
    EXPECT_EQ(Brisko::instance(), client);
    EXPECT_EQ(engine::GameObject::Find("Other"), nullptr);
}

TEST_F(BriskoClientTest, InitNativeBridgeNeedsAClientObject) {
    // After this frame root and client point to destroyed objects, so the rest of the test uses
    // neither.
    engine::Object::Destroy(root);
    Frame();
    ASSERT_EQ(Brisko::instance(), nullptr);
    // A Brisko constructed directly, on no game object, does not count as the client, so binding
    // has no object name to register and throws.
    EXPECT_THROW(Brisko().InitNativeBridge(), std::runtime_error);
}

TEST_F(BriskoClientTest, ConversionModelReadsTheLibrarysJsonOrNothing) {
    client->InitNativeBridge();
    // Before the library has any JSON the result is an empty optional, not an error.
    EXPECT_FALSE(client->GetConversionModel());
    tessan().SetConversionModelJson(
        R"({"name":"n","keyword":"k","ad_type":"video","levels":[{"keyword":"l1","link":"https://x"}]})");
    auto model = client->GetConversionModel();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->ad_type, "video");
    ASSERT_EQ(model->levels.size(), 1u);
    EXPECT_EQ(model->levels[0].link, "https://x");
    // Empty text, malformed JSON, levels of the wrong type and an array at the top level all give
    // no model, and none of them throws.
    for (const char* bad : {"", "{not json", R"({"levels": 3})", "[]"}) {
        tessan().SetConversionModelJson(std::string(bad));
        EXPECT_FALSE(client->GetConversionModel()) << bad;
    }
}

// --- the bridge alone ---

class BriskoBridgeTest : public testing_support::BriskoFixture {};

TEST_F(BriskoBridgeTest, BindingRegistersEveryCallbackGroupUnderTheObjectName) {
    BriskoAndroid bridge;
    bridge.InitNativeBridge("SdkRoot");
    // Each number counts all arguments of the call, the object name included: 8 for
    // setStaticEvents is the name and seven more.
    const std::vector<std::pair<std::string, std::size_t>> registrations{
        {"setStaticEvents", 8},   {"setVideoInterstitialEvents", 9}, {"setVideoEvents", 9},
        {"setPlayableEvents", 9}, {"setPanelEvents", 6},             {"setProductionAppIdRequest", 2},
        {"setConversionModelUpdate", 2}, {"setLoggedMessageEvent", 2}};
    std::vector<std::string> order;
    for (const auto& call : tessan().Calls()) {
        // Binding makes other calls too; the prefix keeps the registrations only. This works
        // because the test itself changes no setting, as those calls also start with "set".
        if (call.method.starts_with("set")) order.push_back(call.method);
    }
    ASSERT_EQ(order.size(), registrations.size());
    for (std::size_t i = 0; i < registrations.size(); ++i) {
        EXPECT_EQ(order[i], registrations[i].first);
        const auto args = Args(tessan().CallsOf(registrations[i].first));
        ASSERT_EQ(args.size(), registrations[i].second) << registrations[i].first;
        EXPECT_EQ(args[0], "SdkRoot");
    }
    // The interstitial group has clicked before closed; the video-like groups closed, completed, clicked.
    EXPECT_EQ(Args(tessan().CallsOf("setStaticEvents"))[3], "OnInterstitialClickedCallback");
    // Index 0 is the object name, so index 5 is the fifth callback of its group, where the static
    // group above has clicked at index 3.
    EXPECT_EQ(Args(tessan().CallsOf("setVideoEvents"))[5], "OnRewardedVideoClickedCallback");
}

TEST_F(BriskoBridgeTest, PanelShowSendsTheOffsetAsAnAdOffsetObject) {
    BriskoAndroid bridge;
    bridge.InitNativeBridge("Wrenfield");
    bridge.ShowPanel(true, {12, -40});
    EXPECT_EQ(Args(tessan().CallsOf("showPanel")),
              (std::vector<std::string>{"activity", "context", "true", "com.wrenfield.ads.models.AdOffset{x=12, y=-40}"}));
}

TEST_F(BriskoBridgeTest, UnboundReferencesSendNothingAndQueriesAnswerDefaults) {
    BriskoAndroid unbound;
    unbound.LoadInterstitial();
    unbound.SetDebugMode(true);
    EXPECT_TRUE(unbound.GetFilters().empty());
    // Without a library to ask, capping is reported as on, while the filter list is empty.
    EXPECT_TRUE(unbound.GetIsCappingEnabled());
    EXPECT_TRUE(tessan().Calls().empty());

    // An activity that hands out no context: binding fails after the activity was stored.
    class NoContextActivity : public platform::android::JavaObject {
    public:
        platform::android::JavaValue Call(std::string_view method, platform::android::JavaArgs) override {
            throw platform::android::JavaException("no context for " + std::string(method));
        }
    };
    class Player : public platform::android::JavaClass {
    public:
        platform::android::JavaValue CallStatic(std::string_view m, platform::android::JavaArgs) override {
            platform::android::NoSuchMethod("Player", m);
        }
        // Whichever static field is asked for, the answer is an activity whose every call throws.
        platform::android::JavaValue GetStatic(std::string_view) override {
            return std::make_shared<NoContextActivity>();
        }
    };
    platform::android::JavaRuntime::RegisterClass(platform::android::PlayerActivity::CLASS_NAME, std::make_shared<Player>());
    BriskoAndroid bridge;
    EXPECT_THROW(bridge.InitNativeBridge("Wrenfield"), platform::android::JavaException);
    // ShowPanel needs both activity and context, LoadInterstitial the context alone. Neither may
    // send anything from a bridge that got only as far as the activity.
    bridge.ShowPanel(true, {1, 2});
    bridge.LoadInterstitial();
    EXPECT_TRUE(tessan().Calls().empty());
    // The class registry is static and outlives the test, so the usual player class is put back;
    // otherwise later tests would bind to the activity that throws.
    platform::android::JavaRuntime::UnregisterClass(platform::android::PlayerActivity::CLASS_NAME);
    platform::android::PlayerActivity::Install();
}

}  // namespace
