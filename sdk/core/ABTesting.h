// ABTesting: puts a new player into at most one A/B test of the app configuration,
// once, in the first session, and restores that choice in every later session.
//
//   ABTesting::Init();                     // by the SDK root, after SavedData and AppConfig
//   ...AppConfig calls AssignTest after every applied document...
//   if (ABTesting::state() == ABTesting::STATE_ENABLED && ABTesting::test_id() == 7) ...
//
// The choice is saved under "ab_test_id", "ab_test_variant_id" and
// "ab_test_variant_parameters". A test without variants is never eligible.
#pragma once

#include <string>

#include "engine/core/Event.h"

namespace Wrenfield {

class ABTesting {
public:
    static constexpr int STATE_DISABLED = 0;
    static constexpr int STATE_INITIALIZING = 1;
    static constexpr int STATE_ENABLED = 2;

    static constexpr const char* KEY_AB_TEST_ID = "ab_test_id";
    static constexpr const char* KEY_AB_TEST_VARIANT_ID = "ab_test_variant_id";
    static constexpr const char* KEY_AB_TEST_VARIANT_PARAMETERS = "ab_test_variant_parameters";

    // Raised with the new state whenever the state changes.
    static inline engine::Event<int> OnStateChanged;

    static int state() { return internalState; }
    static int test_id() { return testId; }  // 0: no test
    static int variant_id() { return variantId; }
    // The variant's parameter text as the configuration gives it.
    static const std::string& variant_parameters() { return variantParameters; }

    // First session: waits for the configuration (INITIALIZING). Later sessions:
    // restores the saved test, ENABLED when there is one, else DISABLED.
    static void Init();
    // Draws the test of a new player from the applied configuration; only while INITIALIZING.
    static void AssignTest();
    static void DisableTest();
    // Makes the pair the current assignment for the rest of the run (the developer
    // console's A/B tab; it saves the keys itself).
    static void SetAssignment(int test, int variant, std::string parameters) {
        testId = test;
        variantId = variant;
        variantParameters = std::move(parameters);
    }
    // True for "ALL", or when one ";"-separated piece equals the configuration's country
    // exactly (case and blanks included); false for an empty list.
    static bool CountriesStringHasCurrentCountry(const std::string& countries);

    // Back to the start of a run (tests).
    static void ResetForTests();

private:
    static void SetState(int state);

    static inline int internalState = STATE_DISABLED;
    static inline int testId = 0;
    static inline int variantId = 0;
    static inline std::string variantParameters;
};

}  // namespace Wrenfield
