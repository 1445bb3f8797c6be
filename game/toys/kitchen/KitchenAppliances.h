// The kitchen's tappable parts and its skeleton animations: the oven, the left and right
// cabinets and the pot. A part cannot be tapped while its own animation runs; its open
// flag changes when the animation ends. The first tap on the pot opens its lid, every
// later tap is one cooking cycle of twice the cooking animation's length.
//
//   float duration; bool firstTap;
//   animations->HandlePotTap(duration, firstTap);
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/framework/animation/SpineAni.h"

namespace engine {
class Collider2D;
class SkeletonAnimation;
}  // namespace engine
class TouchableEvent;

enum class KitchenAnimationTracks : int { Base = 0, Pot = 1, Oven = 2, CabinetLeft = 3, CabinetRight = 4 };

struct KitchenAnimation {
    KitchenAnimationTracks track = KitchenAnimationTracks::Base;
    std::string animation;
    float length = 0.5f;  // seconds; the skeleton's own length when it has the animation
    int TrackIndex() const { return static_cast<int>(track); }
    const std::string& AnimationRef() const { return animation; }
};

struct InteractableKitchenPart {
    engine::Collider2D* partCollider = nullptr;
    TouchableEvent* touchable = nullptr;
    bool IsOpen = false;
    engine::Collider2D* PartCollider() const { return partCollider; }
    TouchableEvent* Touchable() const { return touchable; }
};

class KitchenToyAnimationController : public engine::Behaviour {
public:
    engine::SkeletonAnimation* skeletonAnimation = nullptr;
    KitchenAnimation equipAnim, unequipAnim, lidOpenAnim, lidOpenSmokeAnim, lidCloseAnim, potCookingAnim,
        openLeftCabinet, openRightCabinet, closeLeftCabinet, closeRightCabinet, openOven, closeOven;
    // Creature animations: the two waits join the food-wait sequence; the two reactions to a
    // food are kept with the kitchen for a reaction list of its own and are not played.
    SpineAni reactToFood01, reactToFood02;
    std::string waitForFood01 = "foodWait01";
    std::string waitForFood02 = "foodWait02";
    bool potOpen = false;

    const KitchenAnimation& OvenOpen() const { return openOven; }
    const KitchenAnimation& OvenClose() const { return closeOven; }
    const KitchenAnimation& CabinetLeftOpen() const { return openLeftCabinet; }
    const KitchenAnimation& CabinetRightOpen() const { return openRightCabinet; }
    const KitchenAnimation& CabinetLeftClose() const { return closeLeftCabinet; }
    const KitchenAnimation& CabinetRightClose() const { return closeRightCabinet; }
    const SpineAni& ReactToFood01() const { return reactToFood01; }
    const SpineAni& ReactToFood02() const { return reactToFood02; }
    const std::string& WaitForFood01() const { return waitForFood01; }
    const std::string& WaitForFood02() const { return waitForFood02; }

    // The animation's length (its skeleton's when it has one).
    float Length(const KitchenAnimation& animation) const;
    void PlayAnimationOnTrack(const KitchenAnimation& animation);
    void AddAnimationToTrack(const KitchenAnimation& animation, float delay);
    void PlayEquip();
    void PlayUnEquip();
    void HandlePotTap(float& duration, bool& firstTap);
    void PlayOvenOpen() { PlayAnimationOnTrack(openOven); }
    void PlayOvenClose() { PlayAnimationOnTrack(closeOven); }
    void PlayCabinetLeftOpen() { PlayAnimationOnTrack(openLeftCabinet); }
    void PlayCabinetLeftClose() { PlayAnimationOnTrack(closeLeftCabinet); }
    void PlayCabinetRightOpen() { PlayAnimationOnTrack(openRightCabinet); }
    void PlayCabinetRightClose() { PlayAnimationOnTrack(closeRightCabinet); }
};
