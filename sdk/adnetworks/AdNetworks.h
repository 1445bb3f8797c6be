// AdNetworks: load-time registration of the ad-network adapters. Before the first scene
// each adapter appends itself to the ad-service layer's registered services (the
// configuration read then starts those it enables) and the networks' console pieces
// (tab templates, version lists) are registered.
//
//   Wrenfield::RegisterAdNetworkInitializers();     // by the executable, at start-up
#pragma once

namespace Wrenfield {

void RegisterAdNetworkInitializers();
// The networks' classes and checks by full name for the integration checks (part of the
// initialiser; tests of the console call it alone).
void RegisterAdNetworkClasses();

}  // namespace Wrenfield
