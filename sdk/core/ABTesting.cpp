/*
 * Puts an installation into at most one A/B test and restores that choice on later runs. Init
 * comes first: on a first run it only marks the state as initializing, and AssignTest then draws a
 * test and variant from the settings and saves them; on later runs Init reads the saved choice.
 * Both change the state through SetState, which reports a real change to OnStateChanged.
 */
#include "sdk/core/ABTesting.h"

#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "sdk/core/AppConfig.h"
#include "sdk/core/SavedData.h"
#include "sdk/core/WrenLogger.h"

namespace Wrenfield {

using Logging::WrenLogger;

namespace {
constexpr std::int64_t AB_TEST_SEED_SALT = 0xab7e57;
}  // namespace

void ABTesting::Init() {
    if (SavedData::first_run()) {
        SetState(STATE_INITIALIZING);
        return;
    }
    testId = SavedData::GetInt(KEY_AB_TEST_ID, 0);
    // Id 0 stands for no test, which is also what is read when the first run's draw chose none,
    // since nothing is saved then.
    if (testId == 0) {
        SetState(STATE_DISABLED);
        return;
    }
    variantId = SavedData::GetInt(KEY_AB_TEST_VARIANT_ID, 0);
    variantParameters = SavedData::GetString(KEY_AB_TEST_VARIANT_PARAMETERS, "");
    SetState(STATE_ENABLED);
}

void ABTesting::AssignTest() {
    if (internalState != STATE_INITIALIZING) return;

    // A stream of its own, so that a seeded run (a replay) draws the same lot.
    engine::Rng generator = engine::Random::OwnStream(AB_TEST_SEED_SALT);
    const double draw = generator.NextUInt() / 4294967296.0;  // 0 <= draw < 1
    double sum = 0.0;
    for (const std::optional<AppConfigABTest>& entry : AppConfig::settings.ab_tests.tests) {
        if (!entry) continue;
        const AppConfigABTest& test = *entry;
        // Only the variants the list really holds are handed out; a test with none takes
        // no share.
        std::vector<const AppConfigABTestVariant*> variants;
        if (test.variants) {
            for (const auto& variant : *test.variants) {
                if (variant) variants.push_back(&*variant);
            }
        }
        if (variants.empty() || !CountriesStringHasCurrentCountry(test.enabled_countries)) continue;
        // Shares are fractions of 1 laid end to end: with 0.25 and 0.25, a draw of 0.3 passes the
        // first (sum 0.25) and falls in the second (sum 0.5). Tests skipped above take no room, so
        // later ones move down.
        sum += test.percentage;
        if (draw >= sum) continue;

        const AppConfigABTestVariant& variant =
            *variants[static_cast<std::size_t>(generator.Range(0, static_cast<int>(variants.size())))];
        testId = test.test_id;
        variantId = variant.variant_id;
        variantParameters = variant.parameters;
        SavedData::SetInt(KEY_AB_TEST_ID, testId);
        SavedData::SetInt(KEY_AB_TEST_VARIANT_ID, variantId);
        SavedData::SetString(KEY_AB_TEST_VARIANT_PARAMETERS, variantParameters);
        SetState(STATE_ENABLED);
        WrenLogger::Log("ABTesting selected test: " + std::to_string(testId) +
                        ", variant: " + std::to_string(variantId));
        return;
    }
    SetState(STATE_DISABLED);
}

// Only the state changes; the saved id stays, so a later run's Init can enable the test again.
void ABTesting::DisableTest() { SetState(STATE_DISABLED); }

bool ABTesting::CountriesStringHasCurrentCountry(const std::string& countries) {
    if (countries.empty()) return false;
    if (countries == "ALL") return true;
    const std::string& country = AppConfig::info.country;
    if (country.empty()) return false;  // no country known: an empty piece is no match
    std::string_view rest = countries;
    // Compares whole pieces between semicolons: for "US;CA" and country CA, "US" fails, it is cut
    // off with its semicolon, and "CA" matches.
    while (true) {
        const auto cut = rest.find(';');
        if (rest.substr(0, cut) == country) return true;
        if (cut == std::string_view::npos) return false;
        rest.remove_prefix(cut + 1);
    }
}

// Sets the state directly, so OnStateChanged is not called.
void ABTesting::ResetForTests() {
    internalState = STATE_DISABLED;
    testId = 0;
    variantId = 0;
    variantParameters.clear();
}

void ABTesting::SetState(int state) {
    if (internalState == state) return;
    internalState = state;
    OnStateChanged(state);
}

}  // namespace Wrenfield
