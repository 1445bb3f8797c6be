#include "sdk/eventservice/PellixPackageVersions.h"

#include <array>
#include <string_view>

#include "engine/text/Invariant.h"
#include "sdk/eventservice/PellixHooks.h"

namespace Wrenfield::EventService {

namespace {

constexpr std::array<const char*, 12> MONTHS = {"January", "February", "March",     "April",   "May",      "June",
                                                "July",    "August",   "September", "October", "November", "December"};

// The dot-separated number at `index` of the version text, 0 when there is none.
int VersionPart(std::size_t index) {
    std::string_view rest = PellixPackageVersions::VERSION;
    for (std::size_t i = 0; i < index; ++i) {
        const std::size_t dot = rest.find('.');
        if (dot == std::string_view::npos) return 0;
        rest.remove_prefix(dot + 1);
    }
    int value = 0;
    return engine::text::TryParseInt(rest.substr(0, rest.find('.')), value) ? value : 0;
}

}  // namespace

std::string PackageVersion::ToString() const {
    std::string text = name + ": " + version;
    if (date) {
        text += " ";
        text += MONTHS[static_cast<std::size_t>(date->Month() - 1)];
        text += " " + std::to_string(date->Day()) + ", " + std::to_string(date->Year());
    }
    return text;
}

const std::vector<PackageVersion>& PellixPackageVersions::Versions() {
    static const std::vector<PackageVersion> versions = {
        PackageVersion{NAME, VERSION, engine::DateTime::Create(2025, 10, 13)},
    };
    return versions;
}

int PellixPackageVersions::GetMajorVersion() { return VersionPart(0); }

int PellixPackageVersions::GetMinorVersion() { return VersionPart(1); }

void PellixPackageVersions::OnPackageVersionAdd() {
    if (const auto& add = PellixHooks::AddSdkVersion()) add(Versions());
}

}  // namespace Wrenfield::EventService
