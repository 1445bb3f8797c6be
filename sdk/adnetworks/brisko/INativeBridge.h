// INativeBridge: what the Brisko client asks of the maker's native ad library. Every
// platform has one bridge: BriskoAndroid calls the library through the Java bridge;
// BriskoDummy (and the iOS bridge) answer defaults and call nothing.
//
// The plain settings are listed once, as (operation, the library's method):
//   BRISKO_BOOL_SETTINGS, BRISKO_INT_SETTINGS, BRISKO_TEXT_SETTINGS;
// the ad requests that hand the library only the application context:
//   BRISKO_CONTEXT_REQUESTS.
// Callbacks come back as messages to a named scene object (the Set...Events
// registrations); bridges that call back directly get EventCallbackDelegates instead.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/adnetworks/brisko/ConversionModel.h"
#include "sdk/ads/AdOffset.h"

namespace Wrenfield::Ads {

// Each entry pairs the interface's operation with the library's method name, and whoever expands
// the list supplies X. In this interface the first entry becomes "virtual void SetDebugMode(bool
// value) = 0;". A new entry therefore adds a pure virtual operation that concrete bridges must
// implement. The second name cannot be derived from the first: SetInstalledAppTracking maps to
// "setInstallAppTracking".
#define BRISKO_BOOL_SETTINGS(X)                                           \
    X(SetDebugMode, "setDebugMode")                                       \
    X(SetAutoCacheStaticState, "setAutoCacheStaticState")                 \
    X(SetAutoCacheVideoState, "setAutoCacheVideoState")                   \
    X(SetAutoCachePanelState, "setAutoCachePanelState")                   \
    X(SetCachedAdsQueueState, "setCachedAdsQueueState")                   \
    X(SetCloseableVideo, "setCloseableVideo")                             \
    X(SetCampaignCappingState, "setCampaignCappingState")                 \
    X(SetCreativeCappingState, "setCreativeCappingState")                 \
    X(SetGameCappingState, "setGameCappingState")                         \
    X(SetCampaignInRowCappingState, "setCampaignInRowCappingState")       \
    X(SetCreativeInRowCappingState, "setCreativeInRowCappingState")       \
    X(SetGameInRowCappingState, "setGameInRowCappingState")               \
    X(SetCampaignMaxLoadsCappingState, "setCampaignMaxLoadsCappingState") \
    X(SetCreativeMaxLoadsCappingState, "setCreativeMaxLoadsCappingState") \
    X(SetGameMaxLoadsCappingState, "setGameMaxLoadsCappingState")         \
    X(SetCampaignsCappedByAdType, "setCampaignsCappedByAdType")           \
    X(SetCreativeCappedByAdType, "setCreativeCappedByAdType")             \
    X(SetGamesCappedByAdType, "setGamesCappedByAdType")                   \
    X(SetInstalledAppTracking, "setInstallAppTracking")                   \
    X(SetSingularEnabled, "setSingularEnabled")

// Same scheme with an int argument. The list carries no units or ranges, and the interface neither
// converts nor checks the values. InterstitialVideoDuration has no "Set" prefix in either name, so
// code that expands the list must not rely on one.
#define BRISKO_INT_SETTINGS(X)                                  \
    X(SetCacheIdleTimeout, "setCacheIdleTimeout")               \
    X(SetCacheFailedTimeout, "setCacheFailedTimeout")           \
    X(SetCacheHandleTimeout, "setCacheHandleTimeout")           \
    X(SetConnectionTimeout, "setConnectionTimeout")             \
    X(SetCacheStaticLimit, "setCacheStaticLimit")               \
    X(SetCacheVideoLimit, "setCacheVideoLimit")                 \
    X(SetCachePanelLimit, "setCachePanelLimit")                 \
    X(SetCachedAdsQueueLimit, "setCachedAdsQueueLimit")         \
    X(InterstitialVideoDuration, "interstitialVideoDuration")   \
    X(SetCampaignsInRowLimit, "setCampaignsInRowLimit")         \
    X(SetCreativeInRowLimit, "setCreativeInRowLimit")           \
    X(SetGameInRowLimit, "setGameInRowLimit")                   \
    X(SetCappingPerCampaign, "setCappingPerCampaign")           \
    X(SetCappingPerCreative, "setCappingPerCreative")           \
    X(SetCappingPerGame, "setCappingPerGame")

// Same scheme for settings passed as a const string reference.
#define BRISKO_TEXT_SETTINGS(X)  \
    X(SetVastUrl, "setVastUrl") \
    X(SetInstallTrackingUrl, "setInstallTrackingUrl")

// Four full-screen kinds with load, show and show-cached each, twelve entries in all. Their
// operations take no argument here; the bridge has to supply the context itself. The panel
// operations stay outside this list and are declared by hand below, since showing and hiding a
// panel need arguments.
#define BRISKO_CONTEXT_REQUESTS(X)                              \
    X(LoadInterstitial, "loadInterstitial")                     \
    X(ShowInterstitial, "showInterstitial")                     \
    X(ShowCachedInterstitial, "showCachedInterstitial")         \
    X(LoadInterstitialVideo, "loadInterstitialVideo")           \
    X(ShowInterstitialVideo, "showInterstitialVideo")           \
    X(ShowCachedInterstitialVideo, "showCachedInterstitialVideo") \
    X(LoadRewardedVideo, "loadRewardedVideo")                   \
    X(ShowRewardedVideo, "showRewardedVideo")                   \
    X(ShowCachedRewardedVideo, "showCachedRewardedVideo")       \
    X(LoadPlayable, "loadPlayable")                             \
    X(ShowPlayable, "showPlayable")                             \
    X(ShowCachedPlayable, "showCachedPlayable")

// A callback taking the message text of one native callback.
using EventCallbackDelegate = std::function<void(const std::string& message)>;

// Declares operations only and holds no state. There are two routes for callbacks, by object and
// method name or by delegate, and both are pure virtual: a concrete bridge must define the route
// it does not use as well, if only with empty bodies.
class INativeBridge {
public:
    // Lets a bridge be destroyed through a pointer to this interface.
    virtual ~INativeBridge() = default;

    virtual void InitNativeBridge(const std::string& objectName) = 0;
    virtual void Init() = 0;
    virtual void InitSharedData(const std::string& suiteName) = 0;
// These helpers ignore the method name, which matters to a bridge that calls the library. They are
// undefined again after use, while the four lists stay defined so that a bridge can expand them
// with its own X and keep in step with this interface.
#define BRISKO_DECLARE_BOOL(Operation, method) virtual void Operation(bool value) = 0;
#define BRISKO_DECLARE_INT(Operation, method) virtual void Operation(int value) = 0;
#define BRISKO_DECLARE_TEXT(Operation, method) virtual void Operation(const std::string& value) = 0;
#define BRISKO_DECLARE_REQUEST(Operation, method) virtual void Operation() = 0;
    BRISKO_BOOL_SETTINGS(BRISKO_DECLARE_BOOL)
    BRISKO_INT_SETTINGS(BRISKO_DECLARE_INT)
    BRISKO_TEXT_SETTINGS(BRISKO_DECLARE_TEXT)
    BRISKO_CONTEXT_REQUESTS(BRISKO_DECLARE_REQUEST)
#undef BRISKO_DECLARE_BOOL
#undef BRISKO_DECLARE_INT
#undef BRISKO_DECLARE_TEXT
#undef BRISKO_DECLARE_REQUEST
    virtual void AddFilter(const std::string& filter) = 0;
    virtual void RemoveFilter(const std::string& filter) = 0;
    // Answers directly and by value, so the caller owns the list; the client's GetFilters, as the
    // console tab uses it, hands the list to a callback instead.
    virtual std::vector<std::string> GetFilters() = 0;
    virtual void SetTargetAdCampaign(const std::string& campaignId) = 0;
    virtual std::string GetTargetAdCampaign() = 0;
    // An empty optional stands for no usable model. ConversionModel::FromJson reports malformed
    // text the same way, so a bridge can return its result unchanged.
    virtual std::optional<ConversionModel> GetConversionModel() = 0;
    virtual void LoadPanel() = 0;
    // The offset comes by reference and is sure to be valid only during the call; a bridge that
    // shows the panel later needs its own copy.
    virtual void ShowPanel(bool animated, const AdOffset& offset) = 0;
    virtual void HidePanel(bool animated) = 0;
    virtual void Print(const std::string& tag, const std::string& message) = 0;
    virtual void TrackInstall() = 0;

    // Message registrations: the object name and the method names of one group.
    virtual void SetStaticEvents(const std::string& objectName, const std::vector<std::string>& methods) = 0;
    // Receivers are given as plain text, so the compiler cannot check them: renaming the scene
    // object or one of its methods means changing the strings passed here too.
    virtual void SetVideoInterstitialEvents(const std::string& objectName, const std::vector<std::string>& methods) = 0;
    virtual void SetVideoEvents(const std::string& objectName, const std::vector<std::string>& methods) = 0;
    virtual void SetPlayableEvents(const std::string& objectName, const std::vector<std::string>& methods) = 0;
    virtual void SetPanelEvents(const std::string& objectName, const std::vector<std::string>& methods) = 0;
    // A single method name instead of a list, as this registration covers one callback. The
    // delegate version below shares the name, and the argument count picks between them.
    virtual void SetProductionAppIdRequest(const std::string& objectName, const std::string& method) = 0;
    virtual void SetConversionModelUpdated(const std::string& objectName, const std::string& method) = 0;
    // Unlike the two registrations above, its delegate counterpart has a different name,
    // SetMessageLoggedEventCallback, so the two are not overloads.
    virtual void SetLoggedMessageEvent(const std::string& objectName, const std::string& method) = 0;

    // Direct callbacks, one per callback method of a group.
    virtual void SetInterstitialEventCallbacks(const std::vector<EventCallbackDelegate>& callbacks) = 0;
    // Delegates carry no method names, so their position in the vector is what ties them to an
    // event. The caller and the bridge must agree on order and length.
    virtual void SetInterstitialVideoEventCallbacks(const std::vector<EventCallbackDelegate>& callbacks) = 0;
    virtual void SetRewardedVideoEventCallbacks(const std::vector<EventCallbackDelegate>& callbacks) = 0;
    virtual void SetPlayableEventCallbacks(const std::vector<EventCallbackDelegate>& callbacks) = 0;
    virtual void SetPanelEventCallbacks(const std::vector<EventCallbackDelegate>& callbacks) = 0;
    // Overload of the name-based registration. Overriding one form in a bridge hides the other
    // when called through the bridge's own type, and leaving one out keeps the class abstract.
    virtual void SetProductionAppIdRequest(const EventCallbackDelegate& callback) = 0;
    virtual void SetConversionModelUpdated(const EventCallbackDelegate& callback) = 0;
    virtual void SetMessageLoggedEventCallback(const EventCallbackDelegate& callback) = 0;
};

}  // namespace Wrenfield::Ads
