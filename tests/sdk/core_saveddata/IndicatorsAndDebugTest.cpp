/*
 * Checks two users of static state: the on/off indicators, which keep their settings in the saved
 * pairs, and the debug registry, which reads its test flags from those pairs. The indicator tests
 * start the store first and then reload the manager from it, and they repeat that order after a
 * restart. The registry test starts no store; it resets the registry before and after itself,
 * because registrations and waiting messages live in static lists.
 */
#include "sdk/core/IndicatorManager.h"
#include "sdk/core/SDKDebug.h"
#include "tests/sdk/core_saveddata/SavedDataFixture.h"

namespace saveddata_test {
namespace {

using Wrenfield::SavedData;
using Wrenfield::SDKDebug;
using namespace Wrenfield::Indicators;

TEST_F(SavedDataTest, IndicatorsStartFromTheirDefaultsOnAFreshInstall) {
    Start();
    IndicatorManager::Reload();
    for (auto type : {IndicatorType::Music, IndicatorType::Sounds, IndicatorType::Notifications}) {
        EXPECT_TRUE(IndicatorManager::GetController(type).Enabled()) << IndicatorTypeName(type);
        EXPECT_TRUE(IndicatorManager::GetController(type).Value()) << IndicatorTypeName(type);
    }
    // Enabled and value are separate flags: this indicator starts disabled although its value is
    // on.
    EXPECT_FALSE(IndicatorManager::GetController(IndicatorType::Vibration).Enabled());
    EXPECT_TRUE(IndicatorManager::GetController(IndicatorType::Vibration).Value());
    EXPECT_THROW(IndicatorManager::GetController(static_cast<IndicatorType>(9)), std::out_of_range);
}

TEST_F(SavedDataTest, SwitchingAnIndicatorSavesItAndRaisesOneEvent) {
    Start();
    IndicatorManager::Reload();
    auto& music = IndicatorManager::GetController(IndicatorType::Music);
    std::vector<bool> values;
    int enabledEvents = 0;
    music.OnValueChanged += [&](bool on) { values.push_back(on); };
    music.OnEnabledChanged += [&](bool) { ++enabledEvents; };

    music.SetValue(true);  // already on
    music.SetEnabled(true);
    // Setting a state that already holds writes no key and raises no event.
    EXPECT_FALSE(SavedData::HasKey("WrenIndicator_Music"));
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(enabledEvents, 0);

    music.SetValue(false);
    // One text holds both flags: "1" stands for enabled with the value off, as the reload below
    // shows.
    EXPECT_EQ(SavedData::GetString("WrenIndicator_Music"), "1");
    EXPECT_EQ(values, std::vector<bool>{false});

    // The test calls no Save itself, so the switch has to survive on what SetValue started and on
    // the wait and preference flush inside Restart.
    Restart();
    IndicatorManager::Reload();
    EXPECT_FALSE(IndicatorManager::GetController(IndicatorType::Music).Value());
    EXPECT_TRUE(IndicatorManager::GetController(IndicatorType::Music).Enabled());
}

TEST_F(SavedDataTest, TestModeIsOnOnlyForTheSavedValueOne) {
    Start();
    using S = SDKDebug::ServiceName;
    EXPECT_FALSE(SDKDebug::IsServiceInTestMode(S::WrenTools));
    EXPECT_EQ(SDKDebug::TestModeKey(S::WrenTools), "SDKDebugging_WrenTools_enabled");
    // A nonzero number is not enough: 2 still reads as off.
    SavedData::SetInt("SDKDebugging_WrenTools_enabled", 2);
    EXPECT_FALSE(SDKDebug::IsServiceInTestMode(S::WrenTools));
    SavedData::SetInt("SDKDebugging_WrenTools_enabled", 1);
    EXPECT_TRUE(SDKDebug::IsServiceInTestMode(S::WrenTools));
    EXPECT_FALSE(SDKDebug::IsServiceInTestMode(S::DeepLinking));
}

TEST(SDKDebugRegistry, RegistrationsAndMessagesWaitForTheTab) {
    using S = SDKDebug::ServiceName;
    SDKDebug::ResetForTests();
    SDKDebug::InitDebugService(S::StatsTracker);
    SDKDebug::Log(S::StatsTracker, "first");
    SDKDebug::Log(S::WrenTools, "second");

    // The tab appears: it makes rows for what is registered, then follows new ones.
    std::vector<SDKDebug::ServiceName> rows = SDKDebug::activated_debug_services();
    SDKDebug::OnServiceRegistered += [&](SDKDebug::ServiceName service) { rows.push_back(service); };
    SDKDebug::InitDebugService(S::DeepLinking);
    SDKDebug::InitDebugService(S::StatsTracker);
    // The copy held only StatsTracker; the handler then added DeepLinking and StatsTracker again,
    // so a repeated registration is kept and announced too.
    EXPECT_EQ(rows, (std::vector<S>{S::StatsTracker, S::DeepLinking, S::StatsTracker}));
    EXPECT_EQ(SDKDebug::activated_debug_services(), rows);

    const auto logs = SDKDebug::TakeLogs();
    ASSERT_EQ(logs.size(), 2u);
    // Messages come out newest first, and one from a service that was never registered is kept as
    // well.
    EXPECT_EQ(logs[0].Message(), "second");
    EXPECT_EQ(logs[1].service_name, S::StatsTracker);
    EXPECT_TRUE(SDKDebug::logQueue().empty());
    EXPECT_STREQ(Wrenfield::ServiceNameToString(S::MetaMediation), "MetaMediation");
    SDKDebug::ResetForTests();
}

}  // namespace
}  // namespace saveddata_test
