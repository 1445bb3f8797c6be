// The advertising records of the app configuration: ad locations with their ads,
// ad priorities, impression rates and the ad networks with their settings.
//
//   for (const AppConfigAdNetwork& network : AppConfig::ad_networks)
//       if (network.settings.enabled) ...
//
// Field names are the document's keys; Visit lists them for the JSON reader and writer.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Wrenfield {

struct AppConfigAd {
    int campaign_id = 0;
    int ad_id = 0;
    int ad_network_id = 0;
    int fill_rate = 0;
    int priority = 0;
    bool enabled = false;
    std::string key;
    std::string key_no_comp;
    std::string type;

    template <typename V>
    void Visit(V& v) {
        v("campaign_id", campaign_id);
        v("ad_id", ad_id);
        v("ad_network_id", ad_network_id);
        v("fill_rate", fill_rate);
        v("priority", priority);
        v("enabled", enabled);
        v("key", key);
        v("key_no_comp", key_no_comp);
        v("type", type);
    }
};

struct AppConfigLocation {
    std::string keyword;
    int location_id = 0;
    std::vector<std::optional<AppConfigAd>> ad;  // a null entry of the document stays empty

    template <typename V>
    void Visit(V& v) {
        v("keyword", keyword);
        v("location_id", location_id);
        v("ad", ad);
    }
};

struct AppConfigAdPriorities {
    std::string type;
    int campaign_id = 0;
    std::string campaign_title;
    int campaign_priority = 0;
    std::vector<int> ad_networks;  // ad network ids in priority order

    template <typename V>
    void Visit(V& v) {
        v("type", type);
        v("campaign_id", campaign_id);
        v("campaign_title", campaign_title);
        v("campaign_priority", campaign_priority);
        v("ad_networks", ad_networks);
    }
};

// Revenue value of one impression of each ad type in one country.
struct AppConfigAdImpressionRate {
    std::string country;
    double interstitial = 0.0;
    double interstitial_video = 0.0;
    double static_ = 0.0;  // key "static"
    double video = 0.0;
    double banner = 0.0;
    double more_apps = 0.0;
    double panel = 0.0;
    double playable = 0.0;

    template <typename V>
    void Visit(V& v) {
        v("country", country);
        v("interstitial", interstitial);
        v("interstitial_video", interstitial_video);
        v("static", static_);
        v("video", video);
        v("banner", banner);
        v("more_apps", more_apps);
        v("panel", panel);
        v("playable", playable);
    }
};

struct AppConfigSettingsAdImpressionRateByNetwork {
    int ad_service_id = -1;
    std::vector<AppConfigAdImpressionRate> rates_by_country;

    template <typename V>
    void Visit(V& v) {
        v("ad_service_id", ad_service_id);
        v("rates_by_country", rates_by_country);
    }
};

struct AppConfigAdNetworkSettings {
    bool enabled = false;
    std::string key1;
    std::string key2;
    std::string key3;
    std::string key1_no_comp;
    std::string key2_no_comp;
    std::string key3_no_comp;
    int test_mode = 0;
    bool allow_no_comp = false;
    int max_interstitial_attempts = -1;
    int max_interstitial_video_attempts = -1;
    int max_rewarded_video_attempts = -1;
    int max_panel_attempts = -1;
    int max_banner_attempts = -1;
    int max_in_game_attempts = -1;

    template <typename V>
    void Visit(V& v) {
        v("enabled", enabled);
        v("key1", key1);
        v("key2", key2);
        v("key3", key3);
        v("key1_no_comp", key1_no_comp);
        v("key2_no_comp", key2_no_comp);
        v("key3_no_comp", key3_no_comp);
        v("test_mode", test_mode);
        v("allow_no_comp", allow_no_comp);
        v("max_interstitial_attempts", max_interstitial_attempts);
        v("max_interstitial_video_attempts", max_interstitial_video_attempts);
        v("max_rewarded_video_attempts", max_rewarded_video_attempts);
        v("max_panel_attempts", max_panel_attempts);
        v("max_banner_attempts", max_banner_attempts);
        v("max_in_game_attempts", max_in_game_attempts);
    }
};

struct AppConfigAdNetwork {
    int ad_network_id = 0;
    std::string keyword;
    std::string title;
    // Empty when the document's entry has no settings record.
    std::optional<AppConfigAdNetworkSettings> settings;

    template <typename V>
    void Visit(V& v) {
        v("ad_network_id", ad_network_id);
        v("keyword", keyword);
        v("title", title);
        v("settings", settings);
    }
};

}  // namespace Wrenfield
