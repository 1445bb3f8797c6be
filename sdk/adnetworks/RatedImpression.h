// RatedImpression: the impression record an ad network without revenue data of its own
// reports: the configured impression rate of the ad type as the value, in "USD", under
// the network's platform name; nothing when no rate is configured for the type.
//
//   auto impression = RatedImpression(*this, "video", "Kidoz");
#pragma once

#include <optional>
#include <string>

#include "sdk/ads/AdService.h"
#include "sdk/ads/ImpressionData.h"

namespace Wrenfield {

inline std::optional<ImpressionData> RatedImpression(const AdService& service, const std::string& adType,
                                                     const std::string& platform) {
    double rate = 0.0;
    if (!service.TryGetImpressionRate(adType, rate)) return std::nullopt;
    ImpressionData data;
    data.ad_platform = platform;
    data.ad_format = adType;
    data.currency = "USD";
    data.value = rate;
    return data;
}

}  // namespace Wrenfield
