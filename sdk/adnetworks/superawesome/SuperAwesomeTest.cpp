#include "sdk/adnetworks/superawesome/SuperAwesomeTest.h"

#include "platform/ads/superawesome/SuperAwesomeSdk.h"
#include "sdk/adnetworks/superawesome/SuperAwesomeWrapper.h"
#include "sdk/console/integration/IntegrationTestRegistry.h"
#include "sdk/console/integration/checks/PackageIntegrationTests.h"
#include "sdk/core/AppConfig.h"

namespace Wrenfield {

IntegrationTest::Result SuperAwesomeTest::CheckIfPackagesWereAdded() {
    return IntegrationTestRegistry::HasClass(SuperAwesomeWrapper::FULL_NAME) &&
                   IntegrationTestRegistry::HasClass(platform::ads::SuperAwesomeSdk::FULL_NAME)
               ? Result::Succeeded
               : Result::Failed;
}

IntegrationTest::Result SuperAwesomeTest::CheckIfConfigsWereLoaded() {
    for (const AppConfigAdNetwork& network : AppConfig::ad_networks) {
        if (network.ad_network_id != AD_NETWORK_ID || !network.settings) continue;
        const AppConfigAdNetworkSettings& keys = *network.settings;
        if (keys.key1.empty() && keys.key1_no_comp.empty()) continue;
        if (!keys.key1.empty()) network_ids.push_back(keys.key1);
        if (!keys.key1_no_comp.empty()) network_ids.push_back(keys.key1_no_comp);
        return Result::Succeeded;
    }
    return Result::Failed;
}

IntegrationTest::Result SuperAwesomeTest::CheckIfPackagesInitialised() { return AdNetworkInitialised(AD_NETWORK_ID); }

}  // namespace Wrenfield
