// Network::Reachability(): whether the device has a network, and of which kind, as a
// phone would report it. On a desktop any non-loopback interface that is up and has an
// address counts as a local area network; a mobile-broadband interface (wwan*, rmnet*,
// ppp*) with nothing else up counts as carrier data.
//
//   if (Network::Reachability() == NetworkReachability::NotReachable) ShowOfflineBanner();
//   Network::SetReachabilityOverride(NetworkReachability::NotReachable);   // tests
//   Network::SetReachabilityOverride(std::nullopt);                         // back to the machine
#pragma once

#include <optional>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Network {
public:
    static NetworkReachability Reachability();
    static void SetReachabilityOverride(std::optional<NetworkReachability> reachability);
    // What the interfaces say, ignoring any override.
    static NetworkReachability MachineReachability();
};

}  // namespace engine
