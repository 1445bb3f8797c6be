/*
 * Keeps a list of the adults inside the kitchen's area and a flag for babies, and uses both to
 * tidy up when a visit ends. The trigger events fill the list and the flag.
 * TryMoveAnimalsOutOfArea has to run before TryEnableDisabledColliders, because the latter empties
 * the list and lowers the flag that the former depends on.
 */
#include "game/toys/kitchen/KitchenAreaTrigger.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics3d/Collider.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/creatures/MindBubble.h"
#include "game/world/rooms/RoomBase.h"

namespace {

// The room's right end without its extension; the default room's when no room runs.
float RoomRightWithoutExt() { return RoomBase::instance() ? RoomBase::instance()->RoomWidthRightWithoutExt() : 7.0f; }

void SetTouchCollider(AnimalBehaviour& creature, bool enabled) {
    if (creature.collideableCollider) creature.collideableCollider->SetEnabled(enabled);
}

}  // namespace

bool KitchenAreaTrigger::Listed(const AnimalBehaviour& creature) const {
    return std::any_of(animalsInArea.begin(), animalsInArea.end(),
                       [&](const engine::Ref<AnimalBehaviour>& listed) { return listed.Get() == &creature; });
}

void KitchenAreaTrigger::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.GetGameObject();
    if (object.CompareTag(ANIMAL_BABY_OBJECT_TAG)) {
        // A baby only raises the flag and keeps its touch collider. Its leaving does not lower the
        // flag again; that waits for TryEnableDisabledColliders.
        hasBabyAnimalsInArea = true;
        return;
    }
    if (!object.CompareTag(ANIMAL_OBJECT_TAG)) return;
    auto* creature = object.GetComponent<AnimalBehaviour>();
    if (creature == nullptr) return;
    // This applies to a creature in a toy as well; only its state and its thought bubble are left
    // alone.
    SetTouchCollider(*creature, false);
    if (creature->State() != AnimalState::InToy) {
        creature->SetWalkstate();
        if (creature->mindBubble) creature->mindBubble->Hide();
    }
    // A body can report twice (two shapes, or a re-enabled collider): list it once.
    if (!Listed(*creature)) animalsInArea.emplace_back(creature);
}

void KitchenAreaTrigger::OnTriggerExit(engine::Collider& other) {
    engine::GameObject& object = other.GetGameObject();
    if (!object.CompareTag(ANIMAL_OBJECT_TAG)) return;
    auto* creature = object.GetComponent<AnimalBehaviour>();
    if (creature == nullptr) return;
    SetTouchCollider(*creature, true);
    // Entries whose creature no longer exists are dropped along with the one that leaves.
    std::erase_if(animalsInArea, [&](const engine::Ref<AnimalBehaviour>& listed) {
        return !listed || listed.Get() == creature;
    });
}

void KitchenAreaTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.GetGameObject().CompareTag(ANIMAL_BABY_OBJECT_TAG)) hasBabyAnimalsInArea = true;
}

void KitchenAreaTrigger::TryMoveAnimalsOutOfArea() {
    if (!hasBabyAnimalsInArea) return;
    const float right = RoomRightWithoutExt();
    for (std::size_t i = 0; i < animalsInArea.size(); ++i) {
        AnimalBehaviour* creature = animalsInArea[i].Get();
        // The place counts skipped creatures too, so no two walked-off adults share a spot.
        if (creature == nullptr || creature->State() == AnimalState::InToy) continue;
        engine::Transform& at = creature->GetTransform();
        // With the right end at 7, places 0, 1 and 2 in the list give x = 6, 4.6 and 3.2.
        const float x = right - MOVE_OUT_MARGIN - MOVE_OUT_SPACING * static_cast<float>(i);
        at.SetPosition({x, MOVE_OUT_HEIGHT, at.Position().z});
        creature->SetWalkstate();
    }
}

void KitchenAreaTrigger::TryEnableDisabledColliders() {
    // Adults still inside have had no exit event to turn their colliders back on, so it is done
    // here before the list forgets them.
    for (const engine::Ref<AnimalBehaviour>& listed : animalsInArea) {
        if (AnimalBehaviour* creature = listed.Get()) SetTouchCollider(*creature, true);
    }
    animalsInArea.clear();
    hasBabyAnimalsInArea = false;
}
