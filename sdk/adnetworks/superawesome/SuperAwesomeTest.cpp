/*
 * Answers each integration question by asking another part of the program: the class registry by
 * name, the loaded configuration, or the ad layer. The last two are looked up by AD_NETWORK_ID, so
 * changing that constant moves both checks.
 */
#include "sdk/adnetworks/superawesome/SuperAwesomeTest.h"

#include "platform/ads/superawesome/SuperAwesomeSdk.h"
#include "sdk/adnetworks/superawesome/SuperAwesomeWrapper.h"
#include "sdk/console/integration/IntegrationTestRegistry.h"
#include "sdk/console/integration/checks/PackageIntegrationTests.h"

namespace Wrenfield {

IntegrationTest::Result SuperAwesomeTest::CheckIfPackagesWereAdded() {
    // Both names must be registered; an adapter without its SDK class still fails.
    return IntegrationTestRegistry::HasClass(SuperAwesomeWrapper::FULL_NAME) &&
                   IntegrationTestRegistry::HasClass(platform::ads::SuperAwesomeSdk::FULL_NAME)
               ? Result::Succeeded
               : Result::Failed;
}

IntegrationTest::Result SuperAwesomeTest::CheckIfConfigsWereLoaded() {
    return FirstKeyConfigured(AD_NETWORK_ID, network_ids);
}

IntegrationTest::Result SuperAwesomeTest::CheckIfPackagesInitialised() { return AdNetworkInitialised(AD_NETWORK_ID); }

}  // namespace Wrenfield
