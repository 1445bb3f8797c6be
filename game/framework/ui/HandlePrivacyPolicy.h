// HandlePrivacyPolicy: the handler behind the privacy-policy controls of the game's
// screens. ShowPrivacyPolicy opens the SDK's privacy policy; ShowCertificationPrivacyPolicy
// opens the child-privacy certification page in the in-app browser, or, offline, puts the
// offline privacy popup ("Prefabs/PrivacyPolicyPopup") beside the SDK root "Wrenfield".
//
// The two hooks stand in for the SDK's privacy controller and in-app browser when set.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

class HandlePrivacyPolicy : public engine::Behaviour {
public:
    static constexpr const char* OFFLINE_POPUP_PREFAB = "Prefabs/PrivacyPolicyPopup";
    static constexpr const char* SDK_ROOT_NAME = "Wrenfield";

    std::string certification_privacy_policy_link;
    std::string url_android = "https://play.google.invalid/store/apps/developer?id=Wrenfield";
    std::string url_amazon = "https://www.amazon.invalid/s?rh=p_4%3AWrenfield";
    std::string url_ios = "https://apps.apple.invalid/developer/wrenfield";

    // When set, used in place of PrivacyPolicyController::Show and the in-app browser.
    static inline std::function<void()> showSdkPrivacyPolicy;
    static inline std::function<void(const std::string& url)> openInAppBrowser;

    void ShowPrivacyPolicy();
    void ShowCertificationPrivacyPolicy();
};
