// IntegrationTest: the base of every integration check the console runs. A check
// overrides the four checks it cares about (packages present, build feature symbols,
// configuration loaded, packages started); the base run turns their answers into
// result lines. Some checks replace the whole run.
//
//   class MyTest : public IntegrationTest {
//   public:
//       MyTest() { name = "My Test"; needed_scripting_symbols = {"GEN_MY"}; }
//       Result CheckIfPackagesInitialised() override { return MySdk::Ready() ? Result::Succeeded : Result::Failed; }
//   };
//   std::vector<IntegrationTestResult> lines = MyTest().TestIntegration();
//
// The data the app declares (resource "Wrenfield/integration_tests") is handed to every
// check in `integration_data`; a check may throw, the controller shows the message.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sdk/console/integration/IntegrationTestResult.h"

namespace Wrenfield {

// One entry of the integration data: a package or setting of the app (`argument`), a
// check to run (`test_class`, the class's full name with its namespace), or both.
struct IntegrationTestData {
    std::string argument;
    std::string test_class;
    bool enabled = false;
};

struct IntegrationTestDataRoot {
    std::vector<IntegrationTestData> data;

    // The first entry with this argument decides.
    bool IsFirstEnabled(const std::string& argument) const;
    // Any enabled entry with this argument counts.
    bool IsAnyEnabled(const std::string& argument) const;
    // Reads {"data": [{"argument", "test_class", "enabled"}...]}; nullopt for text that
    // is not such a document (logged). Missing fields keep their defaults.
    static std::optional<IntegrationTestDataRoot> Parse(const std::string& text);
};

class IntegrationTest {
public:
    using Result = IntegrationTestResult::Result;

    virtual ~IntegrationTest() = default;

    std::string name;
    bool class_not_found = false;
    bool test_passed = false;
    std::vector<std::string> scripting_define_symbols;
    std::vector<std::string> needed_scripting_symbols;
    std::vector<std::string> network_ids;
    IntegrationTestDataRoot integration_data;

    virtual std::vector<IntegrationTestResult> TestIntegration();
    virtual Result CheckIfPackagesWereAdded() { return Result::Succeeded; }
    virtual Result CheckIfScriptingSymbolsWereAdded() { return Result::Succeeded; }
    virtual Result CheckIfConfigsWereLoaded() { return Result::Succeeded; }
    virtual Result CheckIfPackagesInitialised() { return Result::Succeeded; }

    // One line per needed symbol, in order: Succeeded when the build defines it.
    std::vector<IntegrationTestResult> GetScriptingSymbolsResults() const;

protected:
    // The symbols of `symbols` this build was made with (build settings), in order.
    static std::vector<std::string> DefinedSymbols(const std::vector<std::string>& symbols);
};

}  // namespace Wrenfield
