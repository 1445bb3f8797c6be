// The room's touch router and camera drag, switched off together while a toy takes its
// creature to another scene and on again just before the room leaves.
#pragma once

#include "game/framework/camera/CameraMovement.h"
#include "game/framework/input/InputManager.h"

namespace Toys {

inline void SetRoomInputEnabled(bool enabled) {
    if (CameraMovement* camera = CameraMovement::Instance()) camera->SetEnabled(enabled);
    if (InputManager* input = InputManager::Instance()) input->SetEnabled(enabled);
}

}  // namespace Toys
