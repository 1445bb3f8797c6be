// The portal's template "Toys/SpecialPortalToy" (the PortalToy record's load path), shaped
// by assets/data/rooms/Portal.json.
#pragma once

namespace PortalPrefab {

constexpr const char* NAME = "Toys/SpecialPortalToy";
constexpr const char* LAYOUT = "data/rooms/Portal";

void Register();

}  // namespace PortalPrefab
