// AdOffset: where a panel ad is moved from its default place, in pixels.
//
//   AdServices::SetPanelAdOffset({0, 120});
#pragma once

namespace Wrenfield {

struct AdOffset {
    int x = 0;
    int y = 0;

    static AdOffset GetDefault() { return {}; }
    bool operator==(const AdOffset&) const = default;
};

}  // namespace Wrenfield
