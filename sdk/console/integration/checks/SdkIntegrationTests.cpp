/*
 * Runs checks that replace the base TestIntegration entirely and build their own report from the
 * integration data, AppConfig, AdServices, the native bridge or build constants. Apart from the
 * API level check, which returns a single line, each reserves the first line as a headline,
 * appends detail lines and then settles the headline from them. That order matters, because the
 * headline is found by position. The ad services check alone keeps lines between runs.
 */
#include "sdk/console/integration/checks/SdkIntegrationTests.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "sdk/ads/AdLocation.h"
#include "sdk/ads/AdServices.h"
#include "sdk/core/AppConfig.h"
#include "sdk/core/IWrenToolsNativeBridge.h"
#include "sdk/core/WrenTools.h"

namespace Wrenfield {

namespace {

using Result = IntegrationTestResult::Result;

// Relies on the enum values rising with severity, so std::max picks the worse of two results. An
// empty list gives Succeeded, and so a placeholder headline that is Succeeded does not affect the
// outcome.
Result Worst(const std::vector<IntegrationTestResult>& lines) {
    Result worst = Result::Succeeded;
    for (const IntegrationTestResult& line : lines) worst = std::max(worst, line.result);
    return worst;
}

bool IsLarkspur() { return AppConfig::account() == AppConfig::ACCOUNT_LARKSPUR; }

}  // namespace

std::vector<IntegrationTestResult> CompliantIntegrationTest::TestIntegration() {
    const IntegrationTestDataRoot& data = integration_data;
    const int account = AppConfig::account();
    const bool larkspur = account == AppConfig::ACCOUNT_LARKSPUR;
    const bool wrenfield = account == AppConfig::ACCOUNT_WRENFIELD;
    const bool iOS = engine::Application::Platform() == "IPhonePlayer";

    // Placeholder for the headline, overwritten at the end. Until then it has to stay the only
    // line that is not a violation, because the pass test counts lines.
    std::vector<IntegrationTestResult> results{{"", Result::Succeeded}};
    auto violation = [&](const char* text) { results.push_back({text, Result::Failed}); };
    // The rules for the mediated networks apply only while mediation itself is enabled; an enabled
    // "ironsource_mediation_facebook" without "ironsource_mediation" is not reported.
    if (data.IsFirstEnabled("ironsource_mediation")) {
        // A Wrenfield game passes this rule on iOS and breaks it on another platform; a Larkspur
        // game passes on every platform, and the remaining accounts on none.
        if (data.IsFirstEnabled("ironsource_mediation_pangle") && !(larkspur || (wrenfield && iOS))) {
            violation("Make sure IS Pangle is only allowed on Larkspur games and Wrenfield games for iOS");
        }
        if (data.IsFirstEnabled("ironsource_mediation_inmobi") && wrenfield) {
            violation("IS inMobi is only allowed on non Wrenfield");
        }
        if (data.IsFirstEnabled("ironsource_mediation_facebook") && !larkspur) {
            violation("Make sure IS Facebook is only enabled on Larkspur games");
        }
        if (data.IsFirstEnabled("ironsource_mediation_applovin") && !larkspur) {
            violation("Make sure IS AppLovin is only enabled on Larkspur games");
        }
    }
    if (data.IsFirstEnabled("sfbx_consent") && wrenfield) violation("SFBX Consent should not be added to Wrenfield games");
    // One line means only the placeholder is there. Two broken rules make three lines, so the
    // headline reports failure and both violations follow it.
    const bool passed = results.size() == 1;
    results.front() = {passed ? "Compliant test passed" : "Compliant test failed", passed ? Result::Succeeded : Result::Failed};
    return results;
}

std::vector<IntegrationTestResult> DefaultPackagesIntegrationTest::TestIntegration() {
    const IntegrationTestDataRoot& data = integration_data;
    std::vector<IntegrationTestResult> results{{"", Result::Succeeded}};
    results.push_back(data.IsAnyEnabled("singular") ? IntegrationTestResult{"Singular package is added", Result::Succeeded}
                                                    : IntegrationTestResult{"Singular package is not added", Result::Warning});
    results.push_back(data.IsAnyEnabled("firebase_analytics")
                          ? IntegrationTestResult{"Firebase Analytics is added", Result::Succeeded}
                          : IntegrationTestResult{"Firebase Analytics package is not added", Result::Warning});
    // Unlike the other packages, this one gets no line when it is absent, because its absence is
    // not a shortcoming. When present, it is judged by the account.
    if (data.IsAnyEnabled("corvex_analytics")) {
        results.push_back(IsLarkspur()
                              ? IntegrationTestResult{"Corvex Analytics is added for larkspur on a kids' game", Result::Succeeded}
                              : IntegrationTestResult{"Corvex Analytics is enabled on a non-larkspur account for a kids' game",
                                                      Result::Failed});
    }
    results.push_back(data.IsAnyEnabled("pellix") ? IntegrationTestResult{"Pellix is added", Result::Succeeded}
                                                  : IntegrationTestResult{"Pellix is not added", Result::Warning});
    // Only the Corvex line can be Failed, so the third summary appears just when that package is
    // enabled outside a Larkspur account. Otherwise one absent default package is enough for the
    // Warning summary.
    const Result worst = Worst(results);
    const char* summary = worst == Result::Succeeded ? "All default packages are added"
                          : worst == Result::Warning ? "Missing some default packages"
                                                     : "Missing required packages";
    results.front() = {summary, worst};
    return results;
}

std::vector<IntegrationTestResult> AdServicesIntegrationTest::TestIntegration() {
    std::vector<IntegrationTestResult> results{{name, Result::Succeeded}};
    // Returns before the location lines are worked out, so a run with the layer disabled stores
    // nothing and a later run can still fill them.
    if (AdServices::state() == AdServices::STATE_DISABLED) {
        results.push_back({"Ad Services Disabled", Result::Warning});
        return results;
    }
    // An empty locationLines means the lines are not worked out yet. Once filled they are reused,
    // so later changes in AppConfig::ads do not show up in this object's reports.
    if (locationLines.empty() && !AppConfig::ads.empty()) {
        for (const AdLocationKeyword& keyword : AdLocation::all_locations) {
            int total = 0;
            int enabled = 0;
            for (const AppConfigLocation& location : AppConfig::ads) {
                // The first configuration entry with the keyword decides, and the loop ends there.
                // A known location without an entry keeps 0 and 0 and is still reported.
                if (location.keyword != keyword.keyword) continue;
                total = static_cast<int>(location.ad.size());
                enabled = static_cast<int>(std::count_if(location.ad.begin(), location.ad.end(),
                                                         [](const auto& ad) { return ad && ad->enabled; }));
                break;
            }
            const bool warningOnly = std::find(WARNING_LOCATIONS.begin(), WARNING_LOCATIONS.end(), keyword.keyword) !=
                                     WARNING_LOCATIONS.end();
            // One enabled ad is enough. With three ads and none enabled, "in_game" gives "Total: 3
            // Enabled: 0, Keyword: in_game" as a Warning, while a keyword outside
            // WARNING_LOCATIONS gives a Failed line with the same counts.
            const Result result = enabled >= 1 ? Result::Succeeded : (warningOnly ? Result::Warning : Result::Failed);
            locationLines.push_back({"Total: " + std::to_string(total) + " Enabled: " + std::to_string(enabled) +
                                         ", Keyword: " + keyword.keyword,
                                     result});
        }
    }
    if (locationLines.empty()) {
        results.push_back({"Ads not initialized disabled", Result::Failed});
    } else {
        results.insert(results.end(), locationLines.begin(), locationLines.end());
    }
    // Skips the headline itself. Warning lines do not change it: a report whose worst location is
    // a Warning still has a Succeeded headline.
    const bool anyFailed = std::any_of(results.begin() + 1, results.end(),
                                       [](const IntegrationTestResult& line) { return line.result == Result::Failed; });
    results.front().result = anyFailed ? Result::Failed : Result::Succeeded;
    return results;
}

std::vector<IntegrationTestResult> AdvertisingIDIntegrationTest::TestIntegration() {
    const bool larkspur = IsLarkspur();
    std::vector<IntegrationTestResult> results{{name, Result::Succeeded}};

    const bool setting = integration_data.IsFirstEnabled("advertising_id");
    // The setting is right when it equals the account's need: on for Larkspur, off for the others.
    // A mismatch is only a Warning for Larkspur, where the id is merely missing, but a failure
    // elsewhere, where it must not be on.
    if (setting == larkspur) {
        results.push_back({"Advertising ID setting is set correctly in Generator settings", Result::Succeeded});
    } else if (larkspur) {
        results.push_back({"It is recommended to enable Advertising ID in Generator settings for Larkspur games",
                           Result::Warning});
    } else {
        results.push_back({"Advertising ID setting should be disabled in Generator settings", Result::Failed});
    }

    IWrenToolsNativeBridge* tools = WrenTools::backend();
    // Without a native bridge the permission counts as absent, which gives a Larkspur game a
    // Warning and any other account a Succeeded line.
    const bool permission = tools != nullptr && tools->ContainsDataInPackage(AD_ID_PERMISSION);
    if (permission == larkspur) {
        results.push_back({"AD_ID permission is set correctly in Android Manifest settings", Result::Succeeded});
    } else if (larkspur) {
        results.push_back({"It is recommended to add AD_ID permission in Android Manifest for Larkspur games",
                           Result::Warning});
    } else {
        results.push_back({"AD_ID permission should not be present in Android Manifest", Result::Failed});
    }

    for (std::size_t i = 1; i < results.size(); ++i) {
        if (results[i].result == Result::Warning) results.front().result = Result::Warning;
        if (results[i].result == Result::Failed) {
            results.front().result = Result::Failed;
            // Stopping at the first failure keeps a later Warning line from lowering the headline
            // again.
            break;
        }
    }
    return results;
}

std::vector<IntegrationTestResult> AndroidApiLevelTest::TestIntegration() {
    const std::string level = std::to_string(TARGET_API_LEVEL);
    // The level is compared as text because the allowed versions are strings, so 35 matches only
    // an entry written exactly "35".
    if (std::find(ALLOWED_VERSIONS.begin(), ALLOWED_VERSIONS.end(), level) != ALLOWED_VERSIONS.end()) {
        return {{"Android API Level " + level, Result::Succeeded}};
    }
    std::string allowed;
    // The separator goes before every version but the first, so "34" and "35" would read "34, 35".
    for (const std::string& version : ALLOWED_VERSIONS) allowed += (allowed.empty() ? "" : ", ") + version;
    return {{"Android SDK API (Current: " + level + ") must be one of these: " + allowed, Result::Failed}};
}

}  // namespace Wrenfield
