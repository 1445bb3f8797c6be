/*
 * Builds the list of package versions on first use and passes it to the debug console when the
 * console collects versions.
 */
#include "sdk/adnetworks/superawesome/SuperAwesomePackageVersions.h"

#include "sdk/console/core/DebugConsole.h"

namespace Wrenfield {

const std::vector<Utils::Debug::Console::PackageVersion>& SuperAwesomePackageVersions::packageVersions() {
    // Built once, on the first call; later calls return a reference to the same list. Rows without
    // a date hold nullopt.
    static const std::vector<Utils::Debug::Console::PackageVersion> list = {
        {"Wrenfield SuperAwesome", "2.1.1", engine::DateTime::Create(2025, 5, 27)},
        {"SuperAwesome Engine Plugin", "9.4.0", std::nullopt},
        {"SuperAwesome (Android) SDK", "9.4.0", std::nullopt},
    };
    return list;
}

void SuperAwesomePackageVersions::OnPackageVersionAdd() {
    Utils::Debug::Console::DebugConsole::AddSDKVersion(packageVersions());
}

}  // namespace Wrenfield
