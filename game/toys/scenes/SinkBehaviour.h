// SinkBehaviour: the main room's sink. A creature that comes in jumps to the basin (an
// instant entry stands it there at once) and `timeToSwitchScene` seconds after landing the
// room leaves for teeth cleaning with that creature. The sink keeps the creature's kind
// from the landing on, so the change of scene happens (and the room's input comes back)
// even when the creature was taken out of the sink meanwhile.
//
//   sink->EquipToy(creature, false, true);   // "Teeth_isPlayed" = 1, "SinkFirstTime" = 1
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/framework/BabyTypes.h"
#include "game/toys/base/ToyBase.h"

namespace Toys {

class SinkBehaviour : public ToyBase {
public:
    bool StartsActivity(ActivitiesList activity) const override { return activity == ActivitiesList::Teeth; }
    static constexpr const char* SINK_FIRST_TIME = "SinkFirstTime";

    static engine::Event<>& OnSinkEntered();

    float timeToSwitchScene = 1.5f;  // template, below timeInToy
    float sqatTimer = 0.0f;

    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    bool EquipToy(AnimalBehaviour* creature, bool selfEquipped, bool instant) override;
    void BeginEquip(AnimalBehaviour* creature, bool instant) override;
    void UpdateInAir() override { ToyBase::UpdateInAir(); }
    void EndEquip() override;

private:
    engine::Routine SwitchScene(float seconds, BabyTypes kind);
};

}  // namespace Toys
