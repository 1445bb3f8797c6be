// The restaurant's scenes: the serving scenes FastFood, Diner and Restaurant and the map
// they are opened from.
//
//   RegisterRestaurantScenes();     // once, with the other scenes
#pragma once

void RegisterRestaurantScenes();
// The splash effect of the plate.
void RegisterRestaurantPrefabs();
