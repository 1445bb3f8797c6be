// BriskoTest: the console's integration check of the Brisko package: the client and its
// adapter are built in, and the layer started the network (a slot of service 17 whose
// adapter is enabled). A disabled ad-service layer is a warning.
#pragma once

#include "sdk/console/integration/IntegrationTest.h"

namespace Wrenfield::Ads {

class BriskoTest final : public IntegrationTest {
public:
    static constexpr const char* FULL_NAME = "Wrenfield.Ads.BriskoTest";
    static constexpr const char* WRAPPER_CLASS = "Wrenfield.Ads.BriskoWrapper";
    static constexpr const char* CLIENT_CLASS = "Wrenfield.Ads.Brisko";

    BriskoTest() { name = "Brisko"; }
    Result CheckIfPackagesWereAdded() override;
    Result CheckIfPackagesInitialised() override;
};

}  // namespace Wrenfield::Ads
