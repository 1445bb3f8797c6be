// Narrow stand-ins for room items whose own parts come later: the portal box, the
// greenhouse and the activity toys.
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
#include "engine/render/PlaceholderLook.h"
#include "game/framework/GameLists.h"
#include "game/framework/data/BuyableScriptableObject.h"
#include "game/toys/base/ToyBase.h"
#include "game/world/items/UnlockableItem.h"

class AnimalBehaviour;

// The chained box that opens into the portal once both lock creatures have grown up.
class PortalBox : public engine::Behaviour {
public:
    engine::Event<> OnBoxOpen;
    bool initialised = false;

    void Init(bool isPirateUnlocked, bool isPrincessUnlocked, int bonusCoins) {
        initialised = true;
        engine::Log::Info("PortalBox: set up (locks " + std::to_string(isPirateUnlocked) + ", " +
                          std::to_string(isPrincessUnlocked) + ", bonus " + std::to_string(bonusCoins) + ")");
    }
    void UnlockLock(bool first, AnimalBehaviour*) {
        engine::Log::Info(std::string("PortalBox: lock ") + (first ? "1" : "2") + " opened");
    }
    void PlayFx(const engine::Vector3&) {}
};

// The greenhouse of the farmer creature; its unlock sequence comes with the greenhouse. A tap
// on it, or a creature sent into it, opens the garden.
class ToyGreenhouse : public ToyBase {
public:
    void UnlockGreenhouse() { engine::Log::Info("ToyGreenhouse: unlock sequence"); }
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    bool EquipToy(AnimalBehaviour* creature, bool selfEquipped, bool instant) override;
};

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

class WardrobeController : public ActivityToyStandIn {
protected:
    ActivitiesList Activity() const override { return ActivitiesList::DressUp; }
};
class ToyMirror : public ActivityToyStandIn {
public:
    bool locked = false;
    bool EquipToy(AnimalBehaviour* creature, bool selfEquipped, bool instant) override {
        if (locked) return false;
        return ActivityToyStandIn::EquipToy(creature, selfEquipped, instant);
    }

protected:
    ActivitiesList Activity() const override { return ActivitiesList::MakeUp; }
};
