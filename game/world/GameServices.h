// ConnectGameServices: plugs the game's services into the engine and into each other
// once at start-up: touch routing sees the world through the main camera and the UI
// through the event system (with the scene transition's cover first), animation sounds
// play through the sound controller, and spline points snap to the ground through the
// 3D world's ray casts.
#pragma once

void ConnectGameServices();
