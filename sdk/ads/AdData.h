// AdData: one loadable ad of one network (type and key), with its load state and the
// back-off between failed loads. The configuration read creates one per distinct
// (network id, key, type); the layer's list, the locations offering it and its
// plug-in's list all share it.
//
//   ad->SetStartedLoading();           // the plug-in, before it asks its network
//   ...
//   ad->SetLoaded();                   // or SetEmpty() / SetFailedToLoad(): back-off
//   if (ad->state == AdData::STATE_LOADED || ad->is_ad_cached) offer(ad);
//
// Back-off: a failure waits 3, 6, 12, 24 ... seconds (GetTimeoutLenght of the number
// of failures since the last success); the first empty after a success waits 0.
#pragma once

#include <memory>
#include <string>

namespace Wrenfield {

class AdService;
struct AdLocation;

class AdData {
public:
    static constexpr const char* TYPE_INTERSTITIAL = "interstitial";
    static constexpr const char* TYPE_INTERSTITIAL_VIDEO = "interstitial_video";
    static constexpr const char* TYPE_STATIC = "static";
    static constexpr const char* TYPE_VIDEO = "video";  // the rewarded video
    static constexpr const char* TYPE_BANNER = "banner";
    static constexpr const char* TYPE_MORE_APPS = "more_apps";
    static constexpr const char* TYPE_PANEL = "panel";
    static constexpr const char* TYPE_PLAYABLE = "playable";
    static constexpr const char* TYPE_IN_GAME = "in_game";

    static constexpr int STATE_EMPTY = 0;
    static constexpr int STATE_LOADING = 1;
    static constexpr int STATE_LOADED = 2;

    static constexpr int DEFAULT_TIMEOUT_LENGHT = 3;  // seconds, the first back-off step
    static constexpr double LOAD_TIMEOUT = 10.0;      // seconds a load may take before it fails

    AdData(int adNetworkId, std::string key, std::string keyNoComp, std::string type,
           std::shared_ptr<AdLocation> location);

    // The location it was last offered for (the layer sets it again before each show).
    std::shared_ptr<AdLocation> ad_location() const { return location_.lock(); }
    void UpdateAdLocation(const std::shared_ptr<AdLocation>& location) { location_ = location; }

    // Its plug-in; empty until the configuration read binds one.
    std::shared_ptr<AdService> ad_service() const { return service_.lock(); }
    void SetAdService(const std::shared_ptr<AdService>& service);
    // max_attempts = the plug-in's limit for this type; other types keep theirs.
    void SetMaxAttempts();

    void SetStartedLoading();
    void SetLoaded();
    void SetCached() { is_ad_cached = true; }
    void SetEmpty();
    void SetFailedToLoad() { SetEmpty(); }
    bool CanLoadAd() const { return max_attempts < 0 || attempt < max_attempts; }

    // 0 below 1, else 3 * 2^(iteration - 1).
    static int GetTimeoutLenght(int iteration);

    int LoadTimeInMS() const { return load_time; }

    int ad_network_id = 0;
    int state = STATE_EMPTY;
    bool is_ad_cached = false;
    double preload_timeout = 0.0;  // seconds before the next load (EMPTY) or before the time-out (LOADING)
    int load_time = 0;             // milliseconds of the last load
    std::string key;
    std::string key_no_comp;
    std::string type;
    int max_attempts = -1;  // -1: unlimited
    int attempt = 0;        // failures since the last success; -1 right after one
    double load_start = 0.0;  // real time since start when the current load started

private:
    int MillisecondsSinceLoadStart() const;

    // Weak: locations own their ad, and plug-ins own their list of ads.
    std::weak_ptr<AdLocation> location_;
    std::weak_ptr<AdService> service_;
};

}  // namespace Wrenfield
