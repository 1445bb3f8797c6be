// PutObjectOnGround: stands its object on the room's floor line on its first frame: the
// height follows from the depth (RoomBase::GetYFromZ), x and z stay as placed.
#pragma once

#include "engine/core/Component.h"

class PutObjectOnGround : public engine::Behaviour {
public:
    void Start() override;
};
