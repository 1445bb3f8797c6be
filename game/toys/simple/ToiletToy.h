// ToiletToy: a row of stalls, each a seat with its own door. A creature that sits down
// shuts its door; while a door is shut the waiting loop plays (one loop for all stalls: the
// first stall whose wait ends stops it); 2 s before the creature's stay ends the end sound
// plays; when it should get up its door opens first, and only then does it jump out with a
// relieved shout. Every door opens once when the room starts.
//
// Each door is a skeleton of its own (skeletons/toys/toilet_door_*) with its opening,
// closing and the two idles; the stalls, doors, animations and times come from data/toys/Toilet.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/framework/animation/SpineAni.h"
#include "game/framework/sound/SoundHandle.h"
#include "game/toys/base/MultipleSeatsToyBase.h"

namespace engine {
class SkeletonAnimation;
}
class SpineAnimationsController;

class ToiletToy : public MultipleSeatsToyBase {
public:
    enum class DoorState : int { Closed = 0, Closing = 1, Opened = 2, Opening = 3 };
    static constexpr float SECONDS_OFFSET = 2.0f;

    std::vector<std::unique_ptr<SpineAnimationsController>> spineAnimationsController;  // one per door, made by Init
    std::vector<engine::SkeletonAnimation*> skeletonAnim;  // template: one door skeleton per stall
    // Template, per stall: the door's open idle, closed idle, closing and opening.
    std::vector<AnimationReference> openIdleAnims, closeIdleAnims, closeAnims, openAnims;
    SpineAni sitAnim;                 // template: the seated pose
    std::vector<SpineAni> faceAnims;  // template: faces made while seated
    std::string reliefShoutClip = "Audio/SFX/MainRoom/ToiletRelief";
    std::vector<DoorState> doorStates;
    SoundHandle waitLoopSource;

    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override { Touchable::OnTouch(touch); }
    void Init() override;
    void SeatEquipped(SeatBase& seat) override;
    void SeatUnequipped(SeatBase& seat, std::function<void()> onEnd) override;
    void OnDisable() override;
    ~ToiletToy() override;

    void OpenDoor(int index, std::function<void()> onEnd);
    void CloseDoor(int index, std::function<void()> onEnd, float timeInToy);
    // The seat's stall; 0 for a seat that is not in the list.
    int StallOf(const SeatBase& seat) const;

private:
    // Door `index` plays `move` once, then `idle` looping; `onEnd` runs at the end of the move.
    void MoveDoor(int index, const std::vector<AnimationReference>& move, const std::vector<AnimationReference>& idle,
                  std::function<void()> onEnd);
    engine::Routine WaitForBabyToStopSitting(float duration);
    void PlayShout();
};
