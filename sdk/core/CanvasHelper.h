// CanvasHelper: two values a scene sets on its UI canvas for the pages shown over it:
// the safe area of the screen and the orientation. It has no behaviour of its own.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"

namespace Wrenfield {

class CanvasHelper : public engine::Behaviour {
public:
    engine::Rect safeAreaRect;
    std::int32_t orientation = 0;
};

}  // namespace Wrenfield
