#include "engine/net/Network.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Network, OverrideWinsUntilCleared) {
    for (auto forced : {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
                        NetworkReachability::ReachableViaLocalAreaNetwork}) {
        Network::SetReachabilityOverride(forced);
        EXPECT_EQ(Network::Reachability(), forced);
    }
    Network::SetReachabilityOverride(std::nullopt);
    EXPECT_EQ(Network::Reachability(), Network::MachineReachability());
}
