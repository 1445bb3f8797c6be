// BriskoPackageVersions: the versions of the Brisko package and the native libraries it
// wraps, one row of the console's Versions tab.
#pragma once

#include <vector>

#include "sdk/console/versions/PackageVersion.h"

namespace Wrenfield::Ads {

class BriskoPackageVersions final : public Utils::Debug::Console::IOnPackageVersionAdd {
public:
    static const std::vector<Utils::Debug::Console::PackageVersion>& packageVersions();
    void OnPackageVersionAdd() override;
};

}  // namespace Wrenfield::Ads
