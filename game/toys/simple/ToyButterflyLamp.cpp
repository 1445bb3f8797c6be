/*
 * Opens the lamp for a creature that touches it and closes it when the creature leaves. Opening is
 * a chain in which each step starts the next: the touch ends, glow and hatch move, the butterflies
 * come out, the creature is happy. Closing brings the butterflies in first and then lowers glow
 * and hatch. `itemActive` tells that the lamp is open or opening, and `forceStop` keeps steps
 * still pending from opening it after a forced removal. Tweens start from the stored glow and
 * butterfly amounts, so a turn halfway doesn't jump.
 */
#include "game/toys/simple/ToyButterflyLamp.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/tween/Tweens.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/rooms/RoomBase.h"

namespace {

// Null for no creature as well as for one without data, so a caller has one check to make.
const AnimalAnimationsData* AnimationsOf(const AnimalBehaviour* creature) {
    return creature ? creature->animationsData.get() : nullptr;
}

}  // namespace

void ToyButterflyLamp::PlayFrontHappy() {
    // Also called at the end of a tween, when the creature may have left; the animation is then
    // skipped.
    if (AnimalBehaviour* creature = animal.Get()) creature->PlayAnimation(frontHappy, true);
}

void ToyButterflyLamp::Awake() {
    ToyBase::Awake();
    // Read before any move. Both ends of the hatch's travel are counted from it, so an interrupted
    // move can't add up: from 2 with a hatchMove of 0.5, open is 2.5 and shut is 2 again.
    if (hatch) hatchStartYPos = hatch->LocalPosition().y;
    itemActive = false;
    forceStop = false;
}

void ToyButterflyLamp::Init() {
    UnlockableItem::Init();
    state = ToyState::Empty;
    jumpState = AnimalJumpState::InAir;
    if (toySnapPosition) {
        engine::Vector3 snap = toySnapPosition->Position();
        // The snap point keeps its depth, and its height is set to the one the room gives for that
        // depth.
        snap.y = RoomBase::GetYFromZ(snap.z);
        toySnapPosition->SetPosition(snap);
    }
    // Emptied first, so a repeated Init doesn't list a module twice.
    insideModules.clear();
    outsideModules.clear();
    for (engine::ParticleSystem* system : insideButterflies) {
        // Points into the system itself, so a rate written later takes effect there. Both groups
        // play from the start, and only their rates decide where butterflies appear.
        insideModules.push_back(system ? &system->Emission() : nullptr);
        if (system) system->Play();
    }
    for (engine::ParticleSystem* system : outsideButterflies) {
        outsideModules.push_back(system ? &system->Emission() : nullptr);
        if (system) system->Play();
    }
    SetButterflies(0.0f);
    SetGlow(0.0f);
}

// --- looks -------------------------------------------------------------------------------------

void ToyButterflyLamp::SetButterflies(float out) {
    // One number shares them out: at 0.25 the inside emits at 0.75 and the outside at 0.25, so the
    // two rates add up to 1 throughout.
    butterfliesOut_ = std::clamp(out, 0.0f, 1.0f);
    for (engine::ParticleSystem::EmissionModule* inside : insideModules) {
        if (inside) inside->rateOverTime = 1.0f - butterfliesOut_;
    }
    for (engine::ParticleSystem::EmissionModule* outside : outsideModules) {
        if (outside) outside->rateOverTime = butterfliesOut_;
    }
}

void ToyButterflyLamp::SetGlow(float alpha) {
    glow_ = alpha;
    for (engine::SpriteRenderer* glow : {groundGlow.Get(), lampGlow.Get()}) {
        if (glow) glow->SetColor({1.0f, 1.0f, 1.0f, alpha});
    }
}

void ToyButterflyLamp::TweenGlow(float to) {
    // Ended first, or two tweens would write the glow in turn. The new one starts at the present
    // value: closing at a glow of 0.6 fades from 0.6.
    glowTween_.Kill();
    engine::Ref<ToyButterflyLamp> self = this;
    glowTween_ = engine::Tweens::Value(glow_, to, animationTime,
                                       [self](float value) {
                                           if (ToyButterflyLamp* lamp = self.Get()) lamp->SetGlow(value);
                                       })
                     .SetEase(engine::Ease::InOutExpo)
                     .SetTarget(this);
}

void ToyButterflyLamp::MoveHatch(bool open) {
    if (hatchPole) {
        engine::Tweens::ScaleY(*hatchPole, open ? hatchStretchY : 1.0f, animationTime).SetEase(engine::Ease::OutCirc);
    }
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlayMainRoomToySound(open ? MainRoomToysSounds::ButterflyLampOpen : MainRoomToysSounds::ButterflyLampClose);
    }
    // The butterflies wait for the end of the hatch's move, so a lamp without a hatch glows and
    // sounds but sends none out.
    if (!hatch) return;
    engine::Ref<ToyButterflyLamp> self = this;
    engine::Tweens::LocalMoveY(*hatch, hatchStartYPos + (open ? hatchMove : 0.0f), animationTime)
        .SetEase(engine::Ease::OutCirc)
        .OnComplete([self, open] {
            ToyButterflyLamp* lamp = self.Get();
            // Closing uses the same move and needs nothing after it. `forceStop` is looked at
            // again here because it may have been set while the hatch was moving.
            if (lamp == nullptr || !open || lamp->forceStop) return;
            // The lid is up: the butterflies fly out.
            lamp->butterflyTween_.Kill();
            // Kept in the same member that CloseLamp uses, so closing can stop the flight out
            // halfway.
            lamp->butterflyTween_ = engine::Tweens::Value(0.0f, 1.0f, lamp->animationTime,
                                                          [self](float value) {
                                                              if (ToyButterflyLamp* l = self.Get()) l->SetButterflies(value);
                                                          })
                                        .SetTarget(lamp)
                                        .OnComplete([self] {
                                            if (ToyButterflyLamp* l = self.Get()) l->PlayFrontHappy();
                                        });
        });
}

// --- opening and closing ------------------------------------------------------------------------

void ToyButterflyLamp::OpenLamp() {
    if (forceStop) return;
    TweenGlow(1.0f);
    // Set as the opening begins, not when it is done, so a creature that leaves midway still makes
    // EndRemove close the lamp.
    itemActive = true;
    MoveHatch(true);
    engine::Log::Info(GetGameObject().Name() + ": opens");
}

void ToyButterflyLamp::CloseLamp() {
    itemActive = false;
    butterflyTween_.Kill();
    engine::Ref<ToyButterflyLamp> self = this;
    // Starts from however many are out: at 0.4 it runs from 0.4 to 0. Glow and hatch wait for its
    // end, so the lid doesn't shut on butterflies still outside.
    butterflyTween_ = engine::Tweens::Value(butterfliesOut_, 0.0f, animationTime,
                                            [self](float value) {
                                                if (ToyButterflyLamp* lamp = self.Get()) lamp->SetButterflies(value);
                                            })
                          .SetTarget(this)
                          .OnComplete([self] {
                              ToyButterflyLamp* lamp = self.Get();
                              if (lamp == nullptr) return;
                              lamp->TweenGlow(0.0f);
                              lamp->MoveHatch(false);
                          });
}

void ToyButterflyLamp::EndEquip() {
    ToyBase::EndEquip();
    // Cleared with each new creature; otherwise OpenLamp would go on refusing after one forced
    // removal.
    forceStop = false;
    AnimalBehaviour* creature = animal.Get();
    // The lamp is open already, so there is nothing to touch and the creature goes straight to
    // being happy.
    if (itemActive) {
        PlayFrontHappy();
        return;
    }
    // The creature touches the lamp; at the first end of that move the lamp opens.
    if (creature == nullptr) return;
    engine::Log::Info(GetGameObject().Name() + ": " + EnumName(creature->AnimalType()) + " touches the lamp");
    engine::Ref<ToyButterflyLamp> self = this;
    auto touch = creature->PlayAnimation(touchLeft, true);
    // No animation means no end to wait for, so the lamp opens right away.
    if (!touch) {
        OpenLamp();
        return;
    }
    touch->OnComplete().Subscribe(this, [self](engine::TrackEntry& done) {
        // Unsubscribed at the first end, so that later completions of the same entry don't open
        // the lamp again.
        done.OnComplete().UnsubscribeAll(self.Get());
        ToyButterflyLamp* lamp = self.Get();
        // The creature may have been taken away during the touch, and the lamp must not open for
        // an empty place.
        if (lamp == nullptr || lamp->forceStop || lamp->state != ToyState::Equipped) return;
        lamp->OpenLamp();
        AnimalBehaviour* touching = lamp->animal.Get();
        if (const AnimalAnimationsData* animations = AnimationsOf(touching)) {
            // A pose for the time until the butterflies are out, when PlayFrontHappy replaces it.
            touching->PlayAnimation(animations->idleDirectional.GetDirectionAnimation(Direction::Left), true);
        }
    });
}

void ToyButterflyLamp::EndRemove() {
    ToyBase::EndRemove();
    if (itemActive) CloseLamp();
}

// The hatch and pole tweens are not kept in members and were given no target here, so they are
// ended through the transforms they move. The other two are ended by their handles and by the lamp
// as target.
void ToyButterflyLamp::KillLampTweens() {
    butterflyTween_.Kill();
    glowTween_.Kill();
    engine::Tweens::Kill(*this);
    if (hatch) engine::Tweens::Kill(*hatch);
    if (hatchPole) engine::Tweens::Kill(*hatchPole);
}

void ToyButterflyLamp::TryForceRemove() {
    ToyBase::EndRemove();
    // Set before the tweens are ended, and left on until the next EndEquip, so a touch that
    // finishes late can't open the lamp.
    forceStop = true;
    KillLampTweens();
    if (!itemActive) return;
    itemActive = false;
    // The butterflies switch back at once instead of through CloseLamp's tween. Glow and hatch
    // still move, and they have to be started after KillLampTweens, which would end them too.
    SetButterflies(0.0f);
    TweenGlow(0.0f);
    MoveHatch(false);
}

void ToyButterflyLamp::OnDisable() {
    ToyBase::OnDisable();
    KillLampTweens();
}
