// AppConfigData: the app configuration document (the JSON text the configuration
// servers answer, cached as "app_config.json" and embedded as "app_config.android").
//
//   std::string error;
//   if (auto document = AppConfigData::Parse(text, error)) use(document->settings);
//   else log(error);
//
// A key the document lacks keeps its record's default; keys the records do not know
// are ignored. A value of the wrong JSON type fails the whole document with a message
// naming the key, so that a broken answer is never half applied. JSON null counts as
// a missing key.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/core/AppConfigAd.h"
#include "sdk/core/AppConfigSettings.h"

namespace Wrenfield {

struct AppConfigInfo {
    std::string bundle_id;
    std::string title;
    std::string updated;
    std::string updated_readable;
    std::string production_app_id;
    std::string app_id;
    std::string app_version;
    std::string platform;
    std::string country;  // set by the server for the request; "XX" for the embedded document

    template <typename V>
    void Visit(V& v) {
        v("bundle_id", bundle_id);
        v("title", title);
        v("updated", updated);
        v("updated_readable", updated_readable);
        v("production_app_id", production_app_id);
        v("app_id", app_id);
        v("app_version", app_version);
        v("platform", platform);
        v("country", country);
    }
};

struct AppConfigData {
    AppConfigInfo info;
    std::vector<AppConfigLocation> ads;
    AppConfigSettings settings;
    std::vector<AppConfigAdNetwork> ad_networks;

    template <typename V>
    void Visit(V& v) {
        v("info", info);
        v("ads", ads);
        v("settings", settings);
        v("ad_networks", ad_networks);
    }

    // The document in `text`, or nothing with the reader's message in `error`.
    static std::optional<AppConfigData> Parse(std::string_view text, std::string& error);
    // Every key of every record, in declaration order (indent < 0: one line).
    std::string ToJson(int indent = -1) const;
};

}  // namespace Wrenfield
