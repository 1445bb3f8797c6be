#include "platform/ads/AdStandIns.h"

#include "platform/ads/tessan/TessanStandIn.h"

namespace platform::ads {

void InstallAdStandIns() { TessanStandIn::Install(); }

}  // namespace platform::ads
