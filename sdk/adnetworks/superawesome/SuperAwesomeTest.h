// SuperAwesomeTest: the console's integration check of the second kids' ad network: the
// adapter and the SDK are built in, the configuration holds a key of network 3, and the
// layer started it.
#pragma once

#include "sdk/console/integration/IntegrationTest.h"

namespace Wrenfield {

class SuperAwesomeTest final : public IntegrationTest {
public:
    static constexpr const char* FULL_NAME = "Wrenfield.SuperAwesomeTest";
    static constexpr int AD_NETWORK_ID = 3;

    SuperAwesomeTest() { name = "Super Awesome"; }
    Result CheckIfPackagesWereAdded() override;
    Result CheckIfConfigsWereLoaded() override;
    Result CheckIfPackagesInitialised() override;
};

}  // namespace Wrenfield
