#include "game/toys/simple/ToyButterflyLamp.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/rooms/RoomBase.h"

namespace {

constexpr float TOUCH_TIME_FALLBACK = 1.0f;  // the touch when its animation has no length

const AnimalAnimationsData* AnimationsOf(const AnimalBehaviour* creature) {
    return creature ? creature->animationsData.get() : nullptr;
}

void PlayFrontHappy(AnimalBehaviour* creature) {
    if (const AnimalAnimationsData* animations = AnimationsOf(creature)) creature->PlayAnimation(animations->happy, true);
}

}  // namespace

void ToyButterflyLamp::Awake() {
    ToyBase::Awake();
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
        snap.y = RoomBase::GetYFromZ(snap.z);
        toySnapPosition->SetPosition(snap);
    }
    SetButterflies(0.0f);
    SetGlow(0.0f);
}

// --- looks -------------------------------------------------------------------------------------

void ToyButterflyLamp::SetButterflies(float out) {
    butterfliesOut_ = std::clamp(out, 0.0f, 1.0f);
    for (const auto& inside : insideButterflies) {
        if (inside) inside->SetColor({1.0f, 1.0f, 1.0f, 1.0f - butterfliesOut_});
    }
    for (const auto& outside : outsideButterflies) {
        if (outside) outside->SetColor({1.0f, 1.0f, 1.0f, butterfliesOut_});
    }
}

void ToyButterflyLamp::SetGlow(float alpha) {
    glow_ = alpha;
    for (engine::SpriteRenderer* glow : {groundGlow.Get(), lampGlow.Get()}) {
        if (glow) glow->SetColor({1.0f, 1.0f, 1.0f, alpha});
    }
}

void ToyButterflyLamp::TweenGlow(float to) {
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
    if (!hatch) return;
    engine::Ref<ToyButterflyLamp> self = this;
    engine::Tweens::LocalMoveY(*hatch, hatchStartYPos + (open ? hatchMove : 0.0f), animationTime)
        .SetEase(engine::Ease::OutCirc)
        .OnComplete([self, open] {
            ToyButterflyLamp* lamp = self.Get();
            if (lamp == nullptr || !open || lamp->forceStop) return;
            // The lid is up: the butterflies fly out.
            lamp->butterflyTween_.Kill();
            lamp->butterflyTween_ = engine::Tweens::Value(0.0f, 1.0f, lamp->animationTime,
                                                          [self](float value) {
                                                              if (ToyButterflyLamp* l = self.Get()) l->SetButterflies(value);
                                                          })
                                        .SetTarget(lamp)
                                        .OnComplete([self] {
                                            if (ToyButterflyLamp* l = self.Get()) PlayFrontHappy(l->animal.Get());
                                        });
        });
}

// --- opening and closing ------------------------------------------------------------------------

void ToyButterflyLamp::OpenLamp() {
    if (forceStop) return;
    TweenGlow(1.0f);
    itemActive = true;
    MoveHatch(true);
    engine::Log::Info(GetGameObject().Name() + ": opens");
}

void ToyButterflyLamp::CloseLamp() {
    itemActive = false;
    butterflyTween_.Kill();
    engine::Ref<ToyButterflyLamp> self = this;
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
    forceStop = false;
    AnimalBehaviour* creature = animal.Get();
    if (itemActive) {
        PlayFrontHappy(creature);
        return;
    }
    // The creature touches the lamp; once that move ends the lamp opens.
    if (creature) engine::Log::Info(GetGameObject().Name() + ": " + EnumName(creature->AnimalType()) + " touches the lamp");
    float touchTime = TOUCH_TIME_FALLBACK;
    if (const AnimalAnimationsData* animations = AnimationsOf(creature)) {
        if (auto entry = creature->PlayAnimation(animations->waveDirectional.GetDirectionAnimation(Direction::Left), true);
            entry && entry->Duration() > 0.0f) {
            touchTime = entry->Duration();
        }
    }
    engine::Ref<ToyButterflyLamp> self = this;
    openDelay_.Kill();
    openDelay_ = engine::Tweens::DelayedCall(touchTime, [self] {
        ToyButterflyLamp* lamp = self.Get();
        if (lamp == nullptr || lamp->forceStop || lamp->state != ToyState::Equipped) return;
        lamp->OpenLamp();
        AnimalBehaviour* touching = lamp->animal.Get();
        if (const AnimalAnimationsData* animations = AnimationsOf(touching)) {
            touching->PlayAnimation(animations->idleDirectional.GetDirectionAnimation(Direction::Left), true);
        }
    });
}

void ToyButterflyLamp::EndRemove() {
    ToyBase::EndRemove();
    openDelay_.Kill();
    if (itemActive) CloseLamp();
}

void ToyButterflyLamp::KillLampTweens() {
    openDelay_.Kill();
    butterflyTween_.Kill();
    glowTween_.Kill();
    engine::Tweens::Kill(*this);
    if (hatch) engine::Tweens::Kill(*hatch);
    if (hatchPole) engine::Tweens::Kill(*hatchPole);
}

void ToyButterflyLamp::TryForceRemove() {
    ToyBase::EndRemove();
    forceStop = true;
    KillLampTweens();
    if (!itemActive) return;
    itemActive = false;
    SetButterflies(0.0f);
    TweenGlow(0.0f);
    MoveHatch(false);
}

void ToyButterflyLamp::OnDisable() {
    ToyBase::OnDisable();
    KillLampTweens();
}
