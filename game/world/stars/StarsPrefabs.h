// The star hunt's templates and the main room's part of it, all shaped by
// assets/data/rooms/Stars.json: "CollectableStar", "LockedEgg", "StarSparkle" and the
// hints popup "StarHintsPopup", and BuildStarHunt, which puts the stars bar on the room's
// canvas and the (inactive) controller with its star spots into the room.
#pragma once

#include "engine/render/Camera.h"
#include "engine/core/Transform.h"

class CameraMovement;
class CollectableStarsController;
class PopupsManager;

namespace StarsPrefabs {

constexpr const char* LAYOUT = "data/rooms/Stars";

void Register();
CollectableStarsController* BuildStarHunt(engine::Transform& canvas, engine::Camera* camera, CameraMovement* cameraMovement,
                                          PopupsManager* popups);

}  // namespace StarsPrefabs
