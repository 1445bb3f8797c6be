// AttributionSdk: a recording stand-in for the attribution SDK of the phone build. It
// offers the calls the SDK's wrapper makes and keeps what it was told: settings, global
// properties, events with their attributes and ad-revenue records.
//
//   if (auto* sdk = AttributionSdk::Instance()) { sdk->SetApiKey(key); sdk->Initialize(); }
//   sdk->Event("app_open");
//
// Main thread only. Tests may make Instance() answer nothing (SetAvailable(false)).
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::analytics {

struct AdRevenueRecord {
    std::string adPlatform;
    std::string currency;
    double revenue = 0.0;
    std::optional<std::string> adUnitId, adUnitName, impressionId, networkName, placementName, adType;
};

struct AttributionEvent {
    std::string name;
    std::map<std::string, std::string> attributes;
};

class AttributionSdk {
public:
    static AttributionSdk* Instance();
    static void SetAvailable(bool available);
    static void Reset();

    void SetSessionTimeout(int seconds) { sessionTimeout_ = seconds; }
    void SetApiKey(std::string key) { apiKey_ = std::move(key); }
    void SetApiSecret(std::string secret) { apiSecret_ = std::move(secret); }
    void StopAllTracking() { stopped_ = true; }
    void ResumeAllTracking() { stopped_ = false; }
    bool IsAllTrackingStopped() const { return stopped_; }
    // False when the property exists and overrideExisting is false.
    bool SetGlobalProperty(const std::string& key, const std::string& value, bool overrideExisting);
    void LimitDataSharing(bool limit) { limitDataSharing_ = limit; }
    void TrackingUnder13() { under13_ = true; }
    void Initialize() { initialized_ = true; }
    void Event(const std::string& name, std::map<std::string, std::string> attributes = {});
    void AdRevenue(const AdRevenueRecord& record) { revenues_.push_back(record); }

    int SessionTimeout() const { return sessionTimeout_; }
    bool HasApiKeyAndSecret() const { return !apiKey_.empty() && !apiSecret_.empty(); }
    const std::string& ApiKey() const { return apiKey_; }
    const std::string& ApiSecret() const { return apiSecret_; }
    bool Initialized() const { return initialized_; }
    bool LimitsDataSharing() const { return limitDataSharing_; }
    bool Under13() const { return under13_; }
    std::optional<std::string> GlobalProperty(std::string_view key) const;
    const std::vector<AttributionEvent>& Events() const { return events_; }
    std::vector<AttributionEvent> EventsNamed(std::string_view name) const;
    const std::vector<AdRevenueRecord>& Revenues() const { return revenues_; }

private:
    int sessionTimeout_ = 0;
    std::string apiKey_, apiSecret_;
    bool stopped_ = false;
    bool limitDataSharing_ = false;
    bool under13_ = false;
    bool initialized_ = false;
    std::map<std::string, std::string, std::less<>> globalProperties_;
    std::vector<AttributionEvent> events_;
    std::vector<AdRevenueRecord> revenues_;
};

}  // namespace platform::analytics
