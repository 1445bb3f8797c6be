#include "game/framework/decor/SpacePrototype.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/ui/EventSystem.h"

void SpaceController::Update() {
    const float dt = engine::Time::DeltaTime();
    Spawn();
    MoveJoystick();
    if (!transformJoystick || !playerTransform || joystickDistance <= 0.0f) return;
    const engine::Vector3 offset = transformJoystick->LocalPosition();
    if (offset.Magnitude() > 0.0f) {
        engine::Vector3 position = playerTransform->Position() + offset / joystickDistance * dt * playerSpeed;
        position.x = std::clamp(position.x, -PLAYER_LIMIT_X, PLAYER_LIMIT_X);
        position.y = std::clamp(position.y, -PLAYER_LIMIT_Y, PLAYER_LIMIT_Y);
        playerTransform->SetPosition(position);
    }
}

// The timers keep what is left over, so the rates hold on average, with at most one of
// each per frame.
void SpaceController::Spawn() {
    const float dt = engine::Time::DeltaTime();
    enemyTimer += dt;
    if (enemyTimer >= enemyRate) {
        enemyTimer -= enemyRate;
        if (!enemySpawns.empty() && engine::Prefabs::Has(enemyTemplate)) {
            engine::Transform* spawn =
                enemySpawns[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(enemySpawns.size())))];
            if (spawn) {
                engine::Prefabs::Instantiate(enemyTemplate, spawn->Position(),
                                             engine::Quaternion::Euler({0.0f, 0.0f, 90.0f}));
            }
        }
    }
    fireTimer += dt;
    if (fireTimer >= fireRate) {
        fireTimer -= fireRate;
        if (playerFirePoint && engine::Prefabs::Has(projectileTemplate)) {
            engine::Prefabs::Instantiate(projectileTemplate, playerFirePoint->Position(), engine::Quaternion::Identity());
        }
    }
}

void SpaceController::MoveJoystick() {
    const engine::Vector3 mouse = engine::Input::MousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        engine::ui::EventSystem* events = uiEventSystem ? uiEventSystem : engine::ui::EventSystem::Current();
        if (events) {
            const auto hits = events->RaycastAt({mouse.x, mouse.y});
            if (!hits.empty() && hits.front().gameObject && hits.front().gameObject->CompareTag("Joystick")) {
                joystickClicked = true;
            }
        }
    }
    if (!transformJoystick) return;
    if (engine::Input::GetMouseButtonUp(0)) {
        joystickClicked = false;
        transformJoystick->SetLocalPosition({0, 0, 0});
    } else if (joystickClicked) {
        transformJoystick->SetPosition({mouse.x, mouse.y, transformJoystick->Position().z});
        engine::Vector3 local = transformJoystick->LocalPosition();
        if (local.Magnitude() > joystickDistance) local = local.Normalized() * joystickDistance;
        transformJoystick->SetLocalPosition(local);
    } else {
        transformJoystick->SetLocalPosition({0, 0, 0});
    }
}

void SpaceEnemy::Awake() { startY = GetTransform().Position().y; }

void SpaceEnemy::Update() {
    const float dt = engine::Time::DeltaTime();
    timer += dt;
    engine::Vector3 position = GetTransform().Position();
    position.x -= dt * moveSpeed;
    position.y = startY + yAmplitude * std::sin(timer * yFreq) - 0.5f * yAmplitude;
    GetTransform().SetPosition(position);
}

void SpaceEnemy::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("Projectile")) engine::Object::Destroy(&GetGameObject());
}

void SpaceProjectile::Update() {
    GetTransform().SetPosition(GetTransform().Position() + GetTransform().Right() * (moveSpeed * engine::Time::DeltaTime()));
}
