/*
 * Chooses what the privacy button opens, from the most specific source to the most general:
 * handler, configured link, then account page. Nothing is cached, so a configuration applied later
 * affects the next Show.
 */
#include "sdk/core/PrivacyPolicyController.h"

#include "engine/app/BuildSettings.h"
#include "sdk/core/AppConfig.h"
#include "sdk/core/UrlOpener.h"

namespace Wrenfield {

std::string PrivacyPolicyController::PRIVACY_POLICY_WRENFIELD() {
    return engine::BuildSettings::Get(PRIVACY_POLICY_WRENFIELD_SETTING, PRIVACY_POLICY_WRENFIELD_DEFAULT);
}

std::string PrivacyPolicyController::PRIVACY_POLICY_THIMBLE() {
    return engine::BuildSettings::Get(PRIVACY_POLICY_THIMBLE_SETTING, PRIVACY_POLICY_THIMBLE_DEFAULT);
}

std::string PrivacyPolicyController::PRIVACY_POLICY_LARKSPUR() {
    return engine::BuildSettings::Get(PRIVACY_POLICY_LARKSPUR_SETTING, PRIVACY_POLICY_LARKSPUR_DEFAULT);
}

std::string PrivacyPolicyController::PRIVACY_POLICY_COPPERLINE() {
    return engine::BuildSettings::Get(PRIVACY_POLICY_COPPERLINE_SETTING, PRIVACY_POLICY_COPPERLINE_DEFAULT);
}

std::string PrivacyPolicyController::GetPrivacyPolicyURL() {
    // An empty link counts as not configured and falls through to the account page.
    if (AppConfig::HasSettings() && !AppConfig::settings.privacy_policy_link.empty()) {
        return AppConfig::settings.privacy_policy_link;
    }
    switch (AppConfig::account()) {
        case AppConfig::ACCOUNT_THIMBLE: return PRIVACY_POLICY_THIMBLE();
        case AppConfig::ACCOUNT_COPPERLINE: return PRIVACY_POLICY_COPPERLINE();
        case AppConfig::ACCOUNT_LARKSPUR: return PRIVACY_POLICY_LARKSPUR();
        // An account that matches no case gets the Wrenfield page.
        default: return PRIVACY_POLICY_WRENFIELD();
    }
}

void PrivacyPolicyController::Show() {
    // The pointer is not owned, so whoever registered the handler must reset it to nullptr before
    // destroying it.
    if (CustomPrivacyPolicyHandler) {
        CustomPrivacyPolicyHandler->Show();
        return;
    }
    UrlOpener::Show(GetPrivacyPolicyURL());
}

}  // namespace Wrenfield
