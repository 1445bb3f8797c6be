// InstallAdStandIns: makes the desktop stand-ins of the ad SDKs reachable, as the phone's
// libraries would be: the maker's native ad library behind the Java bridge, and the
// mediation and kids' ad SDKs. Their delays then follow the game's unscaled time
// (the engine must be initialised).
#pragma once

namespace platform::ads {

void InstallAdStandIns();

}  // namespace platform::ads
