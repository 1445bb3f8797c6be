/*
 * Holds version records of built-in packages and the list that registers them.
 * SdkPackageVersionLists pairs each class name with a maker; when a made instance is invoked,
 * OnPackageVersionAdd passes its class's static records to the console. A new built-in package
 * needs both its records and a row in that list.
 */
#include "sdk/console/versions/SdkPackageVersions.h"

#include <memory>

#include "sdk/console/core/DebugConsole.h"
#include "sdk/eventservice/PellixPackageVersions.h"

namespace Wrenfield::Utils::Debug::Console {

namespace {

std::optional<engine::DateTime> Day(int year, int month, int day) { return engine::DateTime::Create(year, month, day); }

// The name is given apart from the type and is the key Register compares, so the two must be kept
// in step by hand. The maker captures nothing and makes a new instance at each call.
template <typename List>
std::pair<std::string, PackageVersions::Maker> Entry(std::string name) {
    return {std::move(name), [] { return std::make_unique<List>(); }};
}

}  // namespace

// List is the derived class itself, so its static packageVersions is chosen at compile time. With
// the body in this source file, it is instantiated for the classes Entry makes here; a class
// constructed only in another source file would lack it at link time.
template <typename List>
void PackageVersionList<List>::OnPackageVersionAdd() {
    DebugConsole::AddSDKVersion(List::packageVersions());
}

// Built at the first call and kept for the run, so the returned reference stays valid; the lists
// below work the same way.
const std::vector<PackageVersion>& assetvalidationPackageVersions::packageVersions() {
    static const std::vector<PackageVersion> list = {{"Wrenfield AssetValidation", "0.0.45", Day(2025, 4, 23)}};
    return list;
}

const std::vector<PackageVersion>& WrenfieldBasePackageVersions::packageVersions() {
    static const std::vector<PackageVersion> list = {{"Wrenfield Base", "2.1.92", Day(2025, 10, 15)}};
    return list;
}

const std::vector<PackageVersion>& FirebaseAnalyticsPackageVersions::packageVersions() {
    static const std::vector<PackageVersion> list = {
        {"Wrenfield FirebaseAnalytics", "2.2.0", Day(2025, 3, 5)},
        {"Firebase Analytics Corvex SDK", "12.5.0", std::nullopt},
    };
    return list;
}

// Artifact coordinates serve as names here, so a row can hold two colons:
// "com.google.firebase:firebase-common: 21.0.0 ". Splitting such a row at the first colon would
// cut the name.
const std::vector<PackageVersion>& FirebaseCorePackageVersions::packageVersions() {
    static const std::vector<PackageVersion> list = {
        {"Wrenfield Firebase", "2.2.0", Day(2025, 3, 5)},
        {"Google Firebase Corvex SDK", "12.5.0", std::nullopt},
        {"com.google.firebase:firebase-analytics", "22.1.2", std::nullopt},
        {"com.google.firebase:firebase-common", "21.0.0", std::nullopt},
        {"com.google.android.gms:play-services-base", "18.5.0", std::nullopt},
    };
    return list;
}

const std::vector<PackageVersion>& KidozPackageVersions::packageVersions() {
    static const std::vector<PackageVersion> list = {
        {"Wrenfield Kidoz", "2.1.0", Day(2025, 3, 5)},
        {"Kidoz SDK", "9.1.2", std::nullopt},
        {"Green Robot Event Bus", "3.3.1", std::nullopt},
    };
    return list;
}

// The version is free text, shown as it stands, so a suffix as in "5.4.1-KIDS" needs no special
// handling.
const std::vector<PackageVersion>& SingularPackageVersions::packageVersions() {
    static const std::vector<PackageVersion> list = {
        {"Wrenfield SingularKids", "2.2.1", Day(2025, 7, 29)},
        {"Corvex Singular Plugin", "5.4.1-KIDS", std::nullopt},
        {"Singular SDK", "12.9.1", std::nullopt},
    };
    return list;
}

std::vector<std::pair<std::string, PackageVersions::Maker>> SdkPackageVersionLists() {
    std::vector<std::pair<std::string, PackageVersions::Maker>> lists;
    lists.push_back(Entry<assetvalidationPackageVersions>("assetvalidationPackageVersions"));
    lists.push_back(Entry<WrenfieldBasePackageVersions>("WrenfieldBasePackageVersions"));
    lists.push_back(Entry<FirebaseAnalyticsPackageVersions>("FirebaseAnalyticsPackageVersions"));
    lists.push_back(Entry<FirebaseCorePackageVersions>("FirebaseCorePackageVersions"));
    lists.push_back(Entry<IronSourceMediation::IronSourceMediationPackageVersions>("IronSourceMediationPackageVersions"));
    lists.push_back(Entry<KidozPackageVersions>("KidozPackageVersions"));
    lists.push_back(Entry<SingularPackageVersions>("SingularPackageVersions"));
    lists.push_back(Entry<EventService::PellixPackageVersions>("PellixPackageVersions"));
    return lists;
}

}  // namespace Wrenfield::Utils::Debug::Console

namespace Wrenfield::IronSourceMediation {

// Day is local to the Console namespace above, so the date is made with DateTime::Create directly.
const std::vector<Utils::Debug::Console::PackageVersion>& IronSourceMediationPackageVersions::packageVersions() {
    static const std::vector<Utils::Debug::Console::PackageVersion> list = {
        {"Wrenfield IronSourceMediation", "2.2.15", engine::DateTime::Create(2025, 9, 23)},
        {"IronSource SDK", "8.10.0", std::nullopt},
        {"AdMob SDK", "24.5.0", std::nullopt},
        {"IS AdMob Adapter", "4.3.53", std::nullopt},
        {"CorvexAds SDK", "4.16.0", std::nullopt},
        {"IS CorvexAds Adapter", "4.3.58", std::nullopt},
        {"Vungle SDK", "7.5.0", std::nullopt},
        {"IS Vungle Adapter", "4.3.30", std::nullopt},
    };
    return list;
}

}  // namespace Wrenfield::IronSourceMediation
