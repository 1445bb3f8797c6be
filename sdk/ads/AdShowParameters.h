// AdShowParameters: optional parameters of one ad show. Naming an in-game ad unit
// makes the ad-service layer draw the ad on that unit instead of showing it full
// screen (InGameAdUnit::Show does this).
//
//   AdServices::ShowAd(AdLocation::KEYWORD_IN_GAME, {}, AdShowParameters{unit});
#pragma once

#include "engine/core/Object.h"

namespace Wrenfield {

class InGameAdUnit;

struct AdShowParameters {
    // Empty once the unit has been destroyed.
    engine::Ref<InGameAdUnit> in_game_ad_unit;
};

}  // namespace Wrenfield
