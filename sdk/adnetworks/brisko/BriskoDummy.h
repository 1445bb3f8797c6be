// BriskoDummy: the bridge of platforms without the native ad library: every operation
// does nothing and every query answers its default (no filters, no campaign, no model).
#pragma once

#include "sdk/adnetworks/brisko/INativeBridge.h"

namespace Wrenfield::Ads {

// Settings and context requests come from the lists in INativeBridge.h, so a new list entry gets
// its empty override here without a change. A pure virtual method declared outside those lists
// needs its own line, or this class becomes abstract and cannot be created.
class BriskoDummy final : public INativeBridge {
public:
    void InitNativeBridge(const std::string&) override {}
    void Init() override {}
    void InitSharedData(const std::string&) override {}
// The lists pass two names per entry; the dummy uses the first and drops the second. An entry (A,
// b) in the bool list becomes "void A(bool) override {}".
#define BRISKO_DUMMY_BOOL(Operation, method) void Operation(bool) override {}
#define BRISKO_DUMMY_INT(Operation, method) void Operation(int) override {}
#define BRISKO_DUMMY_TEXT(Operation, method) void Operation(const std::string&) override {}
#define BRISKO_DUMMY_REQUEST(Operation, method) void Operation() override {}
    // The parameter type comes from the list an entry stands in, and override makes the compiler
    // reject an entry that does not match the interface.
    BRISKO_BOOL_SETTINGS(BRISKO_DUMMY_BOOL)
    BRISKO_INT_SETTINGS(BRISKO_DUMMY_INT)
    BRISKO_TEXT_SETTINGS(BRISKO_DUMMY_TEXT)
    BRISKO_CONTEXT_REQUESTS(BRISKO_DUMMY_REQUEST)
#undef BRISKO_DUMMY_BOOL
#undef BRISKO_DUMMY_INT
#undef BRISKO_DUMMY_TEXT
#undef BRISKO_DUMMY_REQUEST
    void AddFilter(const std::string&) override {}
    void RemoveFilter(const std::string&) override {}
    // Stays empty even after AddFilter, since nothing is stored.
    std::vector<std::string> GetFilters() override { return {}; }
    void SetTargetAdCampaign(const std::string&) override {}
    std::string GetTargetAdCampaign() override { return {}; }
    // BriskoWrapper::OnConversionModelUpdated raises its event only for a model that is present,
    // so with nullopt its listeners hear nothing.
    std::optional<ConversionModel> GetConversionModel() override { return std::nullopt; }
    void LoadPanel() override {}
    void ShowPanel(bool, const AdOffset&) override {}
    void HidePanel(bool) override {}
    void Print(const std::string&, const std::string&) override {}
    void TrackInstall() override {}
    void SetStaticEvents(const std::string&, const std::vector<std::string>&) override {}
    void SetVideoInterstitialEvents(const std::string&, const std::vector<std::string>&) override {}
    void SetVideoEvents(const std::string&, const std::vector<std::string>&) override {}
    void SetPlayableEvents(const std::string&, const std::vector<std::string>&) override {}
    void SetPanelEvents(const std::string&, const std::vector<std::string>&) override {}
    void SetProductionAppIdRequest(const std::string&, const std::string&) override {}
    void SetConversionModelUpdated(const std::string&, const std::string&) override {}
    void SetLoggedMessageEvent(const std::string&, const std::string&) override {}
    // The delegates are dropped here and in the setters below, so this bridge never calls one.
    void SetInterstitialEventCallbacks(const std::vector<EventCallbackDelegate>&) override {}
    void SetInterstitialVideoEventCallbacks(const std::vector<EventCallbackDelegate>&) override {}
    void SetRewardedVideoEventCallbacks(const std::vector<EventCallbackDelegate>&) override {}
    void SetPlayableEventCallbacks(const std::vector<EventCallbackDelegate>&) override {}
    void SetPanelEventCallbacks(const std::vector<EventCallbackDelegate>&) override {}
    void SetProductionAppIdRequest(const EventCallbackDelegate&) override {}
    void SetConversionModelUpdated(const EventCallbackDelegate&) override {}
    void SetMessageLoggedEventCallback(const EventCallbackDelegate&) override {}

    // Outside the interface, as on the other bridges.
    void SetConnectionSpeedLimit(int) {}
    // These have no override and can be called only on a BriskoDummy itself, not through an
    // INativeBridge reference.
    void SetSpeedTestPacketUrl(const std::string&) {}
    void SetSpeedTestPacketSize(int) {}
    void SetProductionAppId(const std::string&) {}
    void SetPlatformName(const std::string&) {}
};

}  // namespace Wrenfield::Ads
