// Ease: the shape of a tween's progress over its duration.
//
//   float k = Eases::Evaluate(Ease::OutBack, 0.5f);        // progress 0..1 in, eased value out
//   float soft = Eases::Evaluate(Ease::OutBack, 0.5f, 1.0f); // smaller overshoot
//   std::optional<Ease> e = Eases::Parse("easeInOutCubic");  // also "InOutCubic", "inOutCubic"
//
// The formulas are the standard Penner equations (back's overshoot 1.70158 by default).
// In, Out and InOut variants: In starts slow, Out ends slow, InOut does both.
// Back and elastic leave 0..1 on the way; every ease gives 0 at t = 0 and 1 at t = 1.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class Ease : std::uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

class Eases {
public:
    static constexpr float DEFAULT_OVERSHOOT = 1.70158f;
    static constexpr int COUNT = static_cast<int>(Ease::InOutBounce) + 1;

    // t is not clamped: callers pass 0..1.
    static float Evaluate(Ease ease, float t, float overshoot = DEFAULT_OVERSHOOT);

    // "OutCubic"
    static std::string_view Name(Ease ease);
    // Accepts the name, its lower-camel form and an "ease" prefix, in any letter case:
    // "OutCubic", "outCubic", "easeOutCubic", "EASEOUTCUBIC". Unknown text: nullopt.
    static std::optional<Ease> Parse(std::string_view text);
};

}  // namespace engine
