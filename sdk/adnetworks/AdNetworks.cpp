#include "sdk/adnetworks/AdNetworks.h"

#include <memory>

#include "engine/core/Initializers.h"
#include "sdk/adnetworks/brisko/BriskoPackageVersions.h"
#include "sdk/adnetworks/brisko/BriskoTest.h"
#include "sdk/adnetworks/brisko/BriskoWrapper.h"
#include "sdk/adnetworks/brisko/ContentBrisko.h"
#include "sdk/console/integration/IntegrationTestRegistry.h"
#include "sdk/console/versions/PackageVersions.h"

namespace Wrenfield {

namespace {

template <typename List>
void RegisterVersions(const char* name) {
    Utils::Debug::Console::PackageVersions::Register(name, [] { return std::make_unique<List>(); });
}

}  // namespace

void RegisterAdNetworkClasses() {
    IntegrationTestRegistry::RegisterClass(Ads::BriskoTest::WRAPPER_CLASS);
    IntegrationTestRegistry::RegisterClass(Ads::BriskoTest::CLIENT_CLASS);
    IntegrationTestRegistry::RegisterTest<Ads::BriskoTest>(Ads::BriskoTest::FULL_NAME);
    RegisterVersions<Ads::BriskoPackageVersions>("BriskoPackageVersions");
    Utils::Debug::ContentBrisko::RegisterPrefab();
}

void RegisterAdNetworkInitializers() {
    engine::Initializers::Add(engine::InitPhase::BeforeSceneLoad, "ads.networks", [] {
        Ads::BriskoWrapper::RegisterAdService();
        RegisterAdNetworkClasses();
    });
}

}  // namespace Wrenfield
