/*
 * Turns the conversion model into JSON and back; a missing text field is tolerated as empty, but a
 * broken document or levels list rejects the whole model.
 */
#include "sdk/adnetworks/brisko/ConversionModel.h"

#include <nlohmann/json.hpp>

namespace Wrenfield {
namespace {

// A missing or non-text field reads as empty, as a lenient serialiser does.
std::string TextOf(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::optional<ConversionModel> ConversionModel::FromJson(const std::string& json) {
    // The false argument turns exceptions off: bad or empty text gives a discarded value, tested
    // next.
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    ConversionModel model;
    model.name = TextOf(document, "name");
    model.keyword = TextOf(document, "keyword");
    model.ad_type = TextOf(document, "ad_type");
    if (auto levels = document.find("levels"); levels != document.end()) {
        // An absent "levels" leaves the list empty, but a present null is no array and fails. One
        // non-object entry also rejects the levels already read.
        if (!levels->is_array()) return std::nullopt;
        for (const auto& level : *levels) {
            if (!level.is_object()) return std::nullopt;
            model.levels.push_back({TextOf(level, "keyword"), TextOf(level, "link")});
        }
    }
    return model;
}

std::string ConversionModel::ToString() const {
    nlohmann::ordered_json document;
    document["name"] = name;
    document["keyword"] = keyword;
    document["ad_type"] = ad_type;
    // Set explicitly so that a model without levels prints [] rather than lacking the key.
    document["levels"] = nlohmann::ordered_json::array();
    for (const auto& level : levels) document["levels"].push_back({{"keyword", level.keyword}, {"link", level.link}});
    return document.dump(4);
}

}  // namespace Wrenfield
