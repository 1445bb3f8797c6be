// ToyOctopus: the second room's soft octopus. A creature that comes in is tossed up to
// `jumpTarget` and caught again, 0.4 s up and 0.4 s down, without end until its stay is
// over; the first throw starts 0.85 s (came in by itself) or 0.575 s (dropped in), plus
// 0.125 s, after the entry, whether or not it has landed yet. A tap makes the next throw a
// special one with a happy sound and adds 2.8 s to the stay.
//
// The octopus's own animations (idle, catch, throw) are its skeleton's
// (skeletons/toys/octopus); its values come from data/toys/Octopus.
#pragma once

#include <vector>

#include "engine/tween/Tween.h"
#include "game/framework/animation/SpineAni.h"
#include "game/toys/base/ToyBase.h"

namespace engine {
class SkeletonAnimation;
}

class ToyOctopus : public ToyBase {
public:
    static constexpr float MIN_IDLE_ANIM_TIME = 4.0f;
    static constexpr float MAX_IDLE_ANIM_TIME = 8.0f;
    static constexpr const char* SHADOW_SLOT_NAME = "petsShadow";
    static constexpr float JUMP_DELAY_WHEN_MANUALLY_EQUIPED = 0.575f;
    static constexpr float JUMP_DELAY_WHEN_AUTO_EQUIPED = 0.85f;
    static constexpr float JUMP_ON_WAIT = 0.125f;   // after the catch, before the first throw
    static constexpr float THROW_TIME = 0.4f;       // up, and again down
    static constexpr float CATCH_AT = 0.275f;       // into the fall
    static constexpr float TAP_EXTRA_STAY = 2.8f;

    engine::SkeletonAnimation* skeletonAnimation = nullptr;  // template: the octopus
    AnimationReference idleAnim, jumpOnAnim, jumpOffAnim;     // template: idle, catch, throw (track 0)
    float jumpTarget = 2.5f;            // template: world height of a throw
    bool playSpecialAnim = false;
    SpineAni animalJumpAnim;
    std::vector<SpineAni> specialAnims;
    bool jumpOnPlayed = false;

    ToyOctopus() { landingClipAt = 0.7f; }  // the idle starts earlier in the fall than a squat

    // Throws so far in this stay.
    int Throws() const { return throws_; }

    void Init() override;
    void BeginEquip(AnimalBehaviour* creature, bool instant) override;
    const SpineAni& LandingClip(const AnimalAnimationsData& animations) const override;
    void EndEquip() override;
    void BeginRemove(AnimalBehaviour* creature) override;
    void EndRemove() override;
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    void TryForceRemove() override;
    void LateUpdate() override;

private:
    engine::Routine IdleRoutine();
    engine::Routine JumpStart();
    void JumpUp();
    void JumpDown();
    void StopThrows();
    // The octopus's moves: a quick squash (catch), a stretch (throw), a slow sway (idle).
    void PlayJumpOn();
    void PlayJumpOff();
    void PlayIdle();

    engine::RoutineHandle jumpStartRoutine;  // the wait before the first throw
    engine::Tween pendingCatch_;
    int throws_ = 0;
};
