/*
 * Sets up the ad networks in one start-up step, added to the engine's initialisers for the phase
 * before scene load. When that step runs, the four adapters register as ad services first, then
 * the classes and checks for the integration console, then the two version lists and last the
 * console prefab. The console's part is a function of its own that uses none of the others.
 */
#include "sdk/adnetworks/AdNetworks.h"

#include <memory>

#include "engine/core/Initializers.h"
#include "sdk/adnetworks/brisko/BriskoPackageVersions.h"
#include "sdk/adnetworks/brisko/BriskoTest.h"
#include "sdk/adnetworks/brisko/BriskoWrapper.h"
#include "sdk/adnetworks/brisko/ContentBrisko.h"
#include "platform/ads/kidoz/KidozSdk.h"
#include "platform/ads/superawesome/SuperAwesomeSdk.h"
#include "sdk/adnetworks/ironsource/IronSourceWrapper.h"
#include "sdk/adnetworks/kidoz/KidozWrapper.h"
#include "sdk/adnetworks/superawesome/SuperAwesomePackageVersions.h"
#include "sdk/adnetworks/superawesome/SuperAwesomeTest.h"
#include "sdk/adnetworks/superawesome/SuperAwesomeWrapper.h"
#include "sdk/console/integration/IntegrationTestRegistry.h"
#include "sdk/console/versions/PackageVersions.h"

namespace Wrenfield {

namespace {

// The registry gets a factory, not a finished list: a List is built anew each time the factory is
// called, so the type needs a default constructor.
template <typename List>
void RegisterVersions(const char* name) {
    Utils::Debug::Console::PackageVersions::Register(name, [] { return std::make_unique<List>(); });
}

}  // namespace

// Touches the integration registry alone. RegisterClass takes just a name, while RegisterTest also
// binds that name to the type that performs the check.
void RegisterAdNetworkClasses() {
    IntegrationTestRegistry::RegisterClass(Ads::BriskoTest::WRAPPER_CLASS);
    IntegrationTestRegistry::RegisterClass(Ads::BriskoTest::CLIENT_CLASS);
    IntegrationTestRegistry::RegisterTest<Ads::BriskoTest>(Ads::BriskoTest::FULL_NAME);

    IntegrationTestRegistry::RegisterClass(IronSourceWrapper::FULL_NAME);
    IntegrationTestRegistry::RegisterClass(KidozWrapper::FULL_NAME);
    IntegrationTestRegistry::RegisterClass(platform::ads::KidozSdk::FULL_NAME);
    IntegrationTestRegistry::RegisterClass(SuperAwesomeWrapper::FULL_NAME);
    IntegrationTestRegistry::RegisterClass(platform::ads::SuperAwesomeSdk::FULL_NAME);
    IntegrationTestRegistry::RegisterTest<SuperAwesomeTest>(SuperAwesomeTest::FULL_NAME);
}

void RegisterAdNetworkInitializers() {
    // The lambda captures nothing, so it can run long after this function has returned; until the
    // phase comes, no adapter is registered.
    engine::Initializers::Add(engine::InitPhase::BeforeSceneLoad, "ads.networks", [] {
        Ads::BriskoWrapper::RegisterAdService();
        IronSourceWrapper::RegisterAdService();
        KidozWrapper::RegisterAdService();
        SuperAwesomeWrapper::RegisterAdService();
        RegisterAdNetworkClasses();
        RegisterVersions<Ads::BriskoPackageVersions>("BriskoPackageVersions");
        RegisterVersions<SuperAwesomePackageVersions>("SuperAwesomePackageVersions");
        Utils::Debug::ContentBrisko::RegisterPrefab();
    });
}

}  // namespace Wrenfield
