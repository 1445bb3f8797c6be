/*
 * Builds an engine gradient from JSON key lists: it collects colour keys and alpha keys, then lets
 * Gradient::SetKeys accept or refuse them. Refusals go through one helper that logs the reason and
 * gives nullopt.
 */
#include "game/framework/data/GradientJson.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"

std::optional<engine::Gradient> GradientFromJson(const nlohmann::json& json, std::string_view asset) {
    auto bad = [asset](const std::string& why) {
        engine::Log::Error(std::string(asset) + ": a gradient " + why);
        return std::nullopt;
    };
    if (!json.is_object()) return bad("is not an object");
    std::vector<engine::GradientColorKey> colors;
    std::vector<engine::GradientAlphaKey> alphas;
    auto list = json.find("colors");
    if (list == json.end() || !list->is_array()) return bad("has no colour keys");
    for (const auto& key : *list) {
        const auto color = key.is_object() ? engine::Color::FromHtml(key.value("color", std::string())) : std::nullopt;
        // `color` is empty when the key is not an object, so the test stops before value() is
        // called on it. The null default makes a missing time fail the number test.
        if (!color || !key.value("time", nlohmann::json()).is_number()) return bad("has a colour key that does not read");
        colors.push_back({*color, key["time"].get<float>()});
    }
    if (auto a = json.find("alphas"); a != json.end() && a->is_array()) {
        for (const auto& key : *a) {
            if (!key.is_object() || !key.value("alpha", nlohmann::json()).is_number() || !key.value("time", nlohmann::json()).is_number()) {
                return bad("has an alpha key that does not read");
            }
            alphas.push_back({key["alpha"].get<float>(), key["time"].get<float>()});
        }
    }
    // SetKeys needs at least one key of each kind, so a lone key of alpha 1 at time 0 is put in.
    if (alphas.empty()) alphas.push_back({1.0f, 0.0f});
    engine::Gradient gradient;
    if (!gradient.SetKeys(std::move(colors), std::move(alphas))) return bad("needs one to eight keys of each kind");
    return gradient;
}
