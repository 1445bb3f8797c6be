#include "game/toys/simple/ToiletToy.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/framework/sound/StopAndRelease.h"

namespace {

void PlayToiletSound(MainRoomToysSounds sound) {
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayMainRoomToySound(sound);
}

}  // namespace

void ToiletToy::Init() {
    UnlockableItem::Init();
    doorStates.assign(seats.size(), DoorState::Closed);
    for (const auto& seat : seats) {
        if (SeatBase* s = seat.Get()) s->Init();
    }
    for (int i = 0; i < static_cast<int>(seats.size()); ++i) OpenDoor(i, nullptr);
}

int ToiletToy::StallOf(const SeatBase& seat) const { return std::max(0, GetSeatIndex(seat)); }

void ToiletToy::SwingDoor(int index, bool open, std::function<void()> onEnd) {
    engine::Transform* door = index < static_cast<int>(doors.size()) ? doors[static_cast<std::size_t>(index)] : nullptr;
    if (door == nullptr) {
        if (onEnd) onEnd();
        return;
    }
    engine::Tweens::Kill(*door);
    engine::Ref<ToiletToy> self = this;
    engine::Tweens::ScaleX(*door, open ? OPEN_DOOR_WIDTH : 1.0f, doorAnimationTime)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([self, onEnd = std::move(onEnd)] {
            if (self && onEnd) onEnd();
        });
}

void ToiletToy::OpenDoor(int index, std::function<void()> onEnd) {
    if (index < 0 || index >= static_cast<int>(doorStates.size())) return;
    doorStates[static_cast<std::size_t>(index)] = DoorState::Opening;
    engine::Ref<ToiletToy> self = this;
    SwingDoor(index, true, [self, index, onEnd = std::move(onEnd)] {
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
    SwingDoor(index, false, [self, index, timeInToy, onEnd = std::move(onEnd)] {
        ToiletToy* toilet = self.Get();
        if (toilet == nullptr) return;
        if (!toilet->waitLoopSource) {
            if (SoundController* sounds = SoundController::Instance()) {
                toilet->waitLoopSource = sounds->PlayMainRoomToySound(MainRoomToysSounds::ToiletWait, {.isLooping = true});
            }
        }
        toilet->StartCoroutine(toilet->WaitForBabyToStopSitting(timeInToy));
        toilet->doorStates[static_cast<std::size_t>(index)] = DoorState::Closed;
        if (onEnd) onEnd();
    });
}

engine::Routine ToiletToy::WaitForBabyToStopSitting(float duration) {
    co_await engine::WaitForSeconds(std::max(0.0f, duration - SECONDS_OFFSET));
    PlayToiletSound(MainRoomToysSounds::ToiletEnd);
    engine::Log::Info(GetGameObject().Name() + ": the end sound plays");
    StopAndRelease(waitLoopSource);
}

void ToiletToy::SeatEquipped(SeatBase& seat) {
    MultipleSeatsToyBase::SeatEquipped(seat);
    if (AnimalBehaviour* creature = seat.animal.Get()) {
        if (const AnimalAnimationsData* animations = creature->animationsData.get()) {
            creature->PlayAnimation(animations->sit, true);
            const SpineAni* faces[] = {&animations->happy, &animations->toungeOut, &animations->surprise};
            creature->PlayAnimation(*faces[engine::Random::Range(0, 3)], true);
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
    if (!onEnd) {
        // Taken out at once: the creature is gone before the door has opened.
        MultipleSeatsToyBase::SeatUnequipped(seat, nullptr);
        endAction = [self] {
            if (ToiletToy* toilet = self.Get()) toilet->PlayShout();
        };
    } else {
        engine::Ref<SeatBase> seatRef = &seat;
        endAction = [self, seatRef, onEnd = std::move(onEnd)] {
            ToiletToy* toilet = self.Get();
            if (toilet == nullptr) return;
            onEnd();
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
    for (engine::Transform* door : doors) {
        if (door) engine::Tweens::Kill(*door);
    }
    StopAndRelease(waitLoopSource);
}
