/*
 * Builds the list of checks, counts down to each attempt, runs the checks and passes their lines
 * to the tab. Start fills the list and Update feeds frame time to Step, which calls Attempt once
 * the timer drops below zero. Results are also kept in shown_, because attempts run whether or not
 * the tab exists; ShowLastResults replays them later.
 */
#include "sdk/console/integration/IntegrationTestController.h"

#include <exception>

#include "engine/resources/Resources.h"
#include "sdk/console/core/Console.h"
#include "sdk/console/core/DebugConsole.h"
#include "sdk/console/integration/ContentIntegrationTest.h"
#include "sdk/console/integration/IntegrationTestRegistry.h"
#include "sdk/console/integration/checks/SdkIntegrationTests.h"
#include "sdk/core/TimeUtils.h"
#include "sdk/core/WrenLogger.h"

namespace Wrenfield {

using Utils::Debug::Console::ContentIntegrationTest;
using Utils::Debug::Console::DebugConsole;
using Result = IntegrationTestResult::Result;

std::vector<std::unique_ptr<IntegrationTest>> IntegrationTestController::GetTests() {
    std::optional<IntegrationTestDataRoot> data;
    if (engine::Resources::Exists(DATA_RESOURCE)) {
        if (std::optional<std::string> text = engine::Resources::LoadText(DATA_RESOURCE)) {
            data = IntegrationTestDataRoot::Parse(*text);
        }
    }
    // A missing resource, unreadable text and a document that Parse rejects all end here with an
    // empty list, so not even the built-in checks run.
    if (!data) {
        Logging::WrenLogger::Log("No test integration data file found!");
        return {};
    }
    return GetTests(*data);
}

std::vector<std::unique_ptr<IntegrationTest>> IntegrationTestController::GetTests(const IntegrationTestDataRoot& data) {
    std::vector<std::unique_ptr<IntegrationTest>> tests;
    tests.push_back(std::make_unique<CompliantIntegrationTest>());
    tests.push_back(std::make_unique<DefaultPackagesIntegrationTest>());
    tests.push_back(std::make_unique<AdServicesIntegrationTest>());
    tests.push_back(std::make_unique<AdvertisingIDIntegrationTest>());
    tests.push_back(std::make_unique<AndroidApiLevelTest>());
    for (const IntegrationTestData& entry : data.data) {
        // Entries without a test_class only describe a package or setting; the checks look those
        // up through integration_data.
        if (!entry.enabled || entry.test_class.empty()) continue;
        std::unique_ptr<IntegrationTest> test = IntegrationTestRegistry::CreateTest(entry.test_class);
        if (!test) {
            // An unknown class name still gets a check: the base run sees class_not_found and
            // reports a failure under that name, so a misspelt entry is visible in the tab.
            test = std::make_unique<IntegrationTest>();
            test->name = entry.test_class;
            test->class_not_found = true;
        }
        tests.push_back(std::move(test));
    }
    // Done after the list is complete, so built-in and named checks alike receive their own copy
    // of the data.
    for (const auto& test : tests) test->integration_data = data;
    return tests;
}

void IntegrationTestController::Start() { integration_tests = GetTests(); }

void IntegrationTestController::Update() { Step(TimeUtils::capped_unscaled_delta_time()); }

ContentIntegrationTest* IntegrationTestController::Tab() {
    // A tab set by hand takes precedence. Otherwise the result may be null until the console has
    // built its window, so callers check it.
    if (tab) return tab.Get();
    DebugConsole* console = DebugConsole::instance();
    if (console == nullptr || !console->console) return nullptr;
    return dynamic_cast<ContentIntegrationTest*>(console->console->content_integration_tests.Get());
}

void IntegrationTestController::ShowLastResults() {
    ContentIntegrationTest* view = Tab();
    if (view == nullptr) return;
    // Oldest first: rows are rewritten by headline, so the latest attempt's text is the one that
    // remains.
    for (const auto& lines : shown_) view->UpdateTestResult(lines);
    view->UpdateTimer(all_tests_passed ? -1.0f : timer);
}

void IntegrationTestController::Step(float deltaSeconds) {
    ContentIntegrationTest* view = Tab();
    // Returns before the timer is touched, so a paused countdown resumes where it stopped. Without
    // a tab there is no pause and the countdown runs on.
    if (all_tests_passed || (view != nullptr && !view->UpdateTestResult_State)) return;
    timer -= deltaSeconds;
    if (view != nullptr) view->UpdateTimer(timer);
    if (timer >= 0.0f) return;
    Attempt();
}

void IntegrationTestController::Attempt() {
    ContentIntegrationTest* view = Tab();
    auto show = [this, view](const std::vector<IntegrationTestResult>& lines) {
        // Stored before the tab is considered, so results from before the window exists can still
        // be replayed.
        shown_.push_back(lines);
        if (view != nullptr) view->UpdateTestResult(lines);
    };
    // Assumes success; a failed headline or an exception below takes it back.
    all_tests_passed = true;
    // The wait is set before the checks run. The first attempt sets timer to 10 and next_timer to
    // 20, the second sets 20 and 40.
    timer = next_timer;
    next_timer *= 2.0f;

    std::vector<IntegrationTestResult> symbols{{"Scripting Define Symbols", Result::Succeeded}};
    for (const auto& test : integration_tests) {
        if (test->test_passed) continue;
        try {
            std::vector<IntegrationTestResult> lines = test->TestIntegration();
            // Only a Failed headline calls for another attempt; a Warning counts as passed.
            if (!lines.empty() && lines.front().result == Result::Failed) all_tests_passed = false;
            show(lines);
            for (IntegrationTestResult& line : test->GetScriptingSymbolsResults()) symbols.push_back(std::move(line));
        } catch (const std::exception& failure) {
            // The same shape as a normal result, headline first, so the tab finds the check's row.
            // The throw skips the symbol lines of this check for this attempt.
            show({{test->name.empty() ? "Failed test" : test->name, Result::Failed}, {failure.what(), Result::Failed}});
            all_tests_passed = false;
        } catch (...) {
            show({{test->name.empty() ? "Failed test" : test->name, Result::Failed}, {"Unknown exception", Result::Failed}});
            all_tests_passed = false;
        }
    }
    // Starts at 1 because index 0 is the headline being decided; with no symbol lines it stays
    // Succeeded.
    for (std::size_t i = 1; i < symbols.size(); ++i) {
        if (symbols[i].result == Result::Failed) symbols.front().result = Result::Failed;
    }
    show(symbols);

    if (all_tests_passed) {
        // The same -1 that UpdateTimer reads as "all passed"; all_tests_passed is what stops Step
        // from then on.
        timer = -1.0f;
        if (view != nullptr) view->UpdateTimer(-1.0f);
    }
}

}  // namespace Wrenfield
