/*
 * Answers the console's two Brisko checks, one from the registered class names and one from the
 * network's start.
 */
#include "sdk/adnetworks/brisko/BriskoTest.h"

#include "sdk/ads/AdService.h"
#include "sdk/console/integration/IntegrationTestRegistry.h"
#include "sdk/console/integration/checks/PackageIntegrationTests.h"

namespace Wrenfield::Ads {

IntegrationTest::Result BriskoTest::CheckIfPackagesWereAdded() {
    // One missing class is enough to fail; success needs both.
    for (const char* fullName : {WRAPPER_CLASS, CLIENT_CLASS}) {
        if (!IntegrationTestRegistry::HasClass(fullName)) return Result::Failed;
    }
    return Result::Succeeded;
}

IntegrationTest::Result BriskoTest::CheckIfPackagesInitialised() {
    return AdNetworkInitialised(AdService::SERVICE_BRISKO);
}

}  // namespace Wrenfield::Ads
