// PackageVersions: the registry of every SDK package's version list. The lists of the
// SDK's own packages are registered by name when the registry is first used (an explicit
// list in SdkPackageVersions.cpp, since a static library drops self-registering files
// nobody references); other packages call Register before the console is created. The
// console calls Init once and every list adds one row to its Versions tab, in order.
//
//   PackageVersions::Register("KidozPackageVersions", [] { return std::make_unique<KidozPackageVersions>(); });
//   PackageVersions::Init();
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/console/versions/PackageVersion.h"

namespace Wrenfield::Utils::Debug::Console {

class PackageVersions {
public:
    using Maker = std::function<std::unique_ptr<IOnPackageVersionAdd>()>;

    struct CallbackInfo {
        std::unique_ptr<IOnPackageVersionAdd> instance;
        // Calls the instance's OnPackageVersionAdd.
        void Invoke() const {
            if (instance) instance->OnPackageVersionAdd();
        }
    };

    // Adds a list class; a name registered before is kept once, at its first place.
    static void Register(std::string name, Maker maker);

    // One instance of every registered list, each asked to add its versions.
    static void Init();
    static void LogAllVersionsForPackages(const std::vector<CallbackInfo>& callbacks);
    // The registered list names, in order (a name registered twice is kept once).
    static std::vector<std::string> RegisteredNames();
};

}  // namespace Wrenfield::Utils::Debug::Console
