// SkadNetworkData: the ad networks of each mediation with their attribution ids, as
// the network-id list file holds them (field names are the file's keys). Tools read
// the file; the application never does.
#pragma once

#include <string>
#include <vector>

namespace Wrenfield {

struct AdNetwork {
    std::string name;
    std::vector<std::string> skadnetworks_ids;
};

struct Mediation {
    std::vector<AdNetwork> ad_networks;
};

struct Skadnetworks {
    Mediation ironsource_mediation;
    Mediation admob_mediation;
    Mediation corvex_mediation;
    Mediation gravite_mediation;
    Mediation meta_mediation;
};

struct SkadNetworkData {
    Skadnetworks skadnetworks;
};

}  // namespace Wrenfield
