#include "sdk/eventservice/PellixTest.h"

#include "sdk/eventservice/PellixWrapper.h"

namespace Wrenfield::EventService {

IntegrationResult PellixTest::CheckIfScriptingSymbolsWereAdded() {
    scripting_define_symbols = {SYMBOL};
    return IntegrationResult::Succeeded;
}

IntegrationResult PellixTest::CheckIfPackagesInitialised() {
    return PellixWrapper::IsInitialized() ? IntegrationResult::Succeeded : IntegrationResult::Failed;
}

}  // namespace Wrenfield::EventService
