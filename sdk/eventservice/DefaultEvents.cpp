/*
 * Builds the built-in analytics events and the game's custom events as lists of short keys with
 * text values, and hands them to PellixWrapper::TryTrackEvent. The methods with parameters fill
 * one shared list taken from ReusedDictionary, so an event must be filled and sent before the next
 * one is begun. Built-in events go out through small helpers as defaultEvent, while custom events
 * are checked, trimmed where too long and sent as customEvent. Besides that list, the only state
 * kept here is the time of the last measured page view.
 */
#include "sdk/eventservice/DefaultEvents.h"

#include <cmath>

#include "sdk/ads/AdServices.h"
#include "sdk/core/SavedData.h"
#include "sdk/core/WrenLogger.h"
#include "sdk/eventservice/NumberText.h"
#include "sdk/eventservice/PellixWrapper.h"

namespace Wrenfield::EventService {

// In seconds since startup. Starting at zero makes the first measured page view count from the
// start of the app.
float DefaultEvents::lastPageViewEventTime = 0.0f;

namespace {

using Logging::WrenLogger;

// An empty text becomes an absent value, but callers still add the entry, so the key stays in the
// list. AddEventParameter differs: it drops the whole entry.
std::optional<std::string> Text(const std::string& value) {
    if (value.empty()) return std::nullopt;
    return value;
}

// Cuts towards zero and does not round: 59.9 gives "59". NaN and infinity are caught first,
// because converting them to an integer is undefined.
std::string Whole(double seconds) {
    if (!std::isfinite(seconds)) return "0";
    return std::to_string(static_cast<std::int64_t>(std::trunc(seconds)));
}

// Passes the address of the shared list, whose contents last only until the next ReusedDictionary
// call.
void Send(std::string_view name, DefaultEvents::Dictionary& parameters) {
    PellixWrapper::TryTrackEvent(name, &parameters, EventType::defaultEvent);
}

void SendWithoutParameters(std::string_view name) {
    PellixWrapper::TryTrackEvent(name, nullptr, EventType::defaultEvent);
}

// Shared by the impression and revenue events, which call it between "f" and "l", so these four
// entries have the same place in both. Here "t" carries the finished ads, not a time as in several
// other events.
void AddAdCounters(DefaultEvents::Dictionary& p, const std::string& finishedAds) {
    p.emplace_back("i", std::to_string(AdServices::total_shown));
    p.emplace_back("t", Text(finishedAds));
    p.emplace_back("st", Whole(PellixWrapper::RealtimeSinceStartup()));
    p.emplace_back("tt", DefaultEvents::TotalPlayTime());
}

}  // namespace

// Gives the same list on each call, emptied. Calling it again while an event is still being filled
// would wipe that event's entries. Clearing keeps the reserved room for 16 entries; the largest
// event here, an ad impression with its data, uses 10.
DefaultEvents::Dictionary& DefaultEvents::ReusedDictionary() {
    static Dictionary dictionary = [] {
        Dictionary d;
        d.reserve(16);
        return d;
    }();
    dictionary.clear();
    return dictionary;
}

std::string DefaultEvents::TotalPlayTime() { return Whole(SavedData::total_play_time()); }

std::string DefaultEvents::EscapeStringForJson(std::string_view text) { return StaticJsonBuilder::EscapeText(text); }

std::string DefaultEvents::DoubleToString(double value) { return FormatUpToTenDecimals(value); }

// The result tells whether the value was cut, not whether it was added: false covers a value that
// fits as well as an empty key or value, which adds nothing.
bool DefaultEvents::AddEventParameter(std::string_view eventName, Dictionary& parameters, std::string_view key,
                                      std::string_view value) {
    if (key.empty() || value.empty()) return false;
    if (value.size() <= MAX_PARAMETER_LENGTH) {
        parameters.emplace_back(std::string(key), std::string(value));
        return false;
    }
    parameters.emplace_back(std::string(key), std::string(value.substr(0, MAX_PARAMETER_LENGTH)));
    WrenLogger::LogWarning(WrenLogger::Compose("{0}::{1} - {2}, Name '{3}' exceeds {4} characters. Trimming...",
                                               {"PellixWrapper", "AddEventParameter", std::string(eventName),
                                                std::string(key), std::to_string(MAX_PARAMETER_LENGTH)}));
    return true;
}

// Bypasses the Send helpers because it has a callback to pass on and sets the last argument to
// true, which custom events set to false.
void DefaultEvents::TrackFirstOpen(ResultCallback callback) {
    PellixWrapper::TryTrackEvent("first_open", nullptr, EventType::defaultEvent, std::move(callback), false, true);
}

void DefaultEvents::TrackAppOpen() { SendWithoutParameters("app_open"); }

void DefaultEvents::TrackSessionStart() { SendWithoutParameters("session_start"); }

void DefaultEvents::TrackGameplayTime(double totalPlayTime, double sessionTime) {
    Dictionary& p = ReusedDictionary();
    p.emplace_back("t", Whole(totalPlayTime));
    p.emplace_back("c", Whole(sessionTime));
    Send("gameplay_time", p);
}

// Carries the same keys as gameplay_time; only the event name tells them apart.
void DefaultEvents::TrackPing(double totalPlayTime, double sessionTime) {
    Dictionary& p = ReusedDictionary();
    p.emplace_back("t", Whole(totalPlayTime));
    p.emplace_back("c", Whole(sessionTime));
    Send("ping", p);
}

void DefaultEvents::TrackFPS(int seconds, int fpsTotal, int fpsLastMinute) {
    Dictionary& p = ReusedDictionary();
    p.emplace_back("t", std::to_string(seconds));
    p.emplace_back("sf", std::to_string(fpsTotal));
    p.emplace_back("mf", std::to_string(fpsLastMinute));
    Send("fps", p);
}

void DefaultEvents::TrackLocationFPS(const std::string& location, int fps) {
    Dictionary& p = ReusedDictionary();
    p.emplace_back("n", Text(location));
    p.emplace_back("f", std::to_string(fps));
    Send("fps_location", p);
}

void DefaultEvents::TrackPageView(const std::string& label, std::optional<int> secondsSpent) {
    Dictionary& p = ReusedDictionary();
    p.emplace_back("l", Text(label));
    if (secondsSpent) {
        p.emplace_back("t", std::to_string(*secondsSpent));
    } else {
        // Only this branch moves the stored time; a view with a given duration leaves it alone.
        // Measured views at 12.4 and 30.9 seconds report "12" and then "18".
        const float now = PellixWrapper::RealtimeSinceStartup();
        p.emplace_back("t", Whole(now - lastPageViewEventTime));
        lastPageViewEventTime = now;
    }
    Send("page_view", p);
}

// Success is sent as "1" or "0"; an empty fail reason leaves "e" without a value.
void DefaultEvents::TrackAdLoaded(int loadTimeMs, bool success, const std::string& failReason, int attempt,
                                  const std::string& network, const std::string& adFormat) {
    Dictionary& p = ReusedDictionary();
    p.emplace_back("t", std::to_string(loadTimeMs));
    p.emplace_back("s", success ? "1" : "0");
    p.emplace_back("e", Text(failReason));
    p.emplace_back("a", std::to_string(attempt));
    p.emplace_back("n", Text(network));
    p.emplace_back("f", Text(adFormat));
    Send("ad_load", p);
}

// Without impression data the source, revenue and currency entries are missing altogether, leaving
// 7 entries instead of 10.
void DefaultEvents::TrackAdImpression(const std::string& network, const std::string& adType,
                                      const std::string& finishedAds, const std::string& location,
                                      const std::optional<ImpressionData>& impression) {
    Dictionary& p = ReusedDictionary();
    p.emplace_back("n", Text(network));
    if (impression) p.emplace_back("s", Text(impression->ad_source));
    p.emplace_back("f", Text(adType));
    AddAdCounters(p, finishedAds);
    p.emplace_back("l", Text(location));
    if (impression) {
        p.emplace_back("r", DoubleToString(impression->value));
        p.emplace_back("c", Text(impression->currency));
    }
    Send("ad_impression", p);
}

// Has the keys and order of a full ad_impression, but the impression data is required, so "s", "r"
// and "c" are present each time.
void DefaultEvents::TrackAdRevenue(const std::string& network, const std::string& adType,
                                   const std::string& finishedAds, const std::string& location,
                                   const ImpressionData& impression) {
    Dictionary& p = ReusedDictionary();
    p.emplace_back("n", Text(network));
    p.emplace_back("s", Text(impression.ad_source));
    p.emplace_back("f", Text(adType));
    AddAdCounters(p, finishedAds);
    p.emplace_back("l", Text(location));
    p.emplace_back("r", DoubleToString(impression.value));
    p.emplace_back("c", Text(impression.currency));
    Send("ad_revenue", p);
}

void DefaultEvents::TrackAdFinished(const std::string& network, const std::string& source,
                                    const std::string& format, const std::string& location) {
    Dictionary& p = ReusedDictionary();
    p.emplace_back("n", Text(network));
    p.emplace_back("s", Text(source));
    p.emplace_back("f", Text(format));
    p.emplace_back("l", Text(location));
    Send("ad_finished", p);
}

void DefaultEvents::TrackAdClick(const std::string& network, const std::string& source, const std::string& format,
                                 const std::string& location) {
    Dictionary& p = ReusedDictionary();
    p.emplace_back("n", Text(network));
    p.emplace_back("s", Text(source));
    p.emplace_back("f", Text(format));
    p.emplace_back("l", Text(location));
    Send("ad_click", p);
}

// Lists the campaign ids, each followed by ';', and marks empty entries once however many there
// are. Ads 12, empty, 7, empty give "12;hasNullCampaign;7;", while "ta" still counts all 4. With
// no ads, "ta" is "0" and "acd" has no value.
void DefaultEvents::TrackAdMisconfigurationEvent(const std::string& location,
                                                 const std::vector<std::optional<AppConfigAd>>& ads) {
    std::string campaigns;
    bool emptyNamed = false;
    for (const std::optional<AppConfigAd>& ad : ads) {
        if (ad) {
            campaigns.append(std::to_string(ad->campaign_id)).push_back(';');
        } else if (!emptyNamed) {
            campaigns.append("hasNullCampaign;");
            emptyNamed = true;
        }
    }
    Dictionary& p = ReusedDictionary();
    p.emplace_back("l", Text(location));
    p.emplace_back("ta", std::to_string(ads.size()));
    p.emplace_back("acd", Text(campaigns));
    Send("ad_misconfiguration", p);
}

void DefaultEvents::TrackInstall(const InstallTrackerData& install) {
    Dictionary& p = ReusedDictionary();
    p.emplace_back("t", std::to_string(install.Timestamp()));
    p.emplace_back("k", Text(install.Keyword()));
    p.emplace_back("sa", Text(install.SourceBundleId()));
    p.emplace_back("ta", Text(install.Target()));
    // The record writer escapes every text, the referrer included, exactly once.
    p.emplace_back("r", Text(install.Referrer()));
    // These three numbers are left out entirely when zero, unlike the empty texts above, which
    // keep their keys.
    if (install.SourceABTestId() != 0) p.emplace_back("sabid", std::to_string(install.SourceABTestId()));
    if (install.SourceABTestVariantId() != 0) p.emplace_back("sabv", std::to_string(install.SourceABTestVariantId()));
    if (install.SourceVersion() != 0) p.emplace_back("sv", std::to_string(install.SourceVersion()));
    Send("crosspromo_install", p);
}

void DefaultEvents::TrackConfigLoaded(const std::string& source, int loadTime) {
    Dictionary& p = ReusedDictionary();
    p.emplace_back("u", Text(source));
    p.emplace_back("t", std::to_string(loadTime));
    Send("app_config", p);
}

// Uses the same two keys as app_config under another event name.
void DefaultEvents::TrackPellixConfig(const std::string& url, int loadTimeMs) {
    Dictionary& p = ReusedDictionary();
    p.emplace_back("u", Text(url));
    p.emplace_back("t", std::to_string(loadTimeMs));
    Send("pellix_config", p);
}

// An empty name is logged and ends the call before the shared list is touched; the callback is not
// run then.
void DefaultEvents::TrackCustomEvent(const std::string& eventName, const std::string& category,
                                     const std::string& action, const std::string& label,
                                     std::optional<double> value, ResultCallback callback) {
    if (eventName.empty()) {
        WrenLogger::LogError("PellixWrapper::TrackCustomEvent() - " + eventName + ", Name is null or empty ...");
        return;
    }
    bool trimmed = false;
    std::string valueText;
    if (value) {
        valueText = DoubleToString(*value);
        // The number is cut as text, not rounded: at the 12 characters the warning names,
        // 1234567.123456 becomes "1234567.1234".
        if (valueText.size() > MAX_VALUE_LENGTH) {
            valueText.resize(MAX_VALUE_LENGTH);
            trimmed = true;
            WrenLogger::LogWarning("PellixWrapper::AddEventParameter - " + eventName +
                                   ", Name 'value' exceeds 12 characters. Trimming...");
        }
    }
    Dictionary& p = ReusedDictionary();
    // `|=` evaluates its right side each time. A short-circuiting `||` would skip the remaining
    // parameters once one had been trimmed.
    trimmed |= AddEventParameter(eventName, p, "c", category);
    trimmed |= AddEventParameter(eventName, p, "a", action);
    trimmed |= AddEventParameter(eventName, p, "l", label);
    // With no value given, `valueText` is still empty and "v" is not added.
    trimmed |= AddEventParameter(eventName, p, "v", valueText);
    // `trimmed` tells the wrapper that at least one of the four values was shortened.
    PellixWrapper::TryTrackEvent(eventName, &p, EventType::customEvent, std::move(callback), trimmed, false);
}

// The shared list needs no reset, as it is emptied whenever it is taken.
void DefaultEvents::ResetForTests() { lastPageViewEventTime = 0.0f; }

}  // namespace Wrenfield::EventService
