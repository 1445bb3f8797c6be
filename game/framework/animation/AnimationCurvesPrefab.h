// AnimationCurvesPrefab: the easing curves shared by the interpolation components, one
// scene component holding them by kind.
//
//   auto* curves = engine::Prefabs::Instantiate("AnimationCurvesPrefab")->GetComponent<AnimationCurvesPrefab>();
//   float k = curves->GetCurveByType(AnimationCurves::Spring).Evaluate(t);
//
// The curves come from a data asset (assets/data/AnimationCurves.json), in kind order:
//   {"animationCurves": [{"name": "Spring", "keys": [[0, 0, 0, 2], [0.5, 1.2], [1, 1]]}, ...]}
// Each key is [time, value] or [time, value, inTangent, outTangent].
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "game/framework/EnumNames.h"

enum class AnimationCurves : int { Spring = 0, BoomBox = 1, CustomSpring = 2 };

template <>
struct EnumNames<AnimationCurves> {
    using A = AnimationCurves;
    static constexpr std::array<std::pair<A, std::string_view>, 3> entries{{
        {A::Spring, "Spring"}, {A::BoomBox, "BoomBox"}, {A::CustomSpring, "CustomSpring"},
    }};
};

class AnimationCurvesPrefab : public engine::Behaviour {
public:
    static constexpr const char* CURVES_ASSET = "data/AnimationCurves";

    std::vector<engine::AnimationCurve> animationCurves;

    // The curve of that kind. A kind past the list is a data error: it is logged and a
    // straight line from (0, 0) to (1, 1) stands in.
    const engine::AnimationCurve& GetCurveByType(AnimationCurves type) const;

    // The curves of a curve asset, in its order; empty (logged) when it is missing or bad.
    static std::vector<engine::AnimationCurve> LoadCurves(std::string_view resourcePath);
    // A curve from a list of keys, each [time, value] or [time, value, inTangent, outTangent];
    // a key of another form is logged (naming `where`) and left out.
    static engine::AnimationCurve CurveFromKeys(const nlohmann::json& keys, const std::string& where);
};
