/*
 * Loads easing curves from JSON and serves them by enum value. LoadCurves makes one curve per
 * array entry through CurveFromKeys, and GetCurveByType uses the enum's number as the index, so
 * the order of the asset must match the AnimationCurves enum.
 */
#include "game/framework/animation/AnimationCurvesPrefab.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

const engine::AnimationCurve& AnimationCurvesPrefab::GetCurveByType(AnimationCurves type) const {
    const auto index = static_cast<std::size_t>(type);
    if (static_cast<int>(type) >= 0 && index < animationCurves.size()) return animationCurves[index];
    engine::Log::Error("AnimationCurvesPrefab has no curve " + EnumName(type));
    // Static because the function returns a reference, which has to outlive the call.
    static const engine::AnimationCurve straight = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    return straight;
}

std::vector<engine::AnimationCurve> AnimationCurvesPrefab::LoadCurves(std::string_view resourcePath) {
    std::vector<engine::AnimationCurve> curves;
    const std::string where = "curve asset '" + std::string(resourcePath) + "'";
    const auto json = engine::Resources::LoadJson(resourcePath);
    if (!json) return curves;
    if (!json->is_object() || !(*json)["animationCurves"].is_array()) {
        engine::Log::Error("The " + where + " has no \"animationCurves\" array");
        return curves;
    }
    for (const auto& entry : (*json)["animationCurves"]) {
        // A malformed entry still adds a curve, one without keys. Skipping it would shift the
        // later curves: with entry 0 dropped, Spring would return the BoomBox curve.
        curves.push_back(CurveFromKeys(entry.is_object() ? entry.value("keys", nlohmann::json::array()) : nlohmann::json::array(), where));
    }
    return curves;
}

engine::AnimationCurve AnimationCurvesPrefab::CurveFromKeys(const nlohmann::json& list, const std::string& where) {
    std::vector<engine::Keyframe> keys;
    for (const auto& key : list.is_array() ? list : nlohmann::json::array()) {
        // Two or four numbers are accepted: [0.5, 1.2] sets time and value, [0, 0, 0, 2] also sets
        // an out tangent of 2. Three numbers are rejected.
        const bool numbers = key.is_array() && (key.size() == 2 || key.size() == 4) &&
                             std::all_of(key.begin(), key.end(), [](const auto& n) { return n.is_number(); });
        if (!numbers) {
            engine::Log::Error("The " + where + " has a key that is not [time, value(, in, out)]");
            continue;
        }
        keys.push_back(key.size() == 2 ? engine::Keyframe(key[0].get<float>(), key[1].get<float>())
                                       : engine::Keyframe(key[0].get<float>(), key[1].get<float>(),
                                                          key[2].get<float>(), key[3].get<float>()));
    }
    return engine::AnimationCurve(std::move(keys));
}
