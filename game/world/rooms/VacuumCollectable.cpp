/*
 * Switches a piece's collider off and then ends it by type, with an alpha tween for dirt or a
 * forwarded tap for trash.
 */
#include "game/world/rooms/VacuumCollectable.h"

#include "engine/physics3d/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/world/rooms/TrashBehaviour.h"

void VacuumCollectable::Collect() {
    // Goes off before anything else, so the piece does not collide again during the half-second
    // fade.
    if (col) col->SetEnabled(false);
    switch (type) {
        case VacuumPickableType::Dirt:
            if (spriteRenderer) {
                engine::SpriteRenderer* sprite = spriteRenderer;
                sprite->SetColor(engine::Color::White());
                engine::Tweens::Value(1.0f, 0.0f, DIRT_FADE_TIME, [sprite](float alpha) {
                    sprite->SetColor({1.0f, 1.0f, 1.0f, alpha});
                }).SetTarget(this);
            }
            break;
        case VacuumPickableType::Trash:
            if (TrashBehaviour* piece = touchable.Get()) piece->Tap();
            break;
    }
}
