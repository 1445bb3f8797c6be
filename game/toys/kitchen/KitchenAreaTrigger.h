// KitchenAreaTrigger: the trigger around the kitchen's activity zone. Adults that walk
// into it lose their touch collider (so a tap meant for the kitchen never picks one up)
// and are sent walking; a newborn or egg in it is remembered. When a visit ends with a
// baby in the area, the adults still standing there are walked off to the room's right
// end, so the babies that come back into view are not hidden behind them.
//
//   area->TryMoveAnimalsOutOfArea();     // as the kitchen's visit starts to end
//   area->TryEnableDisabledColliders();  // once it has ended
//
// Adults are seen by their 3D body (the sphere of the "Animal" object); babies have only
// a 2D collider, so the area also carries a 2D trigger on a kinematic body for them.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AnimalBehaviour;

class KitchenAreaTrigger : public engine::Behaviour {
public:
    static constexpr const char* ANIMAL_OBJECT_TAG = "Animal";
    static constexpr const char* ANIMAL_BABY_OBJECT_TAG = "AnimalBaby";
    // How far apart the walked-off adults stand, and how far the first one stays from the
    // room's right end.
    static constexpr float MOVE_OUT_SPACING = 1.4f;
    static constexpr float MOVE_OUT_MARGIN = 1.0f;
    static constexpr float MOVE_OUT_HEIGHT = 3.0f;

    std::vector<engine::Ref<AnimalBehaviour>> animalsInArea;
    bool hasBabyAnimalsInArea = false;

    // With a baby in the area: every listed adult not in a toy goes to
    // (right end - 1 - 1.4 x its place in the list, 3, its own depth) and walks.
    void TryMoveAnimalsOutOfArea();
    // Every listed adult gets its touch collider back; the list and the baby flag clear.
    void TryEnableDisabledColliders();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    bool Listed(const AnimalBehaviour& creature) const;
};
