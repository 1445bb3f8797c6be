// ImpressionDataExtensions: the mediation SDK's impression record as the ad-service
// layer's ImpressionData ("IronSource" platform, "USD", revenue 0 when none is given).
#pragma once

#include "platform/ads/mediation/MediationSdk.h"
#include "sdk/ads/ImpressionData.h"

namespace Wrenfield::IronSourceMediation {

struct ImpressionDataExtensions {
    static ImpressionData ToBaseImpressionData(const platform::ads::MediationImpression& record) {
        ImpressionData data;
        Init(data, record);
        data.ad_format = record.ad_format;
        return data;
    }
    // Fills an existing record from the SDK's older impression form (its ad-unit name as
    // the format); nothing in the app calls it.
    static void Init(ImpressionData& data, const platform::ads::MediationImpression& record) {
        data.impression_id = record.auction_id;
        data.ad_placement = record.placement;
        data.ad_platform = "IronSource";
        data.ad_source = record.ad_network;
        data.ad_unit_id = record.instance_id;
        data.ad_unit_name = record.instance_name;
        data.ad_format = record.instance_name;
        data.currency = "USD";
        data.value = record.revenue.value_or(0.0);
    }
};

}  // namespace Wrenfield::IronSourceMediation
