#include "sdk/console/performance/PerformancePrefabs.h"

namespace Wrenfield::Utils::Debug::Console {

void PerformancePrefabs::Register() {}

}  // namespace Wrenfield::Utils::Debug::Console
