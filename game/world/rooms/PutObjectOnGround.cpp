/*
 * Sets the world height once from the world depth, so later moves in depth are not followed.
 */
#include "game/world/rooms/PutObjectOnGround.h"

#include "engine/core/Transform.h"
#include "game/world/rooms/RoomBase.h"

void PutObjectOnGround::Start() {
    engine::Transform& transform = GetTransform();
    engine::Vector3 position = transform.Position();
    position.y = RoomBase::GetYFromZ(position.z);
    transform.SetPosition(position);
}
