// DeepLinkConfigObject: the data asset that lists, per platform, which deep links the
// app acts on. Read from JSON:
//   {"scheme": "corvexdl", "authority": "mylink",
//    "platform_deep_link_data": [{"enabled": true, "platform": "android",
//        "deep_links": [{"enabled": true, "scheme": "babies", "authority": "deeplink", "route": "open"}]}]}
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/Url.h"

namespace Wrenfield::DeepLinking {

struct DeepLinkData {
    bool enabled = false;
    std::string scheme;
    std::string authority;
    std::string route;

    // Lower-cased scheme and authority equal the link's, and the route equals its path,
    // both without leading and trailing '/'. `enabled` is not looked at.
    bool Matches(const engine::Url& link) const;
    bool operator==(const DeepLinkData&) const = default;
};

struct PlatformDeepLinkData {
    bool enabled = false;
    std::string platform;
    std::vector<DeepLinkData> deep_links;
};

struct DeepLinkConfigObject {
    static constexpr const char* ASSET = "deeplinks/DeepLinkConfigObject.json";

    std::string scheme = "corvexdl";
    std::string authority = "mylink";
    std::vector<PlatformDeepLinkData> platform_deep_link_data;

    // Nothing, with the reason in `error`, when the text is not such a document.
    static std::optional<DeepLinkConfigObject> FromJson(const std::string& text, std::string* error = nullptr);
    // The packaged asset; nothing (logged) when it is missing or damaged.
    static std::optional<DeepLinkConfigObject> LoadAsset();
};

// "/open/" -> "open".
std::string TrimSlashes(std::string_view text);
// The link's host, with ":<port>" when the link names a port.
std::string LinkAuthority(const engine::Url& link);

}  // namespace Wrenfield::DeepLinking
