// The star hunt's templates and the main room's part of it, all shaped by
// assets/data/rooms/Stars.json: "CollectableStar", "LockedEgg", "StarSparkle" and the
// hints popup "StarHintsPopup"; BuildStarHunt, which puts the stars bar on the room's
// canvas and the (inactive) controller with its star spots into the room; and the bar
// itself, which the sticker collections share (a part with "anchor", "position", "size",
// "look", "icon", "text" and "flashColor").
#pragma once

#include "engine/render/Camera.h"
#include "engine/core/Transform.h"

#include <nlohmann/json.hpp>

class CameraMovement;
class CollectableStarsController;
class PopupsManager;
class StarsBar;

namespace StarsPrefabs {

constexpr const char* LAYOUT = "data/rooms/Stars";

void Register();
StarsBar* BuildStarsBar(engine::Transform& canvas, const nlohmann::json& part);
CollectableStarsController* BuildStarHunt(engine::Transform& canvas, engine::Camera* camera, CameraMovement* cameraMovement,
                                          PopupsManager* popups);

}  // namespace StarsPrefabs
