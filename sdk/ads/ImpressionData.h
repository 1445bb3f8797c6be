// ImpressionData: one ad impression as a network's SDK reports it, filled by the
// network plug-in and passed with its "show" and "revenue" reports.
//
//   ImpressionData data;
//   data.ad_source = "network-x"; data.currency = "USD"; data.value = 0.0012;
//   TrackEvent(AdService::EVENT_SHOW, location, ad->type, data, true);
#pragma once

#include <string>

namespace Wrenfield {

struct ImpressionData {
    std::string impression_id;
    std::string ad_placement;
    std::string ad_platform;
    std::string ad_source;
    std::string ad_unit_id;
    std::string ad_unit_name;
    std::string ad_format;
    std::string currency;
    double value = 0.0;  // revenue of the impression in `currency`
};

}  // namespace Wrenfield
