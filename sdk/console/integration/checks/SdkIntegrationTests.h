// The five checks the integration controller always runs, whatever the integration data
// names: the account's allowed packages, the default packages, the ad locations of the
// app configuration, the advertising id and the target API level.
//
//   CompliantIntegrationTest check;
//   check.integration_data = data;
//   std::vector<IntegrationTestResult> lines = check.TestIntegration();  // summary first
#pragma once

#include <array>
#include <string>
#include <vector>

#include "sdk/console/integration/IntegrationTest.h"

namespace Wrenfield {

// Which mediation networks and consent package the app's account may use.
class CompliantIntegrationTest : public IntegrationTest {
public:
    CompliantIntegrationTest() { name = "Compliant Test"; }
    std::vector<IntegrationTestResult> TestIntegration() override;
};

// Whether the data names the default packages.
class DefaultPackagesIntegrationTest : public IntegrationTest {
public:
    DefaultPackagesIntegrationTest() { name = "Default Packages Test"; }
    std::vector<IntegrationTestResult> TestIntegration() override;
};

// Whether every ad location of the app configuration has enabled ads. The lines are
// worked out once, at the first run that finds locations in the configuration.
class AdServicesIntegrationTest : public IntegrationTest {
public:
    static inline const std::array<std::string, 2> WARNING_LOCATIONS = {"in_game", "scene_banner"};

    AdServicesIntegrationTest() { name = "Ad Services Test"; }
    std::vector<IntegrationTestResult> TestIntegration() override;

private:
    std::vector<IntegrationTestResult> locationLines;
};

// The advertising id is for the Larkspur account's apps only: the generator setting
// ("advertising_id" in the data) and the AD_ID permission of the application package.
class AdvertisingIDIntegrationTest : public IntegrationTest {
public:
    static constexpr const char* AD_ID_PERMISSION = "com.google.android.gms.permission.AD_ID";

    AdvertisingIDIntegrationTest() { name = "Advertising ID Test"; }
    std::vector<IntegrationTestResult> TestIntegration() override;
};

// The build's target API level against the allowed ones.
class AndroidApiLevelTest : public IntegrationTest {
public:
    static constexpr int TARGET_API_LEVEL = 35;
    static inline const std::vector<std::string> ALLOWED_VERSIONS = {"35"};

    AndroidApiLevelTest() { name = "Android API Level Test"; }
    std::vector<IntegrationTestResult> TestIntegration() override;
};

}  // namespace Wrenfield
