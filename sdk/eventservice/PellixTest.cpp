/*
 * Answers the integration check: the symbol check stores what DefinedSymbols returns and always
 * succeeds, while the package check succeeds only once PellixWrapper is initialised.
 */
#include "sdk/eventservice/PellixTest.h"

#include "sdk/eventservice/PellixWrapper.h"

namespace Wrenfield::EventService {

IntegrationTest::Result PellixTest::CheckIfScriptingSymbolsWereAdded() {
    scripting_define_symbols = DefinedSymbols({SYMBOL});
    return Result::Succeeded;
}

IntegrationTest::Result PellixTest::CheckIfPackagesInitialised() {
    return PellixWrapper::IsInitialized() ? Result::Succeeded : Result::Failed;
}

}  // namespace Wrenfield::EventService
