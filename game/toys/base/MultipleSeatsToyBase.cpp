/*
 * Runs the stay of one creature per seat and lets an owning toy decide when a seated creature may
 * get up. A seat reports to its owner at the end of equipping, and when the stay runs out it hands
 * the owner a callback that does the actual removal. The owner keeps no running tally: it recounts
 * from the seats' own flags on these reports and on each Update. A seat's flag therefore has to be
 * right before the owner is told.
 */
#include "game/toys/base/MultipleSeatsToyBase.h"

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/world/creatures/AnimalBehaviour.h"

// --- SeatBase ---------------------------------------------------------------------------------

void SeatBase::Init() {
    // A seat sits on its owner: no depth adjustment of its own.
    SetItemTransform(&GetTransform());
    state = ToyState::Empty;
    jumpState = AnimalJumpState::InAir;
}

void SeatBase::BeginEquip(AnimalBehaviour* creature, bool instant) {
    ToyBase::BeginEquip(creature, instant);
    if (creature) creature->SetState(AnimalState::InToy);
    equipedTimer = 0.0f;
}

void SeatBase::EndEquip() {
    if (collideableCol) collideableCol->SetEnabled(false);
    ToyBase::EndEquip();
    hasAnimal_ = true;
    // The flag is already set at this point, so the owner's recount includes this creature.
    if (toy) toy->SeatEquipped(*this);
}

void SeatBase::EquipedUpdate() {
    equipedTimer += engine::Time::DeltaTime();
    // Position and rotation are copied on each call, so the creature follows a seat that moves.
    // The offset is added as it is, without being turned by the snap point's rotation.
    if (AnimalBehaviour* creature = animal.Get(); creature && toySnapPosition) {
        engine::Transform& body = creature->GetTransform();
        body.SetPosition(toySnapPosition->Position() + animalPosOffset);
        body.SetRotation(toySnapPosition->Rotation());
    }
    if (timeInToy > 0.0f && equipedTimer >= timeInToy) {
        BeginRemove(animal.Get());
        // The owner may hold on to the callback. Restarting the timer means the seat asks again
        // after another full timeInToy, not on the next frame.
        equipedTimer = 0.0f;
    }
}

// With an owner, the seat stays occupied until the callback runs, so it is still counted and not
// offered as free. The callback may run much later, so it holds Refs and does nothing if the seat
// is gone.
void SeatBase::BeginRemove(AnimalBehaviour* creature) {
    if (toy == nullptr) {
        hasAnimal_ = false;
        ToyBase::BeginRemove(creature);
        return;
    }
    engine::Ref<AnimalBehaviour> leaving(creature);
    engine::Ref<SeatBase> self(this);
    toy->SeatUnequipped(*this, [self, leaving] {
        SeatBase* seat = self.Get();
        if (seat == nullptr) return;
        if (seat->collideableCol) seat->collideableCol->SetEnabled(true);
        seat->hasAnimal_ = false;
        // The base version is named explicitly: the seat's own override would ask the owner again
        // instead of letting the creature go.
        seat->ToyBase::BeginRemove(leaving.Get());
    });
}

void SeatBase::EndRemove() { ToyBase::EndRemove(); }

// Takes the creature out without asking. The flag is cleared before the owner is told, so its
// recount sees the seat as free, and the null callback means nothing waits for the owner's
// consent.
void SeatBase::TryForceRemove() {
    if (collideableCol) collideableCol->SetEnabled(true);
    hasAnimal_ = false;
    if (toy) toy->SeatUnequipped(*this, nullptr);
    EndRemove();
}

// --- MultipleSeatsToyBase -------------------------------------------------------------------

void MultipleSeatsToyBase::SeatEquipped(SeatBase&) { DetermineSeatedCount(); }

// Drops the callback, so a toy whose creatures should get up has to override this and run it.
void MultipleSeatsToyBase::SeatUnequipped(SeatBase&, std::function<void()>) { DetermineSeatedCount(); }

void MultipleSeatsToyBase::Update() {
    DetermineSeatedCount();
    // Runs before the touch is dropped below, so the touch can still be seen in its first phase.
    // Holding a finger down does not keep restarting the stays.
    ResetEquippedTimers();
    if (activeTouch && (activeTouch->touch.phase == engine::TouchPhase::Ended || engine::Input::GetMouseButtonUp(0))) {
        activeTouch.reset();
    }
}

bool MultipleSeatsToyBase::ShouldResetTimers() const {
    return activeTouch && activeTouch->touch.phase == engine::TouchPhase::Began;
}

void MultipleSeatsToyBase::ResetEquippedTimers() {
    if (!ShouldResetTimers()) return;
    for (const auto& seat : seats) {
        if (SeatBase* s = seat.Get()) s->equipedTimer = 0.0f;
    }
}

SeatBase* MultipleSeatsToyBase::GetEmptySeat() {
    // A shortcut on the last count. A seat that no longer exists is not counted, so the list below
    // can still turn out empty.
    if (seated == static_cast<int>(seats.size())) return nullptr;
    std::vector<SeatBase*> free;
    for (const auto& seat : seats) {
        if (SeatBase* s = seat.Get(); s && !s->HasAnimal()) free.push_back(s);
    }
    if (free.empty()) return nullptr;
    const int count = static_cast<int>(free.size());
    // Draws among the free seats, not seat numbers: with only seats 1 and 3 free, count is 2 and a
    // draw of 1 gives seat 3.
    const int pick = drawIndex ? drawIndex(0, count) : engine::Random::Range(0, count);
    return free[static_cast<std::size_t>(pick)];
}

bool MultipleSeatsToyBase::IsSeatEmpty(int index) const {
    if (index < 0 || index >= static_cast<int>(seats.size()) || !seats[static_cast<std::size_t>(index)]) {
        engine::Log::Info("seat " + std::to_string(index) + " not found!");
        // A missing seat reads as not empty, so nobody is sent to it.
        return false;
    }
    return !seats[static_cast<std::size_t>(index)]->HasAnimal();
}

int MultipleSeatsToyBase::GetSeatIndex(const SeatBase& seat) const {
    for (std::size_t i = 0; i < seats.size(); ++i) {
        if (seats[i].Get() == &seat) return static_cast<int>(i);
    }
    // Seats are compared by identity; -1 means the seat does not belong to this toy.
    return -1;
}

void MultipleSeatsToyBase::DetermineSeatedCount() {
    seated = 0;
    for (const auto& seat : seats) {
        if (SeatBase* s = seat.Get(); s && s->HasAnimal()) ++seated;
    }
}

SeatBase* MultipleSeatsToyBase::GetClosestSeatToPoint(const engine::Vector2& point, bool hasAnimal) const {
    SeatBase* best = nullptr;
    // Starting from infinity lets the first qualifying seat win. Distances of 3, 1 and 1 give the
    // second seat, because an equal distance does not replace it.
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& seat : seats) {
        SeatBase* s = seat.Get();
        if (s == nullptr || s->HasAnimal() != hasAnimal) continue;
        const engine::Vector3 at = s->toySnapPosition ? s->toySnapPosition->Position() : s->GetTransform().Position();
        const float distance = engine::Vector2::Distance({at.x, at.y}, point);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = s;
        }
    }
    return best;
}
