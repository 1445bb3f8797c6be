// Toys that seat several creatures at once. Each seat is a one-creature toy (SeatBase)
// that tells its owner when a creature sits down and asks it before the creature gets up:
// the seat's creature jumps out only when the owner runs the `onEnd` it is handed.
//
//   class Bench : public MultipleSeatsToyBase {
//       void SeatUnequipped(SeatBase& seat, std::function<void()> onEnd) override {
//           MultipleSeatsToyBase::SeatUnequipped(seat, nullptr);
//           if (onEnd) onEnd();                       // let the creature go
//       }
//   };
//   bench->seats = {seatA, seatB};  bench->Init();
//
// MultipleSeatsSingleEntryToyBase adds one entry for a creature dropped on the whole toy;
// IPersistantToy marks a toy whose occupants are put back from saved seats at room load.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/Collider2D.h"
#include "game/world/items/IPersistantToy.h"
#include "game/toys/base/ToyBase.h"
#include "game/world/items/UnlockableItem.h"

class MultipleSeatsToyBase;

class SeatBase : public ToyBase {
public:
    engine::Collider2D* collideableCol = nullptr;  // the seat's touch collider, off while taken
    MultipleSeatsToyBase* toy = nullptr;            // the owner
    engine::Vector3 animalPosOffset;                // from the seat's snap point

    bool HasAnimal() const { return hasAnimal_; }
    void SetHasAnimal(bool has) { hasAnimal_ = has; }

    void Init() override;
    void OnTouch(const std::shared_ptr<WrenTouch>&) override {}
    void BeginEquip(AnimalBehaviour* creature, bool instant) override;
    void EndEquip() override;
    void EquipedUpdate() override;
    void BeginRemove(AnimalBehaviour* creature) override;
    void EndRemove() override;
    void TryForceRemove() override;

private:
    bool hasAnimal_ = false;
};

class MultipleSeatsToyBase : public UnlockableItem {
public:
    std::vector<engine::Ref<SeatBase>> seats;
    int seated = 0;

    const std::vector<engine::Ref<SeatBase>>& Seats() const { return seats; }

    // A creature has sat down on `seat` (the seat's EndEquip).
    virtual void SeatEquipped(SeatBase& seat);
    void Update() override;
    // The seat's creature should get up (`onEnd` set: run it to let it jump out) or was
    // taken out at once (`onEnd` empty).
    virtual void SeatUnequipped(SeatBase& seat, std::function<void()> onEnd);
    // A new touch on the toy restarts every seated creature's stay.
    virtual bool ShouldResetTimers() const;

    void ResetEquippedTimers();
    // A random free seat; none when every seat is taken.
    SeatBase* GetEmptySeat();
    // false, logged, for an index outside the seat list.
    bool IsSeatEmpty(int index) const;
    int GetSeatIndex(const SeatBase& seat) const;
    void DetermineSeatedCount();
    // Among the seats whose HasAnimal equals `hasAnimal`, the one whose snap point is
    // nearest in x and y (the earlier on a tie); none when no seat qualifies.
    SeatBase* GetClosestSeatToPoint(const engine::Vector2& point, bool hasAnimal) const;

    // Where random choices come from (min inclusive, max exclusive). Tests script it.
    std::function<int(int, int)> drawIndex;
};

class MultipleSeatsSingleEntryToyBase : public MultipleSeatsToyBase {
public:
    // A dragged creature was dropped on the whole toy.
    virtual void InteractWithAnimal(AnimalBehaviour* creature) = 0;
    bool TakeDroppedAnimal(AnimalBehaviour& creature) override {
        InteractWithAnimal(&creature);
        return true;
    }
};
