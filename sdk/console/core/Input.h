// Input: the console's unlock field object. It only shows and hides itself; the text
// field inside it is the console's `input_field`.
#pragma once

#include "engine/core/Component.h"

namespace Wrenfield::Utils::Debug::Console {

class Input final : public engine::Behaviour {
public:
    void SetActive(bool active);
};

}  // namespace Wrenfield::Utils::Debug::Console
