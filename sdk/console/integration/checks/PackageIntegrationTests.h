// The integration checks of the SDK's packages and of the analytics and ad-network
// wrappers: each answers the four checks of IntegrationTest for its package. The
// integration data names them by full name ("Wrenfield.SingularTest"), see
// IntegrationTestRegistry.
//
//   SingularTest check;
//   std::vector<IntegrationTestResult> lines = check.TestIntegration();
#pragma once

#include <string>
#include <vector>

#include "sdk/console/integration/IntegrationTest.h"

namespace Wrenfield {

class FirebaseAnalyticsTest : public IntegrationTest {
public:
    static constexpr const char* WRAPPER_CLASS = "Wrenfield.FirebaseWrapper";
    // The mobile analytics SDK's stand-in of this build.
    static constexpr const char* SDK_CLASS = "platform.analytics.MobileAnalyticsSdk";
    static constexpr const char* SYMBOL = "GEN_FIREBASE_ANALYTICS";

    FirebaseAnalyticsTest();
    Result CheckIfPackagesWereAdded() override;
    Result CheckIfScriptingSymbolsWereAdded() override;
    Result CheckIfPackagesInitialised() override;
};

// The mediation network (service 7); its adapter registers "Wrenfield.IronSourceWrapper".
class IronSourceTest : public IntegrationTest {
public:
    static constexpr const char* WRAPPER_CLASS = "Wrenfield.IronSourceWrapper";
    static constexpr int AD_NETWORK_ID = 7;
    // The data argument of each mediated network and the symbol it needs, in this order.
    struct SymbolOfArgument {
        const char* argument;
        const char* symbol;
    };
    static const std::vector<SymbolOfArgument>& SymbolTable();
    // The mediation symbols the build is made with (those of the build settings among them).
    static const std::vector<std::string>& BuildSymbols();

    IronSourceTest();
    Result CheckIfPackagesWereAdded() override;
    Result CheckIfScriptingSymbolsWereAdded() override;
    Result CheckIfConfigsWereLoaded() override;
    Result CheckIfPackagesInitialised() override;

private:
    bool symbolsGathered = false;
};

// The first kids' ad network (service 4); its adapter registers "Wrenfield.KidozWrapper"
// and the stand-in of its SDK SDK_CLASS.
class KidozTest : public IntegrationTest {
public:
    static constexpr const char* WRAPPER_CLASS = "Wrenfield.KidozWrapper";
    static constexpr const char* SDK_CLASS = "platform.ads.KidozSdk";
    static constexpr int AD_NETWORK_ID = 4;

    KidozTest();
    Result CheckIfPackagesWereAdded() override;
    Result CheckIfConfigsWereLoaded() override;
    Result CheckIfPackagesInitialised() override;
};

class SingularTest : public IntegrationTest {
public:
    static constexpr const char* WRAPPER_CLASS = "Wrenfield.SingularWrapper";
    // The attribution SDK's stand-in of this build.
    static constexpr const char* SDK_CLASS = "platform.analytics.AttributionSdk";
    static constexpr const char* SYMBOL = "GEN_SINGULAR";

    SingularTest();
    std::vector<IntegrationTestResult> TestIntegration() override;
    Result CheckIfPackagesWereAdded() override;
    Result CheckIfScriptingSymbolsWereAdded() override;
    Result CheckIfConfigsWereLoaded() override;
    Result CheckIfPackagesInitialised() override;

    // "Wrenfield", "Thimble", "Copperline", "Larkspur"; any other account "Wrenfield".
    static std::string AccountName(int account);
};

// Shows the retries: throws "Test exception" during the first 10 s of game time and
// reports its packages not started until 25 s have passed.
class DummyTest : public IntegrationTest {
public:
    static constexpr const char* SYMBOL = "GEN_DEBUG";

    DummyTest();
    Result CheckIfPackagesWereAdded() override;
    Result CheckIfScriptingSymbolsWereAdded() override;
    Result CheckIfConfigsWereLoaded() override;
    Result CheckIfPackagesInitialised() override;
};

// The asset-validation package's check: the base run alone.
class assetvalidationTest : public IntegrationTest {
public:
    assetvalidationTest() { name = "assetvalidation"; }
};

// The state of the ad-network service `serviceId` for an initialisation check: Warning
// while the ad-service layer is disabled, Succeeded when one of its loadable ads
// belongs to that service and the service is enabled, else Failed.
IntegrationTestResult::Result AdNetworkInitialised(int serviceId);
// The configs check of a network keyed by "key1"/"key1_no_comp": the first entry of that
// network with either key set lists the keys that are set; none is a failure.
IntegrationTestResult::Result FirstKeyConfigured(int adNetworkId, std::vector<std::string>& networkIds);

}  // namespace Wrenfield
