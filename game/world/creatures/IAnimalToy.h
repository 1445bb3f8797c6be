// IAnimalToy: what a creature needs of the toy it is in: getting in, sitting in it,
// getting out, and the hat rules while it is there. The room's toys implement it (ToyBase);
// a creature keeps the toy it sits in (AnimalBehaviour::toy) and asks it whether it may be
// taken out.
//
//   if (creature->CanEnterToys()) toy->EquipToy(creature, true, false);
//   if (toy->AnimalCanBeRemovedManually() && toy->CurrentToyState() == ToyState::Equipped) {
//       toy->SetSquatBeforeJump(false);
//       toy->BeginRemove(creature);
//   }
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <utility>

#include "game/framework/EnumNames.h"

class AnimalBehaviour;
class WrenTouch;

enum class ToyState : int { Empty = 0, Equipping = 1, Equipped = 2, Removing = 3, Removed = 4 };

template <>
struct EnumNames<ToyState> {
    using T = ToyState;
    static constexpr std::array<std::pair<T, std::string_view>, 5> entries{{
        {T::Empty, "Empty"}, {T::Equipping, "Equipping"}, {T::Equipped, "Equipped"},
        {T::Removing, "Removing"}, {T::Removed, "Removed"},
    }};
};

// Where a creature is in a jump into or out of a toy (or a cannon's flight).
enum class AnimalJumpState : int { Start = 0, InAir = 1, End = 2, Neutral = 3 };

class IAnimalToy {
public:
    virtual ~IAnimalToy() = default;

    // Puts a creature into the toy; false (nothing changed) when refused. `selfEquipped`:
    // it came in by itself; `instant`: seated at once, without a jump.
    virtual bool EquipToy(AnimalBehaviour* creature, bool selfEquipped, bool instant) = 0;
    // The creature jumps out to a point beside the toy.
    virtual void BeginRemove(AnimalBehaviour* creature) = 0;
    // Ends the stay at once (before the room moves the creature away).
    virtual void TryForceRemove() = 0;
    virtual ToyState CurrentToyState() const = 0;
    // Whether the jump out starts with the squat wind-up.
    virtual void SetSquatBeforeJump(bool squat) = 0;

    // Whether a swipe, a teleport or an activity may take the creature out.
    virtual bool AnimalCanBeRemovedManually() const = 0;
    virtual bool AnimalCanBeTeleportedOut() const = 0;
    virtual bool AnimalCanBeTeleportedOutForActivity() const = 0;
    // A touch on the seated creature goes on to the toy when this is true.
    virtual bool CanTransferAnimalTouchToToy() const = 0;
    virtual void OnTouch(const std::shared_ptr<WrenTouch>& touch) = 0;

    // The hat comes off while the creature uses a toy that asks for it, and back on after.
    virtual void TryHideHat() = 0;
    virtual void TryShowHiddenHat() = 0;
};
