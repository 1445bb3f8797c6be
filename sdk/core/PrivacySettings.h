// PrivacySettings: whether the user is over the kids' protection age limit, consented
// to data collection, their age value and whether these were collected. The values
// come from the saved keys and the configuration's overrides; an optional consent
// package may take control of them (WaitForPrivacySettings, then the setters).
//
//   if (PrivacySettings::age_over_kids_protection_limit()) useRegularAdKeys();
//
// Init runs after every applied configuration document (AppConfig). OnPrivacySettingsChanged
// follows every Init and every setter that acted, so a view of the flags can stay current:
//
//   auto id = PrivacySettings::OnPrivacySettingsChanged += [this] { UpdateInfo(); };
#pragma once

#include "engine/core/Event.h"

namespace Wrenfield {

class PrivacySettings {
public:
    static constexpr const char* AGE_OVER_KIDS_PROTECTION_LIMIT_KEY = "age_over_kids_protection_limit";
    static constexpr const char* GAVE_CONSENT_TO_COLLECT_DATA_KEY = "gave_consent_to_collect_data";
    static constexpr const char* AGE_PRIVACY_KEY = "age_privacy";
    static constexpr const char* PRIVACY_SETTINGS_COLLECTED_KEY = "privacy_settings_collected";

    static bool age_over_kids_protection_limit() { return ageOverKidsProtectionLimit; }
    static bool consent_to_collect_data() { return consentToCollectData; }
    static int user_age() { return userAge; }
    static bool is_privacy_settings_collected() { return isPrivacySettingsCollected; }
    static bool is_privacy_init_locked() { return isPrivacyInitLocked; }
    static bool ShowNativePrivacyPopup() { return nativePrivacyPopupRequested; }
    static bool allowToChangePrivacySettings() { return changesAllowed; }
    static bool privacySettingsInitialized() { return initializedOnce; }

    // Applies the configuration's overrides, then the saved values (which win).
    static void Init();
    // A consent package takes control; refused (logged) once Init has run.
    static void WaitForPrivacySettings(bool lockPrivacyInit, bool autoShowConsentPopup);
    static void UnlockPrivacyInit();

    // These act only after WaitForPrivacySettings; they always save the argument.
    static void SetAgeOverKidsProtectionLimit(bool value);
    static void SetDataCollectionConsent(bool value);
    static void SetUserAge(int value);
    static void PrivacySettingsCollected();

    static inline engine::Event<> OnPrivacySettingsChanged;

    // Back to the start of a run (tests).
    static void ResetForTests();

private:
    static inline bool ageOverKidsProtectionLimit = false;
    static inline bool consentToCollectData = false;
    static inline int userAge = 1;
    static inline bool isPrivacySettingsCollected = false;
    static inline bool isPrivacyInitLocked = false;
    static inline bool nativePrivacyPopupRequested = false;
    static inline bool changesAllowed = false;
    static inline bool initializedOnce = false;
};

}  // namespace Wrenfield
