/*
 * Tells whether the device is on a network by listing its interfaces with getifaddrs, unless an
 * override is set. The override sits in one mutex-guarded optional that callers on different
 * threads may set and read, and an empty optional hands the question back to the interfaces.
 */
#include "engine/net/Network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <mutex>
#include <string_view>

namespace engine {
namespace {

std::mutex overrideMutex;
std::optional<NetworkReachability> reachabilityOverride;

bool IsCarrierInterface(std::string_view name) {
    return name.starts_with("wwan") || name.starts_with("rmnet") || name.starts_with("ppp");
}

}  // namespace

NetworkReachability Network::Reachability() {
    {
        std::lock_guard lock(overrideMutex);
        if (reachabilityOverride) return *reachabilityOverride;
    }
    return MachineReachability();
}

void Network::SetReachabilityOverride(std::optional<NetworkReachability> reachability) {
    std::lock_guard lock(overrideMutex);
    reachabilityOverride = reachability;
}

NetworkReachability Network::MachineReachability() {
    ifaddrs* list = nullptr;
    // On failure there is no list to free, and the answer is NotReachable.
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool local = false;
    bool carrier = false;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        // An interface without an address has a null ifa_addr, so this test must come before
        // sa_family is read.
        if (entry->ifa_addr == nullptr) continue;
        const int family = entry->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = entry->ifa_flags;
        if ((flags & IFF_UP) == 0 || (flags & IFF_RUNNING) == 0 || (flags & IFF_LOOPBACK) != 0) continue;
        (IsCarrierInterface(entry->ifa_name) ? carrier : local) = true;
    }
    // The entries live inside this list, so only the two flags are used after it.
    freeifaddrs(list);
    if (local) return NetworkReachability::ReachableViaLocalAreaNetwork;
    if (carrier) return NetworkReachability::ReachableViaCarrierDataNetwork;
    return NetworkReachability::NotReachable;
}

}  // namespace engine
