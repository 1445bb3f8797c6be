/*
 * Hides the unlock field by switching off its whole game object.
 */
#include "sdk/console/core/Input.h"

#include "engine/core/GameObject.h"

namespace Wrenfield::Utils::Debug::Console {

void Input::SetActive(bool active) { GetGameObject().SetActive(active); }

}  // namespace Wrenfield::Utils::Debug::Console
