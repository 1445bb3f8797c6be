// AdNetworks: load-time registration of the ad-network adapters. Before the first scene
// each adapter appends itself to the ad-service layer's registered services (the
// configuration read then starts those it enables) and the networks' console pieces
// (tab templates, version lists) are registered.
//
//   Wrenfield::RegisterAdNetworkInitializers();     // by the executable, at start-up
#pragma once

namespace Wrenfield {

void RegisterAdNetworkInitializers();

}  // namespace Wrenfield
