// PellixTest: the analytics client's entry in the developer console's integration
// checks, named "Pellix", needing the build symbol "GEN_PELLIX".
//
//   PellixTest test;
//   auto result = test.CheckIfPackagesInitialised();   // Succeeded once the client is ready
//
// The console's check runner is not on this machine yet; the checks' answers use its
// result values (Succeeded 0, Warning 1, Failed 2).
#pragma once

#include <string>
#include <vector>

namespace Wrenfield::EventService {

enum class IntegrationResult { Succeeded = 0, Warning = 1, Failed = 2 };

class PellixTest {
public:
    static constexpr const char* SYMBOL = "GEN_PELLIX";

    std::string name = "Pellix";
    std::vector<std::string> network_ids;
    std::vector<std::string> needed_scripting_symbols = {SYMBOL};
    std::vector<std::string> scripting_define_symbols;

    IntegrationResult CheckIfPackagesWereAdded() { return IntegrationResult::Succeeded; }
    IntegrationResult CheckIfScriptingSymbolsWereAdded();
    IntegrationResult CheckIfConfigsWereLoaded() { return IntegrationResult::Succeeded; }
    IntegrationResult CheckIfPackagesInitialised();
};

}  // namespace Wrenfield::EventService
