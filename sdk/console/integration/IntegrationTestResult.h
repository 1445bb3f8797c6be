// IntegrationTestResult: one line of an integration check's outcome. A check reports a
// list of them; the first is its headline (as a rule the check's name) and carries the
// check's overall result. "Worst" means the highest value.
//
//   std::vector<IntegrationTestResult> lines{{"Dummy Test", Result::Failed}, {"Test exception", Result::Failed}};
#pragma once

#include <string>

namespace Wrenfield {

struct IntegrationTestResult {
    enum class Result { Succeeded = 0, Warning = 1, Failed = 2 };
    std::string text;
    Result result = Result::Succeeded;
};

}  // namespace Wrenfield
