/*
 * Ties each stall's door to the creature on its seat. SeatEquipped starts the shutting move, and
 * the end of that move starts the shared waiting loop and the timed end sound. SeatUnequipped
 * starts the opening move, and its end plays the shout, after letting the creature go if that had
 * to wait for the door. MoveDoor carries both directions by chaining move, idle and callback. Init
 * has to run first, since it sizes the per-door lists and OpenDoor and CloseDoor ignore an index
 * outside them.
 */
#include "game/toys/simple/ToiletToy.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/framework/animation/SpineAnimationsController.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/sound/StopAndRelease.h"
#include "game/world/creatures/AnimalBehaviour.h"

namespace {

void PlayToiletSound(MainRoomToysSounds sound) {
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayMainRoomToySound(sound);
}

}  // namespace

ToiletToy::~ToiletToy() = default;

void ToiletToy::Init() {
    UnlockableItem::Init();
    // Sized by the doors, not the seats: with 3 doors and 4 seats, the opening call for seat 3
    // below is out of range and does nothing.
    doorStates.assign(skeletonAnim.size(), DoorState::Closed);
    spineAnimationsController.clear();
    for (engine::SkeletonAnimation* door : skeletonAnim) {
        // A missing door still takes a null entry, so that controllers, states and animations keep
        // the same index per stall.
        spineAnimationsController.push_back(door ? std::make_unique<SpineAnimationsController>(*door) : nullptr);
    }
    for (const auto& seat : seats) {
        if (SeatBase* s = seat.Get()) s->Init();
    }
    for (int i = 0; i < static_cast<int>(seats.size()); ++i) OpenDoor(i, nullptr);
}

int ToiletToy::StallOf(const SeatBase& seat) const { return std::max(0, GetSeatIndex(seat)); }

void ToiletToy::MoveDoor(int index, const std::vector<AnimationReference>& move,
                         const std::vector<AnimationReference>& idle, std::function<void()> onEnd) {
    const auto i = static_cast<std::size_t>(index);
    SpineAnimationsController* door = i < spineAnimationsController.size() ? spineAnimationsController[i].get() : nullptr;
    // The entry stays null when the door, its index in `move` or the animation itself is missing.
    // The callback then runs at once, so a stall without a moving door still reaches its final
    // state.
    auto entry = door && i < move.size() && move[i] ? door->PlayAnimation(move[i], 0, false) : nullptr;
    if (!entry) {
        if (onEnd) onEnd();
        return;
    }
    engine::Ref<ToiletToy> self = this;
    const AnimationReference rest = i < idle.size() ? idle[i] : nullptr;
    entry->OnComplete().Subscribe(this, [self, i, rest, onEnd = std::move(onEnd)](engine::TrackEntry& done) {
        // Dropped at the first completion, so the idle and `onEnd` follow a move once.
        done.OnComplete().UnsubscribeAll(self.Get());
        ToiletToy* toilet = self.Get();
        if (toilet == nullptr) return;
        if (rest && i < toilet->spineAnimationsController.size() && toilet->spineAnimationsController[i]) {
            toilet->spineAnimationsController[i]->PlayAnimation(rest, 0, true);
        }
        if (onEnd) onEnd();
    });
}

void ToiletToy::OpenDoor(int index, std::function<void()> onEnd) {
    if (index < 0 || index >= static_cast<int>(doorStates.size())) return;
    // Set before MoveDoor, which may call back before it returns. Set afterwards, Opening would
    // overwrite the Opened from that callback and stay.
    doorStates[static_cast<std::size_t>(index)] = DoorState::Opening;
    engine::Ref<ToiletToy> self = this;
    MoveDoor(index, openAnims, openIdleAnims, [self, index, onEnd = std::move(onEnd)] {
        ToiletToy* toilet = self.Get();
        if (toilet == nullptr) return;
        toilet->doorStates[static_cast<std::size_t>(index)] = DoorState::Opened;
        if (onEnd) onEnd();
    });
}

void ToiletToy::CloseDoor(int index, std::function<void()> onEnd, float timeInToy) {
    if (index < 0 || index >= static_cast<int>(doorStates.size())) return;
    doorStates[static_cast<std::size_t>(index)] = DoorState::Closing;
    engine::Ref<ToiletToy> self = this;
    MoveDoor(index, closeAnims, closeIdleAnims, [self, index, timeInToy, onEnd = std::move(onEnd)] {
        ToiletToy* toilet = self.Get();
        if (toilet == nullptr) return;
        // A second stall that shuts while the loop is playing joins it, so waitLoopSource holds
        // one sound at a time.
        if (!toilet->waitLoopSource) {
            if (SoundController* sounds = SoundController::Instance()) {
                toilet->waitLoopSource = sounds->PlayMainRoomToySound(MainRoomToysSounds::ToiletWait, {.isLooping = true});
            }
        }
        // The wait counts from the moment the door is shut, not from when the creature sat down.
        toilet->StartCoroutine(toilet->WaitForBabyToStopSitting(timeInToy));
        toilet->doorStates[static_cast<std::size_t>(index)] = DoorState::Closed;
        if (onEnd) onEnd();
    });
}

engine::Routine ToiletToy::WaitForBabyToStopSitting(float duration) {
    // A timeInToy of 10 waits 8 s; one of 1.5 would give -0.5 and is raised to 0, so the end sound
    // comes without a timed delay.
    co_await engine::WaitForSeconds(std::max(0.0f, duration - SECONDS_OFFSET));
    PlayToiletSound(MainRoomToysSounds::ToiletEnd);
    engine::Log::Info(GetGameObject().Name() + ": the end sound plays");
    StopAndRelease(waitLoopSource);
}

void ToiletToy::SeatEquipped(SeatBase& seat) {
    MultipleSeatsToyBase::SeatEquipped(seat);
    if (AnimalBehaviour* creature = seat.animal.Get()) {
        creature->PlayAnimation(sitAnim, true);
        if (!faceAnims.empty()) {
            creature->PlayAnimation(faceAnims[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(faceAnims.size())))],
                                    true);
        }
        engine::Log::Info(GetGameObject().Name() + ": " + EnumName(creature->AnimalType()) + " sits in stall " +
                          std::to_string(StallOf(seat)));
    }
    PlayToiletSound(MainRoomToysSounds::ToiletClose);
    CloseDoor(StallOf(seat), nullptr, seat.timeInToy);
}

void ToiletToy::SeatUnequipped(SeatBase& seat, std::function<void()> onEnd) {
    engine::Ref<ToiletToy> self = this;
    std::function<void()> endAction;
    // No callback means that the caller doesn't wait for the door. With one, the creature keeps
    // its seat until the door is open.
    if (!onEnd) {
        // Taken out at once: the creature is gone before the door has opened.
        MultipleSeatsToyBase::SeatUnequipped(seat, nullptr);
        endAction = [self] {
            if (ToiletToy* toilet = self.Get()) toilet->PlayShout();
        };
    } else {
        // The door's move takes time, so the seat is held by a Ref and looked up again at the end.
        engine::Ref<SeatBase> seatRef = &seat;
        endAction = [self, seatRef, onEnd = std::move(onEnd)] {
            ToiletToy* toilet = self.Get();
            if (toilet == nullptr) return;
            onEnd();
            // Named through the base class on purpose: the override would start opening the door
            // again. It comes after `onEnd`, which therefore still finds the seat occupied.
            if (SeatBase* s = seatRef.Get()) toilet->MultipleSeatsToyBase::SeatUnequipped(*s, nullptr);
            toilet->PlayShout();
        };
    }
    OpenDoor(StallOf(seat), std::move(endAction));
    PlayToiletSound(MainRoomToysSounds::ToiletOpen);
}

void ToiletToy::PlayShout() {
    engine::Log::Info(GetGameObject().Name() + ": a relieved shout");
    if (SoundController* sounds = SoundController::Instance()) {
        if (auto clip = engine::AudioClip::Load(reliefShoutClip)) sounds->PlayAudioClip(clip);
    }
}

void ToiletToy::OnDisable() {
    // The loop is otherwise stopped by the wait coroutine alone, so it is let go here when the toy
    // is switched off during a stay.
    StopAndRelease(waitLoopSource);
}
