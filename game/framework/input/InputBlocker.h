// InputBlocker: something that can hold touch routing back, such as the popup registry
// while a popup is open. The router asks the blockers wired into it every frame.
#pragma once

#include "engine/core/Component.h"

class InputBlocker : public engine::Behaviour {
public:
    virtual bool IsBlocking() const = 0;
};
