/*
 * Keeps the play pen's occupancy in its saved bed record and fills the seats from it again. Each
 * seat change goes through StoreSeat, which writes and saves at once, and TryLoadBabyIntoToy reads
 * the same entries back. Seat index and record index are the same number, so reordering the seats
 * would put creatures in the wrong places. Hovering is open while a seat is free and closed when
 * the last one is taken.
 */
#include "game/toys/base/ToyPlayPen.h"

#include <string>

#include "engine/core/Log.h"
#include "game/framework/BedDataManager.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/rooms/RoomBase.h"

namespace {

constexpr BedType PEN = BedType::PlayPen;

HoverFeedbackController* RoomHover() {
    RoomBase* room = RoomBase::instance();
    return room ? room->hoverFeedbackController.Get() : engine::FindObjectOfType<HoverFeedbackController>();
}

AnimalsManager* RoomAnimals() {
    if (RoomBase* room = RoomBase::instance()) return room->animalsManager.Get();
    return AnimalsManager::Instance();
}

}  // namespace

void ToyPlayPen::StoreSeat(SeatBase& seat, bool active, BabyTypes kind) {
    BedDataManager& beds = BedDataManager::Instance();
    BedData* record = beds.GetBedData(PEN);
    const int index = GetSeatIndex(seat);
    // A missing record or a seat outside it is skipped silently: the creature still sits or
    // leaves, but nothing is saved.
    if (record == nullptr || index < 0 || index >= static_cast<int>(record->Seats.size())) return;
    BedSeatSaveData& saved = record->Seats[static_cast<std::size_t>(index)];
    saved.IsActive = active;
    saved.AnimalType = kind;
    beds.SaveBedData(PEN);
}

void ToyPlayPen::SeatEquipped(SeatBase& seat) {
    DetermineSeatedCount();
    AnimalBehaviour* creature = seat.animal.Get();
    StoreSeat(seat, true, creature ? creature->AnimalType() : BabyTypes::None);
    if (creature && creature->animController && !idleAnimations.empty()) {
        creature->animController->LoopPlayAnimationList(idleAnimations);
    }
    // Runs after the recount, so the creature that takes the last seat is the one that closes the
    // pen to hovering.
    if (seated == static_cast<int>(seats.size())) {
        if (hoverFeedback) hoverFeedback->SetCanHover(false);
        if (HoverFeedbackController* hover = RoomHover()) hover->StopActiveHover();
    }
}

void ToyPlayPen::SeatUnequipped(SeatBase& seat, std::function<void()> onEnd) {
    DetermineSeatedCount();
    StoreSeat(seat, false, BabyTypes::None);
    if (hoverFeedback) hoverFeedback->SetCanHover(true);
    // Runs last, so the callback finds the seat already saved as empty.
    if (onEnd) onEnd();
}

void ToyPlayPen::InteractWithAnimal(AnimalBehaviour* creature) {
    SeatBase* seat = GetEmptySeat();
    if (seat == nullptr) return;
    seat->EquipToy(creature, false, false);
    if (hoverFeedback) {
        hoverFeedback->hoverTouch.reset();
        hoverFeedback->SetHovering(false);
    }
}

void ToyPlayPen::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    Touchable::OnTouch(touch);
    SeatBase* nearest = touch ? GetClosestSeatToPoint({touch->pos.x, touch->pos.y}, true) : nullptr;
    // A touch that finds a seat sends its creature out, unless it is a swipe. Swipes, and touches
    // that find no seat, start a hover instead.
    if (nearest && touch->gesture != TouchGesture::Swipe) {
        nearest->BeginRemove(nearest->animal.Get());
        return;
    }
    if (hoverFeedback) {
        hoverFeedback->hoverTouch = touch;
        hoverFeedback->SetHovering(true);
        hoverFeedback->hoveringTouch = true;
    }
}

void ToyPlayPen::TryLoadBabyIntoToy() {
    const std::string name(EnumName(PEN));
    BedData* record = BedDataManager::Instance().GetBedData(PEN);
    if (record == nullptr) {
        engine::Log::Error("Error while getting bed data. Bed type: " + name);
        return;
    }
    if (!record->hasSeatArray || record->Seats.empty()) {
        engine::Log::Error("Error while getting bed seat. Bed type: " + name + " no bed seats");
        return;
    }
    AnimalsManager* manager = RoomAnimals();
    for (std::size_t index = 0; index < record->Seats.size(); ++index) {
        const BedSeatSaveData& saved = record->Seats[index];
        if (!saved.IsActive) continue;
        AnimalBehaviour* creature = manager ? manager->FindAnimalByType(saved.AnimalType) : nullptr;
        // One bad entry does not stop the load: a creature that is not found, or already sits in a
        // toy, is logged and the next seat is tried. Without a manager this happens for each
        // active entry.
        if (creature == nullptr || creature->State() == AnimalState::InToy) {
            engine::Log::Error("Error while getting animal for bed. Bed type: " + name +
                               " animal type: " + std::string(EnumName(saved.AnimalType)));
            continue;
        }
        if (!IsSeatEmpty(static_cast<int>(index))) continue;
        engine::Log::Info(std::string(EnumName(saved.AnimalType)) + " is entering playpen from data");
        // The last argument asks for an instant entry, so a restored creature is seated without
        // jumping in.
        seats[index]->EquipToy(creature, false, true);
    }
}
