/*
 * Answers, package by package, questions such as whether the classes are registered, the keys
 * configured and the SDK started. Besides returning a result, the overrides fill inherited lists
 * such as scripting_define_symbols and network_ids, so a check object carries state from one call
 * to the next. Class presence comes from IntegrationTestRegistry, keys from AppConfig or the
 * attribution SDK, and the start-up of the real packages from their wrappers or AdServices.
 * SingularTest also extends the base run with a line about the account.
 */
#include "sdk/console/integration/checks/PackageIntegrationTests.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Time.h"
#include "platform/analytics/AttributionSdk.h"
#include "sdk/ads/AdServices.h"
#include "sdk/analytics/FirebaseWrapper.h"
#include "sdk/analytics/SingularWrapper.h"
#include "sdk/console/integration/IntegrationTestRegistry.h"
#include "sdk/core/AppConfig.h"
#include "sdk/core/WrenLogger.h"

namespace Wrenfield {

namespace {

using Result = IntegrationTestResult::Result;

bool Present(const char* fullName) { return IntegrationTestRegistry::HasClass(fullName); }

// Returns the first entry with this id, even one without settings. The pointer leads into
// AppConfig::ad_networks, so it must not be kept across a change to that list.
const AppConfigAdNetwork* FindAdNetwork(int id) {
    for (const AppConfigAdNetwork& network : AppConfig::ad_networks) {
        if (network.ad_network_id == id) return &network;
    }
    return nullptr;
}

}  // namespace

Result FirstKeyConfigured(int adNetworkId, std::vector<std::string>& networkIds) {
    for (const AppConfigAdNetwork& network : AppConfig::ad_networks) {
        // An entry without settings or without either key is passed over rather than failing the
        // check. With two entries for network 4, the first without settings and the second holding
        // only key1_no_comp "abc", the loop moves on to the second, lists "abc" and succeeds.
        if (network.ad_network_id != adNetworkId || !network.settings) continue;
        const AppConfigAdNetworkSettings& keys = *network.settings;
        if (keys.key1.empty() && keys.key1_no_comp.empty()) continue;
        if (!keys.key1.empty()) networkIds.push_back(keys.key1);
        if (!keys.key1_no_comp.empty()) networkIds.push_back(keys.key1_no_comp);
        return Result::Succeeded;
    }
    return Result::Failed;
}

Result AdNetworkInitialised(int serviceId) {
    // Tested before the ads are looked at, so a disabled layer gives a warning rather than the
    // failure that finding no enabled service would give.
    if (AdServices::state() == AdServices::STATE_DISABLED) return Result::Warning;
    for (const auto& ad : AdServices::unique_ads) {
        // Both the ad and its service may be null; such entries are skipped and do not decide the
        // result.
        if (!ad) continue;
        const auto service = ad->ad_service();
        if (service && service->service_id == serviceId && service->state == AdService::STATE_ENABLED) {
            return Result::Succeeded;
        }
    }
    return Result::Failed;
}

// --- FirebaseAnalyticsTest ---

FirebaseAnalyticsTest::FirebaseAnalyticsTest() {
    name = "Firebase Analytics";
    needed_scripting_symbols = {SYMBOL};
}

Result FirebaseAnalyticsTest::CheckIfPackagesWereAdded() {
    return Present(WRAPPER_CLASS) && Present(SDK_CLASS) ? Result::Succeeded : Result::Failed;
}

Result FirebaseAnalyticsTest::CheckIfScriptingSymbolsWereAdded() {
    // Records the symbol lookup in scripting_define_symbols; the returned result is Succeeded
    // whatever the lookup finds.
    scripting_define_symbols = DefinedSymbols({SYMBOL});
    return Result::Succeeded;
}

Result FirebaseAnalyticsTest::CheckIfPackagesInitialised() {
    return FirebaseWrapper::is_initialized() ? Result::Succeeded : Result::Failed;
}

// --- IronSourceTest ---

const std::vector<IronSourceTest::SymbolOfArgument>& IronSourceTest::SymbolTable() {
    static const std::vector<SymbolOfArgument> table = {
        {"ironsource_mediation_admob", "GEN_IRONSOURCE_MEDIATION_ADMOB"},
        {"ironsource_mediation_corvex_ads", "GEN_IRONSOURCE_MEDIATION_CORVEX_ADS"},
        {"ironsource_mediation_vungle", "GEN_IRONSOURCE_MEDIATION_VUNGLE"},
        {"ironsource_mediation_inmobi", "GEN_IRONSOURCE_MEDIATION_INMOBI"},
        {"ironsource_mediation_facebook", "GEN_IRONSOURCE_MEDIATION_FACEBOOK"},
        {"ironsource_mediation_superawesome", "GEN_IRONSOURCE_MEDIATION_SUPERAWESOME"},
        {"ironsource_mediation_applovin", "GEN_IRONSOURCE_MEDIATION_APPLOVIN"},
        {"ironsource_mediation_loopme", "GEN_IRONSOURCE_MEDIATION_LOOPME"},
        {"ironsource_mediation_chartboost", "GEN_IRONSOURCE_MEDIATION_CHARTBOOST"},
    };
    return table;
}

const std::vector<std::string>& IronSourceTest::BuildSymbols() {
    static const std::vector<std::string> symbols = {
        "GEN_IRONSOURCE_MEDIATION_ADMOB", "GEN_IRONSOURCE_MEDIATION_CORVEX_ADS", "GEN_IRONSOURCE_MEDIATION_VUNGLE"};
    return symbols;
}

IronSourceTest::IronSourceTest() { name = "Iron Source"; }

Result IronSourceTest::CheckIfPackagesWereAdded() {
    if (Present(WRAPPER_CLASS)) return Result::Succeeded;
    Logging::WrenLogger::Log(WRAPPER_CLASS);
    return Result::Failed;
}

Result IronSourceTest::CheckIfScriptingSymbolsWereAdded() {
    // The flag keeps a repeated run from appending the same needed symbols again. It is set only
    // once there is data, so a run with empty integration data leaves the gathering to a later
    // one. After that, changes to the data no longer alter the needed symbols of this object.
    if (!symbolsGathered && !integration_data.data.empty()) {
        symbolsGathered = true;
        for (const IntegrationTestData& entry : integration_data.data) {
            if (!entry.enabled) continue;
            for (const SymbolOfArgument& row : SymbolTable()) {
                // Arguments must match a table row exactly; an enabled entry without a row adds no
                // requirement.
                if (entry.argument == row.argument) needed_scripting_symbols.emplace_back(row.symbol);
            }
        }
    }
    scripting_define_symbols = DefinedSymbols(BuildSymbols());
    // One needed symbol missing from the defined ones fails the check. With nothing needed the
    // loop does not run and the check succeeds.
    for (const std::string& needed : needed_scripting_symbols) {
        if (std::find(scripting_define_symbols.begin(), scripting_define_symbols.end(), needed) ==
            scripting_define_symbols.end()) {
            return Result::Failed;
        }
    }
    return Result::Succeeded;
}

Result IronSourceTest::CheckIfConfigsWereLoaded() {
    const AppConfigAdNetwork* network = FindAdNetwork(AD_NETWORK_ID);
    if (network == nullptr) {
        network_ids.emplace_back("Ad network data is missing from app config.");
        return Result::Failed;
    }
    // Missing settings become an object with empty keys, so that case ends in the detailed failure
    // report below instead of needing a branch of its own.
    const AppConfigAdNetworkSettings keys = network->settings.value_or(AppConfigAdNetworkSettings{});
    // A key set counts only when all three of its values are present, and the two sets are never
    // mixed. With key1 and key2 filled but key3 empty, this branch is skipped and a complete
    // no_comp set is listed instead. When both sets are complete, only this one is listed.
    if (!keys.key1.empty() && !keys.key2.empty() && !keys.key3.empty()) {
        network_ids.push_back("App key: " + keys.key1);
        network_ids.push_back("Interstitial Placement ID: " + keys.key2);
        network_ids.push_back("Rewarded Placement ID: " + keys.key3);
        return Result::Succeeded;
    }
    if (!keys.key1_no_comp.empty() && !keys.key2_no_comp.empty() && !keys.key3_no_comp.empty()) {
        network_ids.push_back("App key: " + keys.key1_no_comp);
        network_ids.push_back("Interstitial Placement ID: " + keys.key2_no_comp);
        network_ids.push_back("Rewarded Placement ID: " + keys.key3_no_comp);
        return Result::Succeeded;
    }
    // Neither set is complete, so all six values are listed, empty ones included, to show which is
    // missing. If only key1 is "abc", the report has "Kids App key: abc" and five labels with
    // nothing after them.
    network_ids.emplace_back("Keys are missing from app config!");
    network_ids.push_back("Kids App key: " + keys.key1);
    network_ids.push_back("Kids Interstitial Placement ID: " + keys.key2);
    network_ids.push_back("Kids Rewarded Placement ID: " + keys.key3);
    network_ids.push_back("Non kids App key: " + keys.key1_no_comp);
    network_ids.push_back("Non kids Interstitial Placement ID: " + keys.key2_no_comp);
    network_ids.push_back("Non kids Rewarded Placement ID: " + keys.key3_no_comp);
    return Result::Failed;
}

Result IronSourceTest::CheckIfPackagesInitialised() { return AdNetworkInitialised(AD_NETWORK_ID); }

// --- KidozTest ---

KidozTest::KidozTest() { name = "Kidoz"; }

Result KidozTest::CheckIfPackagesWereAdded() {
    return Present(WRAPPER_CLASS) && Present(SDK_CLASS) ? Result::Succeeded : Result::Failed;
}

Result KidozTest::CheckIfConfigsWereLoaded() { return FirstKeyConfigured(AD_NETWORK_ID, network_ids); }

Result KidozTest::CheckIfPackagesInitialised() { return AdNetworkInitialised(AD_NETWORK_ID); }

// --- SingularTest ---

SingularTest::SingularTest() {
    name = "Singular";
    needed_scripting_symbols = {SYMBOL};
}

std::string SingularTest::AccountName(int account) {
    switch (account) {
        case AppConfig::ACCOUNT_THIMBLE: return "Thimble";
        case AppConfig::ACCOUNT_COPPERLINE: return "Copperline";
        case AppConfig::ACCOUNT_LARKSPUR: return "Larkspur";
        default: return "Wrenfield";
    }
}

std::vector<IntegrationTestResult> SingularTest::TestIntegration() {
    // The base run comes first because its first line is the headline corrected below; the code
    // relies on that list not being empty.
    std::vector<IntegrationTestResult> results = IntegrationTest::TestIntegration();
    const int account = AppConfig::account();
    // The range takes in ACCOUNT_WRENFIELD and stops just before ACCOUNT_LARKSPUR, so it depends
    // on the numeric order of the account constants. A new account placed between the two would be
    // allowed without a change here.
    const bool allowed = account >= AppConfig::ACCOUNT_WRENFIELD && account < AppConfig::ACCOUNT_LARKSPUR;
    results.push_back({"Package added to " + AccountName(account) + " game", allowed ? Result::Succeeded : Result::Failed});
    // Leaves the headline with two outcomes: a Warning from the base run becomes Failed, and an
    // account that is not allowed fails the check even when the package itself passed.
    if (results.front().result != Result::Succeeded || !allowed) results.front().result = Result::Failed;
    return results;
}

Result SingularTest::CheckIfPackagesWereAdded() {
    return Present(WRAPPER_CLASS) && Present(SDK_CLASS) ? Result::Succeeded : Result::Failed;
}

Result SingularTest::CheckIfScriptingSymbolsWereAdded() {
    scripting_define_symbols = DefinedSymbols({SYMBOL});
    return Result::Succeeded;
}

Result SingularTest::CheckIfConfigsWereLoaded() {
    platform::analytics::AttributionSdk* sdk = platform::analytics::AttributionSdk::Instance();
    // A missing SDK instance and an empty key or secret all give the same failure, with nothing
    // added to network_ids.
    if (sdk == nullptr || sdk->ApiKey().empty() || sdk->ApiSecret().empty()) return Result::Failed;
    network_ids.push_back(sdk->ApiKey());  // never the secret
    return Result::Succeeded;
}

Result SingularTest::CheckIfPackagesInitialised() {
    return SingularWrapper::is_initialized() ? Result::Succeeded : Result::Failed;
}

// --- DummyTest ---

DummyTest::DummyTest() {
    name = "Dummy Test";
    needed_scripting_symbols = {SYMBOL};
}

Result DummyTest::CheckIfPackagesWereAdded() {
    // At 9.9 s this throws instead of returning a result; from 10.0 s on it succeeds.
    if (engine::Time::TimeSinceStart() < 10.0) throw std::runtime_error("Test exception");
    return Result::Succeeded;
}

Result DummyTest::CheckIfScriptingSymbolsWereAdded() {
    scripting_define_symbols = DefinedSymbols({SYMBOL});
    return Result::Succeeded;
}

Result DummyTest::CheckIfConfigsWereLoaded() {
    // Assigned rather than appended, so repeated runs still leave a single entry.
    network_ids = {"DEBUG KEY!"};
    return Result::Succeeded;
}

Result DummyTest::CheckIfPackagesInitialised() {
    // The comparison is strict. At 12 s the packages check already succeeds while this one fails;
    // at exactly 25.0 s it still fails, and at 25.1 s it succeeds.
    return engine::Time::TimeSinceStart() > 25.0 ? Result::Succeeded : Result::Failed;
}

}  // namespace Wrenfield
