// The garden scene ("Gardening"), built from assets/data/gardening/Garden.json and the
// plant catalogue: the background areas, three spots with hole and plant, the basket, the
// seed bubble, the fruit shelf, the buttons and the coins bar, and the driver that runs
// them.
//
//   engine::SceneManager::RegisterScene("Gardening", BuildGardening);
//
// Scripts find its objects by name: "GardeningHole_0".."_2", "GardeningPlant_0".."_2",
// "GardeningSpot_0".., "Seed_<kind>", "HomeButton", "FruitsButton", "RecipesButton",
// "Basket", "FruitShelf", "SeedShopBubble".
#pragma once

namespace engine {
class Scene;
}

void BuildGardening(engine::Scene& scene);
