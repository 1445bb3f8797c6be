// PellixTest: the analytics client's integration check, named "Pellix", needing the
// build symbol "GEN_PELLIX". The integration data names it "Wrenfield.EventService.PellixTest".
//
//   PellixTest test;
//   auto result = test.CheckIfPackagesInitialised();   // Succeeded once the client is ready
#pragma once

#include "sdk/console/integration/IntegrationTest.h"

namespace Wrenfield::EventService {

class PellixTest : public IntegrationTest {
public:
    static constexpr const char* SYMBOL = "GEN_PELLIX";

    PellixTest() {
        name = "Pellix";
        needed_scripting_symbols = {SYMBOL};
    }

    Result CheckIfScriptingSymbolsWereAdded() override;
    Result CheckIfPackagesInitialised() override;
};

}  // namespace Wrenfield::EventService
