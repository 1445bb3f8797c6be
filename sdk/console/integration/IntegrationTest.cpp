/*
 * Reads the integration data from JSON and holds the base run that turns a check's four answers
 * into result lines. TestIntegration calls the four virtual checks in a fixed order, adds lines
 * for their answers and finally settles the headline in front. The symbol helpers work beside that
 * run: DefinedSymbols filters a list by the build's features, and GetScriptingSymbolsResults
 * compares the two symbol lists a check holds.
 */
#include "sdk/console/integration/IntegrationTest.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "sdk/console/integration/BuildFeatureSymbols.h"
#include "sdk/core/WrenLogger.h"

namespace Wrenfield {

bool IntegrationTestDataRoot::IsFirstEnabled(const std::string& argument) const {
    // Stops at the first match even if it is disabled: with "a" off and then "a" on, this gives
    // false while IsAnyEnabled gives true. An unknown argument gives false.
    for (const IntegrationTestData& entry : data) {
        if (entry.argument == argument) return entry.enabled;
    }
    return false;
}

bool IntegrationTestDataRoot::IsAnyEnabled(const std::string& argument) const {
    return std::any_of(data.begin(), data.end(),
                       [&](const IntegrationTestData& entry) { return entry.argument == argument && entry.enabled; });
}

std::optional<IntegrationTestDataRoot> IntegrationTestDataRoot::Parse(const std::string& text) {
    // The last argument turns parse exceptions off; bad text yields a discarded value, tested
    // below.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Logging::WrenLogger::LogError("Integration test data is not a JSON object");
        return std::nullopt;
    }
    IntegrationTestDataRoot root;
    const auto list = document.find("data");
    // A missing or null "data" is a valid, empty document, unlike one of the wrong type, which is
    // an error.
    if (list == document.end() || list->is_null()) return root;
    if (!list->is_array()) {
        Logging::WrenLogger::LogError("Integration test data: \"data\" is not a list");
        return std::nullopt;
    }
    for (const nlohmann::json& item : *list) {
        // One bad item does not spoil the list. Inside an item a field of the wrong type counts as
        // missing, so "enabled": "true" as a string leaves the entry disabled.
        if (!item.is_object()) continue;
        IntegrationTestData entry;
        if (auto it = item.find("argument"); it != item.end() && it->is_string()) entry.argument = it->get<std::string>();
        if (auto it = item.find("test_class"); it != item.end() && it->is_string()) entry.test_class = it->get<std::string>();
        if (auto it = item.find("enabled"); it != item.end() && it->is_boolean()) entry.enabled = it->get<bool>();
        root.data.push_back(std::move(entry));
    }
    return root;
}

std::vector<IntegrationTestResult> IntegrationTest::TestIntegration() {
    // The same object is run again at later attempts; without this, ids gathered by the checks
    // would be listed repeatedly.
    network_ids.clear();
    // The first line is the headline: readers of the result look at its text and state, so it must
    // stay in front. Its state is provisional until the end.
    std::vector<IntegrationTestResult> results{{name, Result::Succeeded}};
    if (class_not_found) {
        results.push_back({"Could not find test class", Result::Failed});
        results.front().result = Result::Failed;
        return results;
    }
    bool failed = false;
    bool warned = false;

    // For this check and the next, Warning means nothing to report: it adds no line and leaves the
    // headline unaffected.
    switch (CheckIfPackagesWereAdded()) {
        case Result::Failed: results.push_back({"Packages were not added", Result::Failed}); failed = true; break;
        case Result::Succeeded: results.push_back({"Packages were added", Result::Succeeded}); break;
        case Result::Warning: break;
    }
    switch (CheckIfScriptingSymbolsWereAdded()) {
        case Result::Failed: results.push_back({"Scripting symbols were not added", Result::Failed}); failed = true; break;
        case Result::Succeeded: results.push_back({"Scripting symbols were added", Result::Succeeded}); break;
        case Result::Warning: break;
    }
    // Must run before network_ids is read, so that ids an override adds during the check get into
    // the text below.
    const Result configs = CheckIfConfigsWereLoaded();
    std::string info;
    if (!network_ids.empty()) {
        // The ids join the same result line: "a" and "b" give "Configs were loaded\nInfo:\na\nb".
        info = "\nInfo:";
        for (const std::string& id : network_ids) info += "\n" + id;
    }
    switch (configs) {
        case Result::Failed: results.push_back({"Configs were not loaded" + info, Result::Failed}); failed = true; break;
        case Result::Warning: results.push_back({"Configs were loaded" + info, Result::Warning}); warned = true; break;
        case Result::Succeeded: results.push_back({"Configs were loaded" + info, Result::Succeeded}); break;
    }
    switch (CheckIfPackagesInitialised()) {
        case Result::Failed: results.push_back({"Packages were not initialised", Result::Failed}); failed = true; break;
        case Result::Warning: results.push_back({"Ad services disabled", Result::Warning}); warned = true; break;
        case Result::Succeeded: results.push_back({"Packages were initialised", Result::Succeeded}); break;
    }
    // A warning of the configuration or start-up check wins over a failure elsewhere.
    results.front().result = warned ? Result::Warning : (failed ? Result::Failed : Result::Succeeded);
    return results;
}

std::vector<IntegrationTestResult> IntegrationTest::GetScriptingSymbolsResults() const {
    std::vector<IntegrationTestResult> lines;
    for (const std::string& symbol : needed_scripting_symbols) {
        // Compares exact names with scripting_define_symbols, which the check must have filled
        // beforehand; while that list is empty, each needed symbol comes out as Failed.
        const bool defined = std::find(scripting_define_symbols.begin(), scripting_define_symbols.end(), symbol) !=
                             scripting_define_symbols.end();
        lines.push_back({symbol, defined ? Result::Succeeded : Result::Failed});
    }
    return lines;
}

std::vector<std::string> IntegrationTest::DefinedSymbols(const std::vector<std::string>& symbols) {
    std::vector<std::string> defined;
    for (const std::string& symbol : symbols) {
        // IsDefined reads the build setting anew for each symbol, which suits short lists.
        if (BuildFeatureSymbols::IsDefined(symbol)) defined.push_back(symbol);
    }
    return defined;
}

}  // namespace Wrenfield
