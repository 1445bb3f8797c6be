// DirtSpawner: lays dirt in the second room for the time the player spent elsewhere: one
// piece per 2 s since a room last loaded its creatures (PlayerDataManager::LastTime), at
// most 15, spread over the spawn width. About three of four pieces are paw prints, the
// rest leaves. Dirt is not saved; the vacuum cleaner picks it up.
//
//   spawner->Init();   // the second room, first thing when it starts
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"

class DirtSpawner : public engine::Behaviour {
public:
    static constexpr int MAX_DIRT_COUNT = 15;
    static constexpr float DIRT_FILL_TIME = 30.0f;  // seconds away for the full count
    static constexpr float PAW_PRINT_SHARE = 0.25f;  // a random value above it picks a paw print

    std::string pawPrint = "Dirt/PawPrint";     // templates of the two kinds of dirt
    std::string plantLeaf = "Dirt/PlantLeaf";
    engine::Vector2 spawnWidth{-6.0f, 12.0f};   // start and end of the x range
    engine::Vector2 spawnHeight{-4.4f, -2.2f};  // bounds of the depth range
    engine::Transform* spawnableParent = nullptr;

    // How many pieces `secondsAway` seconds give.
    static int DirtCount(double secondsAway);
    void Init();
};
