// PlatformUtils: the platform name the SDK reports to its services. The desktop build
// behaves as the phone build, so it is always "android".
//
//   request.platform = PlatformUtils::GetCurrentPlatformName();
#pragma once

namespace Wrenfield {

class PlatformUtils {
public:
    // The argument is not used.
    static const char* GetCurrentPlatformName(const char* defaultName = "");
};

}  // namespace Wrenfield
