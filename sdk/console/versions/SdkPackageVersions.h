// The version lists of the SDK's own packages, one class per package. Each list's
// OnPackageVersionAdd hands its records to the console's Versions tab.
//
//   WrenfieldBasePackageVersions::packageVersions()[0].ToString();
//       // "Wrenfield Base: 2.1.92 October 15, 2025"
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "sdk/console/versions/PackageVersions.h"

namespace Wrenfield::Utils::Debug::Console {

// The console's side of a list class: the records go to DebugConsole::AddSDKVersion.
template <typename List>
class PackageVersionList : public IOnPackageVersionAdd {
public:
    void OnPackageVersionAdd() override;
};

#define WRENFIELD_PACKAGE_VERSION_LIST(ClassName)                                                         \
    class ClassName final : public ::Wrenfield::Utils::Debug::Console::PackageVersionList<ClassName> {   \
    public:                                                                                               \
        static const std::vector<::Wrenfield::Utils::Debug::Console::PackageVersion>& packageVersions(); \
    }

WRENFIELD_PACKAGE_VERSION_LIST(assetvalidationPackageVersions);
WRENFIELD_PACKAGE_VERSION_LIST(WrenfieldBasePackageVersions);
WRENFIELD_PACKAGE_VERSION_LIST(FirebaseAnalyticsPackageVersions);
WRENFIELD_PACKAGE_VERSION_LIST(FirebaseCorePackageVersions);
WRENFIELD_PACKAGE_VERSION_LIST(KidozPackageVersions);
WRENFIELD_PACKAGE_VERSION_LIST(SingularPackageVersions);

// The built-in lists in the order of their rows, the analytics client's last.
std::vector<std::pair<std::string, PackageVersions::Maker>> SdkPackageVersionLists();

}  // namespace Wrenfield::Utils::Debug::Console

namespace Wrenfield::IronSourceMediation {

WRENFIELD_PACKAGE_VERSION_LIST(IronSourceMediationPackageVersions);

}  // namespace Wrenfield::IronSourceMediation
