/*
 * Keeps one process-wide table of class names and check factories, filled with the built-in
 * entries on first access and extended by later registrations. Presence questions read the name
 * set alone, while creating a check looks up its factory and runs it. Registering a check writes
 * to both.
 */
#include "sdk/console/integration/IntegrationTestRegistry.h"

#include <algorithm>
#include <map>
#include <set>

#include "sdk/console/integration/checks/PackageIntegrationTests.h"
#include "sdk/eventservice/PellixTest.h"

namespace Wrenfield {

namespace {

struct Registry {
    std::set<std::string, std::less<>> classes;
    std::map<std::string, IntegrationTestRegistry::Factory, std::less<>> tests;
};

template <class T>
IntegrationTestRegistry::Factory Make() {
    return [] { return std::unique_ptr<IntegrationTest>(std::make_unique<T>()); };
}

Registry BuiltIn() {
    Registry registry;
    registry.classes = {
        FirebaseAnalyticsTest::WRAPPER_CLASS, FirebaseAnalyticsTest::SDK_CLASS,
        SingularTest::WRAPPER_CLASS,          SingularTest::SDK_CLASS,
    };
    registry.tests = {
        {"Wrenfield.FirebaseAnalyticsTest", Make<FirebaseAnalyticsTest>()},
        {"Wrenfield.IronSourceTest", Make<IronSourceTest>()},
        {"Wrenfield.KidozTest", Make<KidozTest>()},
        {"Wrenfield.SingularTest", Make<SingularTest>()},
        {"Wrenfield.DummyTest", Make<DummyTest>()},
        {"Wrenfield.assetvalidationTest", Make<assetvalidationTest>()},
        {"Wrenfield.EventService.PellixTest", Make<EventService::PellixTest>()},
    };
    // Mirrors RegisterTest for the built-in checks. The Iron Source and Kidoz wrapper classes are
    // not listed above, so their packages checks fail until those names are registered.
    for (const auto& [name, factory] : registry.tests) registry.classes.insert(name);
    return registry;
}

Registry& State() {
    // Built on the first call, so a registration made during another file's static initialisation
    // still finds a filled table.
    static Registry registry = BuiltIn();
    return registry;
}

}  // namespace

void IntegrationTestRegistry::RegisterClass(std::string fullName) { State().classes.insert(std::move(fullName)); }

void IntegrationTestRegistry::RegisterTest(std::string fullName, Factory factory) {
    // The name is copied here before the next line moves it away; in the other order the set would
    // receive a moved-from string.
    State().classes.insert(fullName);
    State().tests[std::move(fullName)] = std::move(factory);
}

bool IntegrationTestRegistry::HasClass(std::string_view fullName) { return State().classes.contains(fullName); }

std::unique_ptr<IntegrationTest> IntegrationTestRegistry::CreateTest(std::string_view fullName) {
    const auto it = State().tests.find(fullName);
    // An empty factory gives nullptr just as an unknown name does, because calling an empty
    // std::function throws.
    return it != State().tests.end() && it->second ? it->second() : nullptr;
}

std::vector<std::string> IntegrationTestRegistry::TestNames() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : State().tests) names.push_back(name);
    return names;
}

void IntegrationTestRegistry::ResetForTests() { State() = BuiltIn(); }

}  // namespace Wrenfield
