#include "sdk/adnetworks/AdNetworks.h"

#include "engine/core/Initializers.h"
#include "sdk/adnetworks/brisko/BriskoWrapper.h"

namespace Wrenfield {

void RegisterAdNetworkInitializers() {
    engine::Initializers::Add(engine::InitPhase::BeforeSceneLoad, "ads.networks", [] {
        Ads::BriskoWrapper::RegisterAdService();
    });
}

}  // namespace Wrenfield
