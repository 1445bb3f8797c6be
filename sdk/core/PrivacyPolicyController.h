// PrivacyPolicyController: opens the privacy policy. A registered custom handler shows
// it; otherwise the page the app configuration names ("privacy_policy_link"), or else
// the privacy page of the app's account, opens through UrlOpener.
//
//   PrivacyPolicyController::Show();                          // the game's privacy button
//   PrivacyPolicyController::CustomPrivacyPolicyHandler = &handler;   // optional
//
// The four account pages are build settings: "privacy_policy_wrenfield",
// "privacy_policy_thimble", "privacy_policy_larkspur" and "privacy_policy_copperline";
// without them the defaults below apply.
#pragma once
#include <string>

namespace Wrenfield {

class ICustomPrivacyHandler {
public:
    virtual ~ICustomPrivacyHandler() = default;
    virtual void Show() = 0;
};

class PrivacyPolicyController {
public:
    static constexpr const char* PRIVACY_POLICY_WRENFIELD_SETTING = "privacy_policy_wrenfield";
    static constexpr const char* PRIVACY_POLICY_THIMBLE_SETTING = "privacy_policy_thimble";
    static constexpr const char* PRIVACY_POLICY_LARKSPUR_SETTING = "privacy_policy_larkspur";
    static constexpr const char* PRIVACY_POLICY_COPPERLINE_SETTING = "privacy_policy_copperline";

    static constexpr const char* PRIVACY_POLICY_WRENFIELD_DEFAULT = "https://www.wrenfield.invalid/privacy_policy/embedded";
    static constexpr const char* PRIVACY_POLICY_THIMBLE_DEFAULT = "https://www.thimble.invalid/privacy_policy/embedded";
    static constexpr const char* PRIVACY_POLICY_LARKSPUR_DEFAULT = "https://www.larkspur.invalid/privacy.html";
    static constexpr const char* PRIVACY_POLICY_COPPERLINE_DEFAULT = "https://www.copperline.invalid/privacy";

    // The account pages as the build sets them.
    static std::string PRIVACY_POLICY_WRENFIELD();
    static std::string PRIVACY_POLICY_THIMBLE();
    static std::string PRIVACY_POLICY_LARKSPUR();
    static std::string PRIVACY_POLICY_COPPERLINE();

    // Not owned; none by default.
    static inline ICustomPrivacyHandler* CustomPrivacyPolicyHandler = nullptr;

    static void Show();
    // The address Show opens when no custom handler is registered.
    static std::string GetPrivacyPolicyURL();
};

}  // namespace Wrenfield
