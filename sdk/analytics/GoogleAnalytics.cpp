/*
 * Allows collection only when the settings permit it, comparing the configuration's country with
 * each ";"-separated piece of the disabled list.
 */
#include "sdk/analytics/GoogleAnalytics.h"

#include "engine/text/Invariant.h"
#include "sdk/core/AppConfig.h"

namespace Wrenfield {
bool GoogleAnalytics::CanSendEvent() {
    if (!AppConfig::HasSettings()) return false;
    const auto& settings = AppConfig::settings;
    if (settings.ga_disabled || settings.ga_disabled_countries.empty()) return false;
    const std::string countries = engine::text::ToLowerInvariant(settings.ga_disabled_countries);
    const std::string country = engine::text::ToLowerInvariant(AppConfig::info.country);
    std::size_t start = 0;
    for (;;) {
        const auto end = countries.find(';', start);
        // In "de;fr" the pieces start at 0 and 3. Each is compared whole, so "d" does not match
        // "de".
        if (countries.compare(start, end == std::string::npos ? std::string::npos : end - start, country) == 0) {
            return false;
        }
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

}  // namespace Wrenfield
