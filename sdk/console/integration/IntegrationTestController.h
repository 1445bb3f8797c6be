// IntegrationTestController: runs the integration checks and shows them in the
// console's "Integration tests" tab. It lives on the console object. When it starts it
// builds its list from the app's integration data (resource "Wrenfield/integration_tests");
// the first attempt comes 5 s after that, and while any check fails the next one comes
// after a doubled wait (10, 20, 40 ... s). Once an attempt sees no failed check it stops
// for the rest of the run. Pausing the tab freezes countdown and attempts.
//
//   controller->Step(0.5f);     // what Update does with the capped unscaled frame time
//
// A check that throws shows as failed with the exception's text; the others still run.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "sdk/console/integration/IntegrationTest.h"

namespace Wrenfield {

namespace Utils::Debug::Console {
class ContentIntegrationTest;
}

class IntegrationTestController final : public engine::Behaviour {
public:
    static constexpr const char* DATA_RESOURCE = "Wrenfield/integration_tests";

    std::vector<std::unique_ptr<IntegrationTest>> integration_tests;
    float timer = 5.0f;
    float next_timer = 10.0f;
    bool all_tests_passed = false;
    // The tab the results go to; the console's own when not set.
    engine::Ref<Utils::Debug::Console::ContentIntegrationTest> tab;

    // The five built-in checks, then those the data names, in data order. Without the
    // data resource: nothing (logged).
    static std::vector<std::unique_ptr<IntegrationTest>> GetTests();
    static std::vector<std::unique_ptr<IntegrationTest>> GetTests(const IntegrationTestDataRoot& data);

    void Start() override;
    void Update() override;
    // One frame's work with `deltaSeconds` of unscaled time.
    void Step(float deltaSeconds);
    // Shows in the tab, in their order, every result shown so far: the console builds its
    // window, and this tab, when it first opens.
    void ShowLastResults();

private:
    Utils::Debug::Console::ContentIntegrationTest* Tab();
    void Attempt();

    std::vector<std::vector<IntegrationTestResult>> shown_;
};

}  // namespace Wrenfield
