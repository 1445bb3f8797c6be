/*
 * Translates two booleans, the age check and the consent, into the consent flag and string pairs
 * the mediation SDK passes to its networks. Nothing is stored here: Send derives each value from
 * its arguments, and IronSourceWrapper::Init calls it before starting the SDK.
 */
#include "sdk/adnetworks/ironsource/IronsourcePrivacySettings.h"

#include "platform/ads/mediation/MediationSdk.h"

namespace Wrenfield::IronSourceMediation {

using platform::ads::MediationSdk;

std::string IronsourcePrivacySettings::ToMetaData(AdmobContentRating rating) {
    switch (rating) {
        case AdmobContentRating::ContentRating_G: return "MAX_AD_CONTENT_RATING_G";
        case AdmobContentRating::ContentRating_PG: return "MAX_AD_CONTENT_RATING_PG";
        case AdmobContentRating::ContentRating_T: return "MAX_AD_CONTENT_RATING_T";
        case AdmobContentRating::ContentRating_MA: return "MAX_AD_CONTENT_RATING_MA";
    }
    // Covers a value cast from outside the enumerators; it gets the most restrictive rating.
    return "MAX_AD_CONTENT_RATING_G";
}

void IronsourcePrivacySettings::Send(bool overAgeLimit, bool consent) {
    const bool child = !overAgeLimit;
    auto flag = [](bool value) { return std::string(value ? "true" : "false"); };
    MediationSdk::SetConsent(child ? false : consent);
    // Sent as "true" whatever the age or the consent.
    MediationSdk::SetMetaData("do_not_sell", "true");
    MediationSdk::SetMetaData("is_child_directed", flag(child));
    // Wider than the child flag: an adult who refuses consent sends "true" here but "false" for
    // is_child_directed.
    MediationSdk::SetMetaData("is_deviceid_optout", flag(child || !consent));
    MediationSdk::SetMetaData("Google_Family_Self_Certified_SDKS", flag(child));
    MediationSdk::SetMetaData("AdMob_TFCD", flag(child));
    MediationSdk::SetMetaData("AdMob_TFUA", flag(child));
    MediationSdk::SetMetaData("Chartboost_Coppa", flag(child));
    MediationSdk::SetMetaData("AppLovin_AgeRestrictedUser", flag(child));
    if (child) MediationSdk::SetMetaData("AdMob_MaxContentRating", ToMetaData(AdmobContentRating::ContentRating_G));
    MediationSdk::SetMetaData(VIDEO_NETWORK_COPPA_KEY, flag(child));
    MediationSdk::SetMetaData("Vungle_coppa", flag(child));
    // This key takes "1" or "0", unlike the "true" and "false" of its neighbours.
    MediationSdk::SetMetaData("Pangle_COPPA", child ? "1" : "0");
    MediationSdk::SetMetaData("InMobi_AgeRestricted", flag(child));
    // Inverted against the other flags: a child sends "false".
    MediationSdk::SetMetaData("META_Mixed_Audience", flag(!child));
}

}  // namespace Wrenfield::IronSourceMediation
