/*
 * Keeps one ordered list of named factories. The first use fills it with the built-in lists;
 * Register appends to it, and Init makes an instance from each usable entry and invokes them in
 * that order.
 */
#include "sdk/console/versions/PackageVersions.h"

#include <utility>

#include "sdk/console/versions/SdkPackageVersions.h"

namespace Wrenfield::Utils::Debug::Console {

namespace {

struct Entry {
    std::string name;
    PackageVersions::Maker maker;
};

std::vector<Entry>& Registry() {
    static std::vector<Entry> entries = [] {
        std::vector<Entry> builtIn;
        for (auto& [name, maker] : SdkPackageVersionLists()) builtIn.push_back({std::move(name), std::move(maker)});
        return builtIn;
    }();
    return entries;
}

}  // namespace

// Registry() loads the built-in lists before the comparison, so a built-in name wins over a later
// one.
void PackageVersions::Register(std::string name, Maker maker) {
    for (const Entry& entry : Registry()) {
        if (entry.name == name) return;
    }
    Registry().push_back({std::move(name), std::move(maker)});
}

void PackageVersions::Init() {
    std::vector<CallbackInfo> callbacks;
    for (const Entry& entry : Registry()) {
        // An empty maker is skipped here, though its name stays registered. The instances are all
        // made before the first is invoked.
        if (entry.maker) callbacks.push_back({entry.maker()});
    }
    LogAllVersionsForPackages(callbacks);
}

void PackageVersions::LogAllVersionsForPackages(const std::vector<CallbackInfo>& callbacks) {
    for (const CallbackInfo& callback : callbacks) callback.Invoke();
}

std::vector<std::string> PackageVersions::RegisteredNames() {
    std::vector<std::string> names;
    for (const Entry& entry : Registry()) names.push_back(entry.name);
    return names;
}

}  // namespace Wrenfield::Utils::Debug::Console
