#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "sdk/analytics/PellixRecorder.h"
#include "sdk/core/ICorvexListener.h"
#include "sdk/core/InstallRefererData.h"
#include "sdk/core/SystemUtils.h"
#include "sdk/core/WrenToolsBackends.h"
#include "tests/sdk/core_tools/ToolsFixture.h"

namespace tools_test {
namespace {

using Wrenfield::InstallTrackerData;
using Wrenfield::WrenTools;

class WrenToolsTest : public ToolsTest {};

TEST_F(WrenToolsTest, FirstInstanceWinsAndStartsTheNativeSide) {
    WrenTools& first = CreateTools();
    Frame();
    EXPECT_EQ(WrenTools::instance(), &first);
    EXPECT_TRUE(Native().HasListener());
    EXPECT_EQ(Native().WatchdogTimeout(), 3000);
    ASSERT_EQ(Native().CallsOf("setPlatformName").size(), 1u);
    EXPECT_EQ(Native().CallsOf("setPlatformName")[0].args[0], "android");
    EXPECT_EQ(Native().CallsOf("setProductionAppId")[0].args[0], "1629");
    EXPECT_EQ(Native().CallsOf("setEventObjectName")[0].args[0], "WrenTools");

    WrenTools& second = CreateTools("Another");
    (void)second;
    // The second component's object is destroyed by the end of this frame, so the reference above
    // must not be used after it.
    Frame();
    EXPECT_EQ(WrenTools::instance(), &first);
    EXPECT_EQ(engine::GameObject::Find("Another"), nullptr);
    EXPECT_EQ(Native().CallsOf("init").size(), 1u) << "the back end starts once";
}

TEST_F(WrenToolsTest, ValuesAreStoredEncryptedAndRemovedByTheSameKey) {
    WrenTools& tools = CreateTools();
    tools.SetValue("coins", "12");
    const auto sets = Native().CallsOf("setValue");
    ASSERT_EQ(sets.size(), 1u);
    // Key and value are both encrypted before they leave. Encryption is repeatable, so a later
    // read or removal arrives at the same stored key without a lookup table.
    EXPECT_NE(sets[0].args[0], "coins");
    EXPECT_NE(sets[0].args[1], "12");
    EXPECT_EQ(tools.GetValue("coins", "0"), "12");
    EXPECT_EQ(tools.GetValue("unknown", "fallback"), "fallback");

    tools.RemoveValue("coins");
    EXPECT_EQ(Native().CallsOf("removeValue")[0].args[0], sets[0].args[0]) << "removal uses the encrypted key";
    EXPECT_EQ(tools.GetValue("coins", "0"), "0");

    // Stores the value again, so the last check can only give "0" if the asynchronous removal
    // really took effect.
    tools.SetValue("coins", "13");
    tools.RemoveValueAsync("coins");
    // The asynchronous form sends its native call only once frames run, so the recorded call has
    // to be waited for.
    ASSERT_TRUE(FramesUntil([&] { return !Native().CallsOf("removeValueAsync").empty(); }));
    EXPECT_EQ(Native().CallsOf("removeValueAsync")[0].args[0], sets[0].args[0]) << "so does the asynchronous one";
    EXPECT_EQ(tools.GetValue("coins", "0"), "0");
}

TEST_F(WrenToolsTest, SharedPreferenceReadsNameTheirKey) {
    WrenTools& tools = CreateTools();
    tools.GetSharedPrefValue("music_volume");
    const auto reads = Native().CallsOf("getSharedPrefsValue");
    ASSERT_EQ(reads.size(), 1u);
    ASSERT_EQ(reads[0].args.size(), 1u);
    EXPECT_EQ(reads[0].args[0], "music_volume");
}

TEST_F(WrenToolsTest, AsyncOperationsOnOneKeyRunOneAfterAnother) {
    WrenTools& tools = CreateTools();
    // Answers stay back from here on, which keeps the first operation on "k" open for as long as
    // the test needs.
    Native().HoldAnswers(true);
    std::vector<std::string> events;
    std::size_t setsSentWhenFirstAnswered = 0;
    tools.SetValueAsync("k", "first", [&](bool ok) {
        events.push_back(std::string("first ") + (ok ? "true" : "false"));
        // Counted inside the first callback: a 2 here would mean the second set was sent before
        // the first one's callback had run.
        setsSentWhenFirstAnswered = Native().CallsOf("setValueAsync").size();
    });
    tools.SetValueAsync("k", "second", [&](bool ok) { events.push_back(std::string("second ") + (ok ? "true" : "false")); });
    std::string other;
    tools.GetValueAsync("other", [&](const std::string& v) { other = v; }, "none");

    ASSERT_TRUE(FramesUntil([&] { return Native().CallsOf("setValueAsync").size() == 1; }));
    // The condition never holds, so this just runs 5 more frames and gives the second set every
    // chance to be sent too early.
    FramesUntil([] { return false; }, 5);
    EXPECT_EQ(Native().CallsOf("setValueAsync").size(), 1u) << "the second waits for the first's answer";
    EXPECT_EQ(Native().CallsOf("getValueAsync").size(), 1u) << "another key runs beside it";

    Native().HoldAnswers(false);
    ASSERT_TRUE(FramesUntil([&] { return events.size() == 2 && !other.empty(); }));
    EXPECT_EQ(events, (std::vector<std::string>{"first true", "second true"}));
    EXPECT_EQ(setsSentWhenFirstAnswered, 1u) << "the second is sent only after the first's callback ran";
    EXPECT_EQ(other, "none");
    // A key's entry must go away once its operations are done, or the table would grow with each
    // key used.
    EXPECT_EQ(tools.PendingKeys(), 0u);

    std::string read;
    // The default isn't empty, so the wait below ends whether or not the value was found; only the
    // comparison tells the two apart.
    tools.GetValueAsync("k", [&](const std::string& v) { read = v; }, "default");
    ASSERT_TRUE(FramesUntil([&] { return !read.empty(); }));
    EXPECT_EQ(read, "second");
}

TEST_F(WrenToolsTest, AsyncOperationsEndWithTheirDefaultWhenEncryptionFails) {
    WrenTools& tools = CreateTools();
    ForgetCipherSettings();
    tools.ResetForTests();  // the instance's cipher was made with the settings: make a new instance
    WrenTools& broken = CreateTools("Broken");
    // An optional, because false is the expected answer and must differ from no answer at all.
    std::optional<bool> stored;
    std::string read;
    broken.SetValueAsync("k", "v", [&](bool ok) { stored = ok; });
    broken.GetValueAsync("k", [&](const std::string& v) { read = v; }, "default");
    ASSERT_TRUE(FramesUntil([&] { return stored.has_value() && !read.empty(); }));
    EXPECT_FALSE(*stored);
    EXPECT_EQ(read, "default");
    EXPECT_TRUE(Native().CallsOf("setValueAsync").empty()) << "nothing is written under an empty key";
}

TEST_F(WrenToolsTest, NativeMessagesBecomeEvents) {
    engine::LogCapture log(engine::LogCapture::Quiet);
    WrenTools& tools = CreateTools();
    std::string deviceId, anr;
    // The events are static members, not tied to one instance, and the handlers write to locals of
    // this test by reference.
    WrenTools::onReceivedDeviceAppSetId += [&](const std::string& id) { deviceId = id; };
    WrenTools::onReceivedANR += [&](const std::string& text) { anr = text; };

    tools.RequestDeviceId();
    // The answer must not come inside the request; it needs a frame first.
    EXPECT_TRUE(deviceId.empty());
    ASSERT_TRUE(FramesUntil([&] { return !deviceId.empty(); }));
    EXPECT_EQ(deviceId, "desktop-app-set-id");

    // Three messages: a known key that raises its event, an unknown key that only logs a warning,
    // and an empty text that must not upset the frames.
    Native().SendEvent("receivedANR", "stalled");
    Native().SendEvent("k", "v");
    Native().SendRaw("");
    ASSERT_TRUE(FramesUntil([&] { return !anr.empty(); }));
    EXPECT_EQ(anr, "stalled");
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Event not registered. Received Key = k, Values = v."));
}

TEST_F(WrenToolsTest, MessagesFromTwoNativeThreadsArriveInOrderOnTheMainThread) {
    WrenTools& tools = CreateTools();
    (void)tools;
    std::vector<std::string> ids;
    WrenTools::onReceivedDeviceAppSetId += [&](const std::string& id) { ids.push_back(id); };
    Native().SendEvent("receivedDeviceAppSetId", "one");
    std::thread second([this] { Native().SendEvent("receivedDeviceAppSetId", "two"); });
    // Joining before any frame fixes the order of sending: "one" from the test's own thread, then
    // "two" from the other.
    second.join();
    ASSERT_TRUE(FramesUntil([&] { return ids.size() == 2; }));
    EXPECT_EQ(ids, (std::vector<std::string>{"one", "two"}));
}

TEST_F(WrenToolsTest, InstallReferrerIsSavedThenServedFromTheStore) {
    WrenTools& tools = CreateTools();
    std::vector<InstallRefererData> received;
    WrenTools::onReceivedInstallReferer += [&](const InstallRefererData& r) { received.push_back(r); };

    // Handed straight to the component on the main thread, so the event has already been raised
    // when the call returns. The value is a query string: utm_source=s becomes source "s", and a
    // part that is absent leaves its field empty.
    tools.OnReceiveNativeEvent(R"({"key":"receivedInstallReferer","value":"utm_source=s&utm_medium=m"})");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].source, "s");
    EXPECT_EQ(received[0].medium, "m");
    EXPECT_FALSE(received[0].name.has_value());
    InstallRefererData saved;
    ASSERT_TRUE(InstallRefererData::TryGetFromSavedData(saved));
    EXPECT_EQ(saved, received[0]);

    Native().ClearCalls();
    // The saved copy answers this request, so a second event comes without a frame and without a
    // native call.
    tools.RequestInstallReferer();
    EXPECT_EQ(received.size(), 2u) << "raised inside the call";
    EXPECT_TRUE(Native().CallsOf("requestInstallReferer").empty());
}

TEST_F(WrenToolsTest, FirstRunReportsTheFirstInstallRecordAndClearsThem) {
    const std::string bundleId = Wrenfield::SystemUtils::GetBundleID();
    // Must be registered before the tools are created, since the install is reported while they
    // start up.
    auto recorder = Wrenfield::PellixRecorder::Register();
    // Records another app of the maker left before this one was installed.
    Native().Invoke("saveInstallTrackerData", std::vector<platform::android::JavaValue>{
        InstallTrackerData("room_banner", bundleId, "first").ToJson()});
    // Both records name this app as their target, so the test can tell which one is picked: only
    // "first" may be reported.
    Native().Invoke("saveInstallTrackerData", std::vector<platform::android::JavaValue>{
        InstallTrackerData("menu", bundleId, "second").ToJson()});
    // Drops the two save calls made above; their name also contains "nstallTracker" and would end
    // up in the list below.
    Native().ClearCalls();
    const auto now = engine::DateTime::UtcNow().ToUnixTimeSeconds();

    CreateTools();
    const auto calls = Native().Calls();
    std::vector<std::string> names;
    for (const auto& call : calls) {
        // The first letter is left out so that the search finds the word with a large or a small
        // i.
        if (call.method.find("nstallTracker") != std::string::npos) names.push_back(call.method);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"removeInstallTrackerOlderThan", "getInstallTrackerByTarget",
                                               "removeInstallTrackerByTarget"}));
    const auto olderThan = std::stoll(Native().CallsOf("removeInstallTrackerOlderThan")[0].args[0]);
    // Records older than 72 hours are dropped, so the limit sent is now minus 259200 seconds. The
    // 5 seconds allow for the time between taking now and the call.
    EXPECT_NEAR(static_cast<double>(olderThan), static_cast<double>(now - 72 * 3600), 5.0);
    EXPECT_EQ(Native().CallsOf("removeInstallTrackerByTarget")[0].args[0], bundleId);
    const auto installs = recorder->Calls("TrackInstall");
    ASSERT_EQ(installs.size(), 1u);
    EXPECT_NE(installs[0].arguments[0].find("first"), std::string::npos);
    // Reads through the tools once more: the removal must have cleared both records, not just the
    // one reported.
    EXPECT_EQ(WrenTools::instance()->GetInstallTrackerByTarget(bundleId), std::nullopt);
}

TEST_F(WrenToolsTest, LaterRunsLeaveInstallRecordsAlone) {
    // The fixture has already gone through a first run in this folder, so starting the store again
    // makes this a later session.
    Wrenfield::SavedData::ResetForTests();
    Wrenfield::SavedData::Init();  // second session in the same folder
    Wrenfield::SavedData::WaitForPendingSaves();
    ASSERT_FALSE(Wrenfield::SavedData::first_run());
    CreateTools();
    for (const auto& call : Native().Calls()) EXPECT_EQ(call.method.find("nstallTracker"), std::string::npos) << call.method;
}

TEST_F(WrenToolsTest, WithoutTheNativeLibraryEveryAnswerIsADefault) {
    engine::LogCapture log(engine::LogCapture::Quiet);
    // Has to happen before the tools are created, so that their back end looks for the class and
    // doesn't find it.
    platform::android::JavaRuntime::UnregisterClass(Wrenfield::Utils::ANDROID_NATIVE_BRIDGE_CLASS);
    WrenTools& tools = CreateTools();
    EXPECT_TRUE(log.ContainsFragment(engine::LogType::Error, "native tools library is not available"));
    EXPECT_EQ(tools.GetCurrentlyUsedMemory(), -1);
    EXPECT_EQ(tools.GetTotalAvailableMemory(), -1);
    EXPECT_EQ(tools.GetValue("k", "d"), "d");
    EXPECT_FALSE(tools.ContainsDataInPackage("x"));
    EXPECT_TRUE(Native().Calls().empty());
}

TEST_F(WrenToolsTest, DummyBackEndAnswersTheDeviceIdASecondLater) {
    // The back end is chosen before the component exists, as the component starts it while being
    // created.
    WrenTools::UseBackend(std::make_unique<Wrenfield::WrenToolsDummy>());
    WrenTools& tools = CreateTools();
    std::string id;
    bool referrerRaised = false;
    WrenTools::onReceivedDeviceAppSetId += [&](const std::string& value) { id = value; };
    WrenTools::onReceivedInstallReferer += [&](const InstallRefererData&) { referrerRaised = true; };

    tools.RequestInstallReferer();
    // The dummy raises the event inside the call, with an empty referrer that must not be stored:
    // a saved one would be served in place of a later real answer.
    EXPECT_TRUE(referrerRaised);
    InstallRefererData saved;
    EXPECT_FALSE(InstallRefererData::TryGetFromSavedData(saved)) << "an empty referrer is not saved";

    tools.RequestDeviceId();
    EXPECT_TRUE(id.empty());
    // Nine frames of 0.1 s make 0.9 s, just short of the second. Two more reach 1.1 s, which
    // leaves room for rounding at exactly 1.0.
    Frames(9);
    EXPECT_TRUE(id.empty());
    Frames(2);
    EXPECT_EQ(id, "DummyDeviceId");
    EXPECT_TRUE(Native().Calls().empty());
}

// Uses no fixture: the listener's Call picks the method by name, and an unknown name must throw
// instead of being ignored.
TEST(CorvexListenerTest, ProxyRejectsOtherMethods) {
    Wrenfield::ICorvexListener listener([](const std::string&) {});
    EXPECT_THROW(listener.Call("somethingElse", {}), platform::android::JavaException);
}

}  // namespace
}  // namespace tools_test
