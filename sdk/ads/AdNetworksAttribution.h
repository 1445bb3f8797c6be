// AdNetworksAttribution: the ad-attribution hooks of the other mobile platform, which
// has nothing to register here; both operations do nothing.
//
//   AdNetworksAttribution::Register();
#pragma once

namespace Wrenfield {

struct AdNetworksAttribution {
    static void Register() {}
    static void UpdateConversionValue(int /*value*/) {}
};

}  // namespace Wrenfield
