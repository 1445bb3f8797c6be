/*
 * Runs a two-seat board from the fixed step. FixedUpdate turns the board toward `side_`; at the
 * limit StartJump sends up the creature on that side, and one second later SwingOtherWay flips
 * `side_` and the board turns back. Seat index 1 stands for side 1 and index 0 for side -1, a
 * pairing that FixedUpdate, SwingOtherWay and PlaceCreatures rely on. The seats pass their taps to
 * the board and read Side() to time their stay, so ToySeesaw::Init has to give them their `seesaw`
 * pointer first.
 */
#include "game/toys/simple/ToySeesaw.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/animation/SpineAni.h"
#include "game/framework/helpers/MathHelper.h"
#include "game/framework/input/HoverFeedback.h"
#include "game/framework/input/WrenTouch.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/creatures/AnimalBehaviour.h"

namespace {

constexpr float SOUND_VOLUME = 2.0f;

// The creature's swing animation, its left or right variant.
void PlaySwing(AnimalBehaviour* creature, bool left) {
    if (!creature) return;
    const SpineAni swing(AnimationReferenceAsset::Named(left ? "swing_left" : "swing_right"),
                         static_cast<int>(AnimationTrack::Movement));
    creature->PlayAnimation(swing, true);
}

}  // namespace

// --- a seat -------------------------------------------------------------------------------

void ToySeesawBase::Init() { SetItemTransform(&GetTransform()); }

void ToySeesawBase::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    if (seesaw) seesaw->OnTouch(touch);
}

void ToySeesawBase::EndEquip() {
    if (colidableColl) colidableColl->SetEnabled(false);
    ToyBase::EndEquip();
    // The seat on side 1 plays the left variant, the other seat the right one. SwingOtherWay keeps
    // to this: after a jump on side 1, side_ is -1, and -1 < 1 picks left again.
    PlaySwing(animal.Get(), side >= 1);
    if (animal) {
        engine::Log::Info("Seesaw: " + EnumName(animal->AnimalType()) + " sits on the " + (side >= 1 ? "right" : "left") +
                          " seat");
    }
}

void ToySeesawBase::EquipedUpdate() {
    // The stay counts only while the board leans away from this seat.
    if (seesaw && seesaw->Side() == side) return;
    equipedTimer += engine::Time::DeltaTime();
    if (equipedTimer >= timeInToy) {
        BeginRemove(animal.Get());
        equipedTimer = 0.0f;
    }
}

void ToySeesawBase::BeginRemove(AnimalBehaviour* creature) {
    if (colidableColl) colidableColl->SetEnabled(true);
    ToyBase::BeginRemove(creature);
    // A creature can leave in mid-somersault, and PlaceCreatures turns only those in Equipped
    // seats, so the rotation has to be undone here.
    if (creature) creature->GetTransform().SetRotation(engine::Quaternion::Identity());
}

void ToySeesawBase::TryForceRemove() {
    if (state != ToyState::Equipped) return;
    BeginRemove(animal.Get());
    EndRemove();
}

// --- the board ----------------------------------------------------------------------------

void ToySeesaw::Init() {
    UnlockableItem::Init();
    rot_ = 0.0f;
    if (pivotTransform) pivotTransform->SetLocalRotation(engine::Quaternion::Identity());
    for (const auto& seat : seats) {
        if (seat) seat->seesaw = this;
    }
}

bool ToySeesaw::Taken(int index) const {
    const ToySeesawBase* seat = seats[static_cast<std::size_t>(index)].Get();
    // A creature still on its way in does not count.
    return seat && seat->state == ToyState::Equipped;
}

ToySeesawBase* ToySeesaw::NearestFreeSeat(const engine::Vector3& point) const {
    ToySeesawBase* best = seats[0].Get();
    for (const auto& ref : seats) {
        ToySeesawBase* seat = ref.Get();
        if (!seat || seat->state == ToyState::Equipped) continue;
        if (!best || engine::Vector3::Distance(seat->GetTransform().Position(), point) <
                         engine::Vector3::Distance(best->GetTransform().Position(), point)) {
            best = seat;
        }
    }
    return best && best->state != ToyState::Equipped ? best : nullptr;
}

void ToySeesaw::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    Touchable::OnTouch(touch);
    for (const auto& seat : seats) {
        // The timer counts up, so this gives back all but at most a second of the stay. Each seat
        // draws its own value, so two creatures need not leave together.
        if (seat && seat->state == ToyState::Equipped) seat->equipedTimer = engine::Random::Range(0.0f, 1.0f);
    }
    ToySeesawBase* free = touch ? NearestFreeSeat(touch->startPos) : nullptr;
    if (free) {
        if (HoverFeedback* hover = free->Hover()) {
            hover->hoverTouch = touch;
            hover->hoveringTouch = true;
            hover->SetHovering(true);
        }
        return;
    }
    // The queue holds a single trick: a later tap replaces it, and StartJump uses it up.
    if (!trickRotations.empty()) {
        queuedTrickRotation_ = trickRotations[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(trickRotations.size())))];
    }
}

void ToySeesaw::FixedUpdate() {
    const float dt = engine::Time::FixedDeltaTime();
    const bool both = Taken(0) && Taken(1);
    sunShineAlpha_ = std::clamp(sunShineAlpha_ + (both ? dt : -dt), 0.0f, 1.0f);
    if (sunShineSprite) sunShineSprite->SetColor({1.0f, 1.0f, 1.0f, sunShineAlpha_});

    // Without a creature on the side the board is turning to, the angle, the jump and the placing
    // of creatures all stand still. Only the glow above goes on changing.
    if (!Taken(side_ > 0 ? 1 : 0)) return;
    if (jumpInProgress_) {
        // Comes on top of the change above, so with both seats taken the glow grows at 2 per
        // second during a jump. The sum may pass 1 here; the next step clamps it.
        sunShineAlpha_ += dt;
        if (sunShineSprite) sunShineSprite->SetColor({1.0f, 1.0f, 1.0f, std::clamp(sunShineAlpha_, 0.0f, 1.0f)});
        jumpTimer_ += dt;
        midairY_ = MathHelper::ParabolaHelper(jumpTimer_, jumpHeight);
        // The jump lasts one second, so the timer is also the share of the turn done: a 360 degree
        // trick is at 90 after 0.25 s and complete on landing.
        animalRotation_ = trickRotation * jumpTimer_;
        if (jumpTimer_ >= 1.0f) SwingOtherWay();
    } else if (both) {
        if (pivotTransform) pivotTransform->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, rot_));
        // With the default speed of 20 degrees per second and limit of 20, the first lean from
        // level takes 1 s and a full swing from limit to limit 2 s.
        rot_ += dt * speedMultiplier * static_cast<float>(side_);
        if (std::abs(rot_) > rotationLimit) StartJump();
    }
    PlaceCreatures();
}

void ToySeesaw::StartJump() {
    midairY_ = 0.0f;
    jumpTimer_ = 0.0f;
    jumpInProgress_ = true;
    // Taken over before the queue is cleared below, so a tap during this jump is kept for the next
    // one.
    trickRotation = queuedTrickRotation_;
    // The last step may overshoot. Putting the angle exactly on the limit, with the strict test in
    // FixedUpdate, keeps the first step back from counting as another arrival.
    rot_ = rotationLimit * static_cast<float>(side_);
    queuedTrickRotation_ = 0.0f;
    if (SoundController* sounds = SoundController::Instance()) {
        SoundParams params{.volume = SOUND_VOLUME, .isSpatial = true, .positionX = GetTransform().Position().x};
        sounds->PlayAnimalSound(AnimalSounds::AnimalJump, params);
        sounds->PlayMainRoomToySound(MainRoomToysSounds::SeesawSwings, params);
    }
}

void ToySeesaw::SwingOtherWay() {
    // Read before side_ flips; afterwards it would name the other seat.
    const int jumped = side_ > 0 ? 1 : 0;
    animalRotation_ = 0.0f;
    midairY_ = 0.0f;
    jumpInProgress_ = false;
    side_ = -side_;
    if (ToySeesawBase* seat = seats[static_cast<std::size_t>(jumped)].Get()) PlaySwing(seat->animal.Get(), side_ < 1);
}

void ToySeesaw::PlaceCreatures() {
    const int jumping = side_ > 0 ? 1 : 0;
    for (int i = 0; i < 2; ++i) {
        ToySeesawBase* seat = seats[static_cast<std::size_t>(i)].Get();
        if (!seat || seat->state != ToyState::Equipped || !seat->animal) continue;
        engine::Transform& creature = seat->animal->GetTransform();
        const bool isJumping = i == jumping && jumpInProgress_;
        creature.SetPosition(seat->GetTransform().Position() + engine::Vector3{0.0f, isJumping ? midairY_ : 0.0f, 0.0f});
        creature.SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, isJumping ? animalRotation_ : 0.0f));
    }
}
