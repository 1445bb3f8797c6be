/*
 * Checks which source decides the privacy answers: the configuration document, the saved values or
 * a consent package. The answers live in static members of PrivacySettings, and each
 * AppConfig::InitData works them out again from the document and the store. The setters act only
 * after WaitForPrivacySettings has taken control, and that call has to come before the first
 * document. The last test covers ConsentPackage, which passes calls on to a registered
 * implementation.
 */
#include <gtest/gtest.h>

#include "sdk/core/ConsentPackage.h"
#include "tests/sdk/core_config/SdkCoreFixture.h"

using Wrenfield::AppConfig;
using Wrenfield::PrivacySettings;
using Wrenfield::SavedData;

namespace {

class PrivacySettingsTest : public testing_support::SdkCoreTest {
protected:
    void SetUp() override {
        SdkCoreTest::SetUp();
        StartStore();
    }

    // Turns on all three overrides at once, for privacy, age and data.
    static std::string OverridingDocument() {
        return Document("GB", {{"override_privacy_comp", true},
                               {"override_age_settings", true},
                               {"override_data_settings", true}});
    }
};

TEST_F(PrivacySettingsTest, OverridesDecideOnlyWhileNothingIsSaved) {
    ASSERT_TRUE(AppConfig::InitData(OverridingDocument()));
    // With nothing saved, the overrides alone count as an initialized state, with the age at 1 and
    // the limit not passed.
    EXPECT_TRUE(PrivacySettings::privacySettingsInitialized());
    EXPECT_FALSE(PrivacySettings::age_over_kids_protection_limit());
    EXPECT_EQ(PrivacySettings::user_age(), 1);

    // The values go straight into the store, so the next InitData has to read them. They win
    // although the overrides are still on: the age is now 9, not 1.
    SavedData::SetInt(PrivacySettings::AGE_OVER_KIDS_PROTECTION_LIMIT_KEY, 1);
    SavedData::SetInt(PrivacySettings::AGE_PRIVACY_KEY, 9);
    ASSERT_TRUE(AppConfig::InitData(OverridingDocument()));
    EXPECT_TRUE(PrivacySettings::age_over_kids_protection_limit());
    EXPECT_EQ(PrivacySettings::user_age(), 9);
}

TEST_F(PrivacySettingsTest, SavedConsentComesBackAfterTheUnderAgeClear) {
    SavedData::SetInt(PrivacySettings::GAVE_CONSENT_TO_COLLECT_DATA_KEY, 1);
    SavedData::SetInt(PrivacySettings::AGE_OVER_KIDS_PROTECTION_LIMIT_KEY, 0);
    SavedData::SetInt(PrivacySettings::PRIVACY_SETTINGS_COLLECTED_KEY, 1);
    ASSERT_TRUE(AppConfig::InitData(Document("GB")));
    // An ASSERT, because the second document proves something only if consent was already given in
    // memory and there is something to clear.
    ASSERT_TRUE(PrivacySettings::consent_to_collect_data());
    // The next document clears the under-age consent first, then reads the saved one.
    ASSERT_TRUE(AppConfig::InitData(Document("GB")));
    EXPECT_TRUE(PrivacySettings::consent_to_collect_data());
    EXPECT_FALSE(PrivacySettings::age_over_kids_protection_limit());
    EXPECT_TRUE(PrivacySettings::is_privacy_settings_collected());
}

TEST_F(PrivacySettingsTest, SettersDoNothingWithoutAConsentPackage) {
    // No WaitForPrivacySettings call came before, so these setters must change neither the members
    // nor the store. Both are checked, because under the overrides a setter does save without
    // changing its member.
    PrivacySettings::SetDataCollectionConsent(true);
    PrivacySettings::SetAgeOverKidsProtectionLimit(true);
    PrivacySettings::SetUserAge(12);
    PrivacySettings::PrivacySettingsCollected();
    EXPECT_FALSE(PrivacySettings::consent_to_collect_data());
    EXPECT_FALSE(PrivacySettings::age_over_kids_protection_limit());
    EXPECT_EQ(PrivacySettings::user_age(), 1);
    EXPECT_FALSE(SavedData::HasKey(PrivacySettings::GAVE_CONSENT_TO_COLLECT_DATA_KEY));
    EXPECT_FALSE(SavedData::HasKey(PrivacySettings::AGE_PRIVACY_KEY));
    EXPECT_FALSE(SavedData::HasKey(PrivacySettings::PRIVACY_SETTINGS_COLLECTED_KEY));
}

TEST_F(PrivacySettingsTest, ConsentPackageMustTakeControlBeforeTheFirstDocument) {
    ASSERT_TRUE(AppConfig::InitData(Document("GB")));
    // A document has already been taken in, so the call is refused. Despite the two true
    // arguments, no lock is set and changes stay disallowed.
    PrivacySettings::WaitForPrivacySettings(true, true);
    EXPECT_TRUE(log.Contains("PrivacySettings.WaitForPrivacySettings: Failed to initialize."));
    EXPECT_FALSE(PrivacySettings::allowToChangePrivacySettings());
    EXPECT_FALSE(PrivacySettings::is_privacy_init_locked());
}

TEST_F(PrivacySettingsTest, ConsentPackageAnswersBeforeAndAfterTheConfiguration) {
    PrivacySettings::WaitForPrivacySettings(true, true);
    EXPECT_TRUE(log.Contains("PrivacySettings.WaitForPrivacySettings: Initialized successfully!"));
    // Taking control leaves the privacy start locked until UnlockPrivacyInit is called.
    EXPECT_TRUE(PrivacySettings::is_privacy_init_locked());
    EXPECT_TRUE(PrivacySettings::ShowNativePrivacyPopup());
    PrivacySettings::UnlockPrivacyInit();
    EXPECT_FALSE(PrivacySettings::is_privacy_init_locked());

    // No configuration yet: an under-age answer also counts as collected.
    PrivacySettings::SetAgeOverKidsProtectionLimit(false);
    // Any answer to the age question would not prove much, but this one was "under age": it both
    // ends the wish for the native popup, true a moment ago, and marks the settings as collected.
    EXPECT_FALSE(PrivacySettings::ShowNativePrivacyPopup());
    EXPECT_TRUE(PrivacySettings::is_privacy_settings_collected());
    // The fallback of -1 tells a saved 0 from a key that was never written.
    EXPECT_EQ(SavedData::GetInt(PrivacySettings::AGE_OVER_KIDS_PROTECTION_LIMIT_KEY, -1), 0);

    // With the overrides on, the members stay but the answers are still saved.
    ASSERT_TRUE(AppConfig::InitData(OverridingDocument()));
    PrivacySettings::SetUserAge(12);
    PrivacySettings::SetDataCollectionConsent(true);
    PrivacySettings::SetAgeOverKidsProtectionLimit(true);
    // Member and store now differ on purpose: the age in memory stays 1 while 12 is in the store.
    EXPECT_EQ(PrivacySettings::user_age(), 1);
    EXPECT_FALSE(PrivacySettings::consent_to_collect_data());
    EXPECT_FALSE(PrivacySettings::age_over_kids_protection_limit());
    EXPECT_EQ(SavedData::GetInt(PrivacySettings::AGE_PRIVACY_KEY), 12);
    EXPECT_EQ(SavedData::GetInt(PrivacySettings::GAVE_CONSENT_TO_COLLECT_DATA_KEY), 1);
    EXPECT_EQ(SavedData::GetInt(PrivacySettings::AGE_OVER_KIDS_PROTECTION_LIMIT_KEY), 1);

    // Without them, the answers take effect.
    ASSERT_TRUE(AppConfig::InitData(Document("GB")));
    // Uses 13 and not 12, so that the result can only come from this setter and not from the 12
    // saved earlier.
    PrivacySettings::SetUserAge(13);
    EXPECT_EQ(PrivacySettings::user_age(), 13);
}

// Counts the popup calls and exposes its event, so the test can raise the event itself and look at
// its subscribers.
class FakeConsent : public Wrenfield::IConsentPackageImplementation {
public:
    bool CanShowSettingsPopup() const override { return true; }
    // Returns the event by reference, so a handler added through ConsentPackage lands on the very
    // event the test raises.
    engine::Event<bool>& OnCanShowSettingsValueChanged() override { return changed; }
    void ShowConsentPopup() override { ++consentShown; }
    void ShowSettingsPopup() override { ++settingsShown; }

    engine::Event<bool> changed;
    int consentShown = 0;
    int settingsShown = 0;
};

TEST(ConsentPackageTest, ForwardsToTheRegisteredImplementationOnly) {
    using Wrenfield::ConsentPackage;
    // The implementation is shared by the whole process, so the test starts by clearing it.
    ConsentPackage::SetConsentPackageImplementation(nullptr);
    EXPECT_FALSE(ConsentPackage::CanShowSettingsPopup());
    // With no implementation there is no event to subscribe to, and the id returned is 0.
    EXPECT_EQ(ConsentPackage::AddCanShowSettingsValueChanged([](bool) {}), 0u);
    ConsentPackage::ShowConsentPopup();

    auto consent = std::make_shared<FakeConsent>();
    ConsentPackage::SetConsentPackageImplementation(consent);
    EXPECT_TRUE(ConsentPackage::CanShowSettingsPopup());
    bool seen = false;
    auto id = ConsentPackage::AddCanShowSettingsValueChanged([&seen](bool value) { seen = value; });
    consent->changed(true);
    EXPECT_TRUE(seen);
    ConsentPackage::RemoveCanShowSettingsValueChanged(id);
    // The handler refers to the local variable "seen", so it has to be gone before the test
    // returns.
    EXPECT_TRUE(consent->changed.Empty());
    ConsentPackage::ShowConsentPopup();
    ConsentPackage::ShowSettingsPopup();
    // The count is 1, not 2: the popup asked for before the registration was dropped, not kept for
    // later.
    EXPECT_EQ(consent->consentShown, 1);
    EXPECT_EQ(consent->settingsShown, 1);
    // Lets go of the fake, which would otherwise stay registered after this test.
    ConsentPackage::SetConsentPackageImplementation(nullptr);
}

}  // namespace
