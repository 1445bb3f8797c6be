/*
 * Gives a sweet its push, its look and its end in a puff, and registers the prefab that wires the
 * component to its sprite, body and colliders. RegisterPrefab has to run before a sweet can be
 * made from PREFAB.
 */
#include "game/world/birthday/BirthdayCandy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/input/Collideable.h"
#include "game/world/rooms/RoomBase.h"

// The push is a single impulse, so a heavier body flies more slowly; without a body nothing
// happens.
void BirthdayCandy::Fling(const engine::Vector3& direction) {
    if (engine::Rigidbody* body = rb.Get()) body->AddForce(direction, engine::ForceMode::Impulse);
}

void BirthdayCandy::SetSprite(const engine::PlaceholderLook& look) {
    if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->SetLook(look);
}

void BirthdayCandy::OnClick() {
    if (RoomBase* room = RoomBase::instance()) room->SpawnParticles(room->poofParticlesPrefab, GetTransform().Position());
    engine::GameObject::Destroy(&GetGameObject());
}

void BirthdayCandy::RegisterPrefab() {
    // A repeated call keeps the first registration.
    if (engine::Prefabs::Has(PREFAB)) return;
    engine::Prefabs::Register(PREFAB, [](engine::GameObject& root) {
        auto* candy = root.AddComponent<BirthdayCandy>();
        candy->spriteRenderer = root.AddComponent<engine::SpriteRenderer>();
        engine::PlaceholderLook look;
        look.shape = engine::Shape::Ellipse;
        look.size = {0.35f, 0.25f};
        candy->spriteRenderer->SetLook(look);
        // The 3D sphere belongs to the 3D body added next. The 2D circle below has twice its
        // radius.
        root.AddComponent<engine::SphereCollider>()->SetRadius(0.15f);
        candy->rb = root.AddComponent<engine::Rigidbody>();
        root.AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
        root.AddComponent<Collideable>()->touchable = candy;
    });
}
