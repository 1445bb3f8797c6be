// ActionButton: the console's hidden hot spot. Every press of the primary pointer (the
// first touch or the left mouse button) inside its rectangle counts one, a press
// anywhere else starts the count again; the console opens its unlock field at seven.
//
//   object->AddComponent<ActionButton>();     // on a UI object whose rectangle is the spot
//   if (ActionButton::ActionCounted >= 7) ...
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Event.h"


namespace Wrenfield::Utils::Debug::Console {

class ActionButton final : public engine::Behaviour {
public:
    // Consecutive presses inside a hot spot, shared by every hot spot.
    static inline int ActionCounted = 0;

    engine::Ref<engine::ui::RectTransform> rect_transform;

    void Start() override;
    void Update() override;

    // Counts one press at this screen point (origin bottom-left).
    void Press(const engine::Vector2& screenPoint);
    // The primary pointer's press of this frame, if any.
    static bool PrimaryPressed(engine::Vector2& screenPoint);

private:
    engine::Rect screenRect;
};

}  // namespace Wrenfield::Utils::Debug::Console
