/*
 * Keeps the privacy flags in static members and mirrors them to saved keys. Init layers the
 * sources, overrides first and saved values last, then raises the change event.
 * WaitForPrivacySettings must come before the first Init; it opens the setters, which otherwise
 * return without effect. While an override is on, a setter leaves the flag in memory alone but
 * still saves its argument.
 */
#include "sdk/core/PrivacySettings.h"

#include "sdk/core/AppConfig.h"
#include "sdk/core/SavedData.h"
#include "sdk/core/WrenLogger.h"

namespace Wrenfield {

using Logging::WrenLogger;

namespace {

// Whether an applied configuration holds the member back from the consent package.
bool OverrideOn(bool AppConfigSettings::*setting) {
    // The general switch must be on as well as the member asked about; either alone holds nothing
    // back.
    return AppConfig::HasSettings() && AppConfig::settings.override_privacy_comp && AppConfig::settings.*setting;
}

}  // namespace

void PrivacySettings::Init() {
    const AppConfigSettings& settings = AppConfig::settings;
    if (settings.override_privacy_comp) {
        if (settings.override_age_settings) {
            ageOverKidsProtectionLimit = false;
            userAge = 1;
        }
        if (settings.override_data_settings) consentToCollectData = false;
    }
    if (!ageOverKidsProtectionLimit && consentToCollectData) {
        // Cleared directly because the setter below leaves the flag alone when changes are not
        // allowed or the data override is on. When changes are allowed, the setter also saves 0,
        // so the read further down finds no consent.
        consentToCollectData = false;
        SetDataCollectionConsent(false);
    }
    // A missing key leaves the value reached so far. With the age override on and 12 saved,
    // userAge goes to 1 above and ends at 12.
    if (SavedData::HasKey(AGE_OVER_KIDS_PROTECTION_LIMIT_KEY)) {
        ageOverKidsProtectionLimit = SavedData::GetInt(AGE_OVER_KIDS_PROTECTION_LIMIT_KEY, 0) > 0;
    }
    if (SavedData::HasKey(GAVE_CONSENT_TO_COLLECT_DATA_KEY)) {
        consentToCollectData = SavedData::GetInt(GAVE_CONSENT_TO_COLLECT_DATA_KEY, 0) > 0;
    }
    if (SavedData::HasKey(AGE_PRIVACY_KEY)) userAge = SavedData::GetInt(AGE_PRIVACY_KEY, 1);
    if (SavedData::HasKey(PRIVACY_SETTINGS_COLLECTED_KEY)) {
        isPrivacySettingsCollected = SavedData::GetInt(PRIVACY_SETTINGS_COLLECTED_KEY, 0) > 0;
    }
    // Set before the event, so listeners already see the settings as initialised.
    initializedOnce = true;
    OnPrivacySettingsChanged();
}

void PrivacySettings::WaitForPrivacySettings(bool lockPrivacyInit, bool autoShowConsentPopup) {
    if (initializedOnce) {
        WrenLogger::Log("PrivacySettings.WaitForPrivacySettings: Failed to initialize.");
        return;
    }
    isPrivacyInitLocked = lockPrivacyInit;
    // Stays on for the rest of the run; UnlockPrivacyInit drops only the lock flag.
    changesAllowed = true;
    nativePrivacyPopupRequested = autoShowConsentPopup;
    WrenLogger::Log("PrivacySettings.WaitForPrivacySettings: Initialized successfully!");
}

void PrivacySettings::UnlockPrivacyInit() { isPrivacyInitLocked = false; }

void PrivacySettings::SetAgeOverKidsProtectionLimit(bool value) {
    if (!changesAllowed) return;
    if (!AppConfig::HasSettings()) {
        ageOverKidsProtectionLimit = value;
        // Without a configuration, a user under the limit needs no popup, and the settings count
        // as collected, in memory only.
        if (!value) {
            nativePrivacyPopupRequested = false;
            isPrivacySettingsCollected = true;
        }
    } else if (!OverrideOn(&AppConfigSettings::override_age_settings)) {
        ageOverKidsProtectionLimit = value;
    }
    SavedData::SetInt(AGE_OVER_KIDS_PROTECTION_LIMIT_KEY, value ? 1 : 0);
    OnPrivacySettingsChanged();
}

void PrivacySettings::SetDataCollectionConsent(bool value) {
    if (!changesAllowed) return;
    if (!OverrideOn(&AppConfigSettings::override_data_settings)) consentToCollectData = value;
    SavedData::SetInt(GAVE_CONSENT_TO_COLLECT_DATA_KEY, value ? 1 : 0);
    OnPrivacySettingsChanged();
}

void PrivacySettings::SetUserAge(int value) {
    if (!changesAllowed) return;
    if (!OverrideOn(&AppConfigSettings::override_age_settings)) userAge = value;
    // Saved even when the override held userAge back, so the next Init picks this value up.
    SavedData::SetInt(AGE_PRIVACY_KEY, value);
    OnPrivacySettingsChanged();
}

void PrivacySettings::PrivacySettingsCollected() {
    if (!changesAllowed) return;
    isPrivacySettingsCollected = true;
    SavedData::SetInt(PRIVACY_SETTINGS_COLLECTED_KEY, 1);
}

// Resets memory only: saved keys and event subscribers remain.
void PrivacySettings::ResetForTests() {
    ageOverKidsProtectionLimit = false;
    consentToCollectData = false;
    userAge = 1;
    isPrivacySettingsCollected = false;
    isPrivacyInitLocked = false;
    nativePrivacyPopupRequested = false;
    changesAllowed = false;
    initializedOnce = false;
}

}  // namespace Wrenfield
