// The A/B test records of the app configuration (setting "ab_tests"), read by ABTesting.
//
//   for (const AppConfigABTest& test : AppConfig::settings.ab_tests.tests) ...
//
// Field names are the document's keys; Visit lists them for the JSON reader and writer.
// A list entry written as null stays an empty optional, and a test's variant list is
// optional too: a test without one is shown but cannot be assigned, where an empty list
// is assigned as a whole (variant 0).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Wrenfield {

struct AppConfigABTestVariant {
    int variant_id = 0;
    std::string parameters;  // handed to the game unchanged

    template <typename V>
    void Visit(V& v) {
        v("variant_id", variant_id);
        v("parameters", parameters);
    }
};

struct AppConfigABTest {
    int test_id = 0;  // 0: no test
    double percentage = 0.0;  // share of eligible new players, a fraction of 1
    std::string enabled_countries;
    std::optional<std::vector<std::optional<AppConfigABTestVariant>>> variants;

    // The number of variants the list holds, null entries included; 0 without a list.
    std::size_t VariantCount() const { return variants ? variants->size() : 0; }

    template <typename V>
    void Visit(V& v) {
        v("test_id", test_id);
        v("percentage", percentage);
        v("enabled_countries", enabled_countries);
        v("variants", variants);
    }
};

struct AppConfigABTests {
    std::string enabled_countries;
    std::vector<std::optional<AppConfigABTest>> tests;

    template <typename V>
    void Visit(V& v) {
        v("enabled_countries", enabled_countries);
        v("tests", tests);
    }
};

}  // namespace Wrenfield
