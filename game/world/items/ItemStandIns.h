// Narrow stand-ins for room items whose own parts come later: the activity toys.
// Each holds only what the item display and the games popup ask of it; the classes that
// replace them keep these names and members.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/framework/GameLists.h"
#include "game/toys/base/ToyBase.h"
#include "game/toys/machines/greenhouse/ToyGreenhouse.h"
#include "game/world/items/UnlockableItem.h"

class AnimalBehaviour;

// --- activity toys ----------------------------------------------------------------------------
// The activity toys the games popup sends creatures into. Each saves its activity's played
// flag and then takes the creature as any toy does; the activities give them their own
// behaviour later.
class ActivityToyStandIn : public ToyBase {
public:
    bool EquipToy(AnimalBehaviour* creature, bool selfEquipped, bool instant) override;

protected:
    virtual ActivitiesList Activity() const = 0;
};
