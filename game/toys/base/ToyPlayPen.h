// ToyPlayPen: a pen of five seats for small creatures. A creature dropped on the pen takes
// a random free seat and stays until a tap on the pen takes the nearest one out (its seats
// have no time limit); the seats are saved as the "PlayPen" bed record on every change and
// the pen's creatures are put back when the room loads.
//
//   pen->Init();                 // the room, once the pen is placed
//   pen->TryLoadBabyIntoToy();   // after the room's creatures are there
#pragma once

#include <vector>

#include "game/framework/BabyTypes.h"
#include "game/framework/animation/SpineAni.h"
#include "game/toys/base/MultipleSeatsToyBase.h"

class ToyPlayPen : public MultipleSeatsSingleEntryToyBase, public IPersistantToy {
public:
    std::vector<SpineAni> idleAnimations;  // played on the seated creatures, one after another

    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    void Init() override { UnlockableItem::Init(); }
    void SeatEquipped(SeatBase& seat) override;
    void SeatUnequipped(SeatBase& seat, std::function<void()> onEnd) override;
    void InteractWithAnimal(AnimalBehaviour* creature) override;
    void TryLoadBabyIntoToy() override;

private:
    void StoreSeat(SeatBase& seat, bool active, BabyTypes kind);
};

// A scene marker of a pen seat; it has no behaviour.
class PlayPenSeat : public engine::Behaviour {};
