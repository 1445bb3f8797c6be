// RunnerBedBehaviour: the main room's runner bed. A creature that comes in lies down on it
// (always with a jump, an instant entry too), the camera slowly zooms onto it, and
// `timeToSwitchScene` seconds later the room leaves for the runner with that creature.
// From the entry on the room takes no touches and the camera cannot be dragged; taps on
// the occupied bed do nothing.
//
//   bed->timeToSwitchScene = 2.0f;
//   bed->EquipToy(creature, false, true);   // "Runner_isPlayed" = 1, jump, lie down, leave
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/toys/base/ToyBase.h"

namespace Toys {

class RunnerBedBehaviour : public ToyBase {
public:
    static constexpr const char* RUNNER_BED_SAVED_DATA_KEY = "RunnerBedFirstTime";
    static constexpr float CAMERA_ZOOM = 0.2f;

    static engine::Event<>& OnRunnerBedEntered();

    float timeToSwitchScene = 2.0f;   // template
    engine::Vector3 layingDownOffset;  // template: where the creature lies, from the bed
    float sqatTimer = 0.0f;

    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    bool EquipToy(AnimalBehaviour* creature, bool selfEquipped, bool instant) override;
    void BeginEquip(AnimalBehaviour* creature, bool instant) override;
    void UpdateInAir() override { ToyBase::UpdateInAir(); }
    void Update() override;

private:
    void LieDown(AnimalBehaviour& creature);
    engine::Routine SwitchScene(float seconds);
};

}  // namespace Toys
