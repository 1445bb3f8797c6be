/*
 * Answers every call with the same string literal, ignoring the argument.
 */
#include "sdk/core/PlatformUtils.h"

namespace Wrenfield {

const char* PlatformUtils::GetCurrentPlatformName(const char*) { return "android"; }

}  // namespace Wrenfield
