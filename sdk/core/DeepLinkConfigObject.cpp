/*
 * Loads the deep-link configuration from a JSON asset and tells whether a URL equals a configured
 * link. LoadAsset fetches the text and FromJson fills the records, replacing missing or mistyped
 * values with fallbacks rather than failing. Matches compares scheme, authority and path after
 * evening out case and outer slashes. The enabled flags are only stored here, so code that uses
 * the records has to check them itself.
 */
#include "sdk/core/DeepLinkConfigObject.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/text/Invariant.h"

namespace Wrenfield::DeepLinking {
namespace {

// A value of another JSON type counts as missing and yields the fallback.
std::string Text(const nlohmann::json& object, const char* name, const char* fallback = "") {
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

// Only a JSON true counts; the text "true" and the number 1 both give false.
bool Flag(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

// The port appears only if the link spells it out, so a link to "mylink:8080" needs that same text
// as its configured authority.
std::string LinkAuthority(const engine::Url& link) {
    return link.HasExplicitPort() ? link.Host() + ":" + std::to_string(link.Port()) : link.Host();
}

// Inner slashes stay: "/shop/items/" becomes "shop/items", while "/" and empty text both become
// empty.
std::string TrimSlashes(std::string_view text) {
    const auto first = text.find_first_not_of('/');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of('/');
    return std::string(text.substr(first, last - first + 1));
}

// Only the configured scheme and authority are lowered here, so a match needs the link to supply
// them in lower case. Routes are compared case-sensitively.
bool DeepLinkData::Matches(const engine::Url& link) const {
    return engine::text::ToLowerInvariant(scheme) == link.Scheme() &&
           engine::text::ToLowerInvariant(authority) == LinkAuthority(link) &&
           TrimSlashes(route) == TrimSlashes(link.Path());
}

std::optional<DeepLinkConfigObject> DeepLinkConfigObject::FromJson(const std::string& text, std::string* error) {
    // With exceptions turned off, malformed text yields a discarded value, which is not an object,
    // so the one check below covers both failures.
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) {
        if (error) *error = "the deep-link configuration is not a JSON object";
        return std::nullopt;
    }
    DeepLinkConfigObject config;
    config.scheme = Text(document, "scheme", "corvexdl");
    config.authority = Text(document, "authority", "mylink");
    if (auto list = document.find("platform_deep_link_data"); list != document.end() && list->is_array()) {
        for (const auto& entry : *list) {
            if (!entry.is_object()) continue;
            // Filled by position, so the order must follow the struct's fields. A platform without
            // a link list is kept with an empty one.
            PlatformDeepLinkData platform{Flag(entry, "enabled"), Text(entry, "platform"), {}};
            if (auto links = entry.find("deep_links"); links != entry.end() && links->is_array()) {
                for (const auto& link : *links) {
                    if (!link.is_object()) continue;
                    platform.deep_links.push_back(
                        {Flag(link, "enabled"), Text(link, "scheme"), Text(link, "authority"), Text(link, "route")});
                }
            }
            config.platform_deep_link_data.push_back(std::move(platform));
        }
    }
    return config;
}

// Returns nothing both for a missing asset, logged as a warning, and for an unreadable one, logged
// as an error.
std::optional<DeepLinkConfigObject> DeepLinkConfigObject::LoadAsset() {
    const auto text = engine::Resources::LoadText(ASSET);
    if (!text) {
        engine::Log::Warning(std::string("Deep links: no configuration asset '") + ASSET + "'; links are ignored");
        return std::nullopt;
    }
    std::string error;
    auto config = FromJson(*text, &error);
    if (!config) engine::Log::Error(std::string("Deep links: ") + ASSET + ": " + error);
    return config;
}

}  // namespace Wrenfield::DeepLinking
