// IronsourcePrivacySettings: the player's privacy state as the mediation SDK's privacy
// meta-data. A child (not over the kids-protection age limit) gets every child flag and
// the G content rating, and never consents; a player over the limit gets the adult flags
// and their own consent, and no content rating.
//
//   IronsourcePrivacySettings::Send(PrivacySettings::age_over_kids_protection_limit(),
//                                   PrivacySettings::consent_to_collect_data());
#pragma once

#include <string>

namespace Wrenfield::IronSourceMediation {

enum class AdmobContentRating { ContentRating_G = 0, ContentRating_PG = 1, ContentRating_T = 2, ContentRating_MA = 3 };

struct IronsourcePrivacySettings {
    // The COPPA key of the further mediated video network.
    static constexpr const char* VIDEO_NETWORK_COPPA_KEY = "UnityAds_coppa";

    static std::string ToMetaData(AdmobContentRating rating);
    // Sends the consent flag and the meta-data in their fixed order.
    static void Send(bool overAgeLimit, bool consent);

    // Advertiser tracking and data-processing options: the SDK takes none here.
    static void SetAdvertiserTrackingEnabled(bool) {}
    static void SetDataProcessingOptions(const std::string&) {}
};

}  // namespace Wrenfield::IronSourceMediation
