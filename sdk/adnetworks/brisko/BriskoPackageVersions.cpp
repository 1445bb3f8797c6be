/*
 * Keeps a fixed list of package versions and hands it to the debug console when the add hook runs.
 */
#include "sdk/adnetworks/brisko/BriskoPackageVersions.h"

#include "sdk/console/core/DebugConsole.h"

namespace Wrenfield::Ads {

const std::vector<Utils::Debug::Console::PackageVersion>& BriskoPackageVersions::packageVersions() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Utils::Debug::Console::PackageVersion> list = {
        {"Wrenfield Brisko", "2.1.19", engine::DateTime::Create(2025, 8, 19)},
        {"Google Exoplayer SDK", "2.12.1", std::nullopt},
        {"Android GIF Drawable", "1.2.24", std::nullopt},
    };
    return list;
}

void BriskoPackageVersions::OnPackageVersionAdd() {
    ::Wrenfield::Utils::Debug::Console::DebugConsole::AddSDKVersion(packageVersions());
}

}  // namespace Wrenfield::Ads
