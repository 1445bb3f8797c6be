// IntegrationTestRegistry: classes by their full name (namespace and class joined by
// dots, "Wrenfield.IronSourceWrapper"), for the integration checks. It answers two
// questions: is a class of that name part of this build (the packages checks), and
// which check does the integration data mean by a `test_class` (a factory).
//
//   IntegrationTestRegistry::RegisterClass("Wrenfield.KidozWrapper");
//   IntegrationTestRegistry::RegisterTest<KidozTest>("Wrenfield.KidozTest");
//   if (IntegrationTestRegistry::HasClass("Wrenfield.KidozWrapper")) ...
//   std::unique_ptr<IntegrationTest> check = IntegrationTestRegistry::CreateTest("Wrenfield.DummyTest");
//
// The SDK's own classes and checks are in it from first use (an explicit list: a static
// library drops self-registering files nobody references). Packages that come later
// (the ad networks) register theirs at load time, before the console starts. A name
// registered again replaces the earlier factory. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/console/integration/IntegrationTest.h"

namespace Wrenfield {

class IntegrationTestRegistry {
public:
    using Factory = std::function<std::unique_ptr<IntegrationTest>()>;

    static void RegisterClass(std::string fullName);
    // The check's own name counts as a present class too.
    static void RegisterTest(std::string fullName, Factory factory);
    template <class T>
    static void RegisterTest(std::string fullName) {
        RegisterTest(std::move(fullName), [] { return std::unique_ptr<IntegrationTest>(std::make_unique<T>()); });
    }

    static bool HasClass(std::string_view fullName);
    // nullptr when no check of that name is registered.
    static std::unique_ptr<IntegrationTest> CreateTest(std::string_view fullName);
    static std::vector<std::string> TestNames();

    // Forgets what was registered after the SDK's own entries (tests).
    static void ResetForTests();
};

}  // namespace Wrenfield
