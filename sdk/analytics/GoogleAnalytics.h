// GoogleAnalytics: what remains of the old web analytics tracker: the switch that
// decides whether the mobile analytics SDK may collect data. The tracking calls are kept
// for callers and do nothing.
#pragma once
#include <optional>
#include <string>

namespace Wrenfield {

class GoogleAnalytics {
public:
    // False without a settings record, with `ga_disabled`, or when `ga_disabled_countries`
    // is empty; otherwise true unless the configuration's country is in that ";" list
    // (letter case ignored).
    static bool CanSendEvent();

    static void TrackPageview(const std::string&) {}
    static void TrackEvent(const std::string&, const std::string&, const std::string&, int) {}
    static void TrackGlobalSession() {}
    static std::optional<std::string> GenerateUserAgent() { return std::nullopt; }
};

}  // namespace Wrenfield
