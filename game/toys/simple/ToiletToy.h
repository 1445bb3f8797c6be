// ToiletToy: a row of stalls, each a seat with its own door. A creature that sits down
// shuts its door; while a door is shut the waiting loop plays (one loop for all stalls: the
// first stall whose wait ends stops it); 2 s before the creature's stay ends the end sound
// plays; when it should get up its door opens first, and only then does it jump out with a
// relieved shout. Every door opens once when the room starts.
//
// The doors' animations are placeholder swings of each door leaf (its width), each
// `doorAnimationTime` long; the stalls, doors and times come from data/toys/Toilet.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/toys/base/MultipleSeatsToyBase.h"
#include "game/framework/sound/SoundHandle.h"

namespace engine {
class AudioSource;
}

class ToiletToy : public MultipleSeatsToyBase {
public:
    enum class DoorState : int { Closed = 0, Closing = 1, Opened = 2, Opening = 3 };
    static constexpr float SECONDS_OFFSET = 2.0f;
    static constexpr float OPEN_DOOR_WIDTH = 0.15f;  // an open door's leaf, a share of its width

    std::vector<engine::Transform*> doors;  // template: one door leaf per stall
    float doorAnimationTime = 0.5f;
    std::string reliefShoutClip = "Audio/SFX/MainRoom/ToiletRelief";
    std::vector<DoorState> doorStates;
    SoundHandle waitLoopSource;

    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override { Touchable::OnTouch(touch); }
    void Init() override;
    void SeatEquipped(SeatBase& seat) override;
    void SeatUnequipped(SeatBase& seat, std::function<void()> onEnd) override;
    void OnDisable() override;

    void OpenDoor(int index, std::function<void()> onEnd);
    void CloseDoor(int index, std::function<void()> onEnd, float timeInToy);
    // The seat's stall; 0 for a seat that is not in the list.
    int StallOf(const SeatBase& seat) const;

private:
    void SwingDoor(int index, bool open, std::function<void()> onEnd);
    engine::Routine WaitForBabyToStopSitting(float duration);
    void PlayShout();
};
