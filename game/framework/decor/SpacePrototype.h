// A small space-shooter prototype driven by an on-screen joystick: enemies come in from
// spawn points at a steady rate and weave, the player fires on its own. No scene of the
// game holds it; it is kept for trying ideas.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {
class EventSystem;
}

class SpaceController : public engine::Behaviour {
public:
    static constexpr float PLAYER_LIMIT_X = 10.0f;
    static constexpr float PLAYER_LIMIT_Y = 7.0f;

    engine::Transform* playerTransform = nullptr;
    engine::Transform* playerFirePoint = nullptr;
    engine::Transform* transformJoystick = nullptr;
    engine::ui::EventSystem* uiEventSystem = nullptr;  // the current one when unset
    float playerSpeed = 1.0f;
    float joystickDistance = 128.0f;
    bool joystickClicked = false;
    std::string projectileTemplate;  // prefab names
    std::string enemyTemplate;
    float fireRate = 0.5f;
    float fireTimer = 0.0f;
    float enemyTimer = 0.0f;
    float enemyRate = 1.0f;
    std::vector<engine::Transform*> enemySpawns;

    void Update() override;

private:
    void Spawn();
    void MoveJoystick();
};

class SpaceEnemy : public engine::Behaviour {
public:
    float startY = 0.0f;
    float moveSpeed = 1.0f;
    float yFreq = 1.0f;
    float yAmplitude = 1.0f;
    float timer = 0.0f;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

class SpaceProjectile : public engine::Behaviour {
public:
    float moveSpeed = 2.0f;
    void Update() override;
};
