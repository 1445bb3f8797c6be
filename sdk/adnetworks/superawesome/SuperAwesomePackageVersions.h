// SuperAwesomePackageVersions: the versions of the second kids' ad network's package and
// its SDK, one row of the console's Versions tab.
#pragma once

#include <vector>

#include "sdk/console/versions/PackageVersion.h"

namespace Wrenfield {

class SuperAwesomePackageVersions final : public Utils::Debug::Console::IOnPackageVersionAdd {
public:
    static const std::vector<Utils::Debug::Console::PackageVersion>& packageVersions();
    void OnPackageVersionAdd() override;
};

}  // namespace Wrenfield
