/*
 * Cuts the major and minor numbers out of the VERSION text and gives the console a one-entry
 * version list. Changing VERSION changes both numbers and the entry's version, but the date in
 * Versions has to be edited by hand.
 */
#include "sdk/eventservice/PellixPackageVersions.h"

#include <string_view>

#include "engine/text/Invariant.h"
#include "sdk/console/core/DebugConsole.h"

namespace Wrenfield::EventService {

namespace {

// The dot-separated number at `index` of the version text, 0 when there is none.
int VersionPart(std::size_t index) {
    std::string_view rest = PellixPackageVersions::VERSION;
    // Each pass drops one part and its dot: for "2.1.19" and index 1, "1.19" is left and the
    // result is 1.
    for (std::size_t i = 0; i < index; ++i) {
        const std::size_t dot = rest.find('.');
        if (dot == std::string_view::npos) return 0;
        rest.remove_prefix(dot + 1);
    }
    int value = 0;
    // In the last part find gives npos and substr then takes the whole rest, so no trailing dot is
    // needed.
    return engine::text::TryParseInt(rest.substr(0, rest.find('.')), value) ? value : 0;
}

}  // namespace

const std::vector<PackageVersion>& PellixPackageVersions::Versions() {
    static const std::vector<PackageVersion> versions = {
        PackageVersion{NAME, VERSION, engine::DateTime::Create(2025, 10, 13)},
    };
    return versions;
}

int PellixPackageVersions::GetMajorVersion() { return VersionPart(0); }

int PellixPackageVersions::GetMinorVersion() { return VersionPart(1); }

void PellixPackageVersions::OnPackageVersionAdd() {
    Utils::Debug::Console::DebugConsole::AddSDKVersion(Versions());
}

}  // namespace Wrenfield::EventService
