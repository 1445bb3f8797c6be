/*
 * Runs the party train as a chain of parts that is built from the rear forward and moves to the
 * right in equal steps. The controller starts only the front part; whenever a part ends a step it
 * starts the one behind it, and the lead also starts itself again. Each part watches its own x
 * position, setting down its guest past the dismount spot and destroying itself past the despawn
 * line. The rearmost part has two extra duties: its dismount reports the arrival to the party, and
 * its despawn stops the engine sound.
 */
#include "game/world/birthday/BirthdayTrain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/framework/animation/AnimationWrapper.h"
#include "game/framework/helpers/MathHelper.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/creatures/AnimalAnimationsList.h"
#include "game/world/creatures/AnimalBehaviour.h"

using engine::Tweens;
using engine::Vector3;

// --- a part ---------------------------------------------------------------------------------

float BirthdayTrainPart::CurrentX() const { return GetTransform().Position().x; }
AnimalBehaviour* BirthdayTrainPart::Baby() const { return baby_.Get(); }

// Despite its name, nextTrainPart is the part behind this one, and null marks the rearmost. That
// part has nothing to pull, so its rope is switched off. The others start with all rope points at
// zero until the first UpdateRopePos.
void BirthdayTrainPart::Init(BirthdayTrainController& controller, BirthdayTrainPart* nextTrainPart, bool isLead, float despawnX) {
    controller_ = &controller;
    nextTrainPart_ = nextTrainPart;
    isLead_ = isLead;
    despawnX_ = despawnX;
    if (engine::LineRenderer* line = rope.Get()) {
        if (nextTrainPart == nullptr) {
            line->SetEnabled(false);
        } else {
            ropePositions.assign(ROPE_SEGMENTS, Vector3{});
            line->SetPositions(ropePositions);
        }
    }
}

void BirthdayTrainPart::MountBaby(AnimalBehaviour* baby, const Vector3& dismountPos) {
    baby_ = baby;
    // Set even when the guest is null. An empty train depends on this: its rearmost part still
    // goes through DismountBaby and reports the arrival.
    hasBaby_ = true;
    dismountPos_ = dismountPos;
    if (baby == nullptr) return;
    engine::Transform* seat = seatTransform ? seatTransform.Get() : &GetTransform();
    // The local position is zeroed after the change of parent, which puts the guest exactly on the
    // seat wherever it stood before.
    baby->GetTransform().SetParent(seat, false);
    baby->GetTransform().SetLocalPosition({});
    if (AnimalAnimationsList* list = baby->animList.Get(); list && baby->animController && !list->TrainRideAnimations().empty()) {
        AnimationWrapper animations;
        animations.Init(*baby->animController);
        animations.PlayRandomLoopingAnimationsList(list->TrainRideAnimations());
    }
}

void BirthdayTrainPart::AddBalloons(engine::GameObject& balloons) {
    engine::Transform* seat = seatTransform ? seatTransform.Get() : &GetTransform();
    balloons.GetTransform().SetParent(seat, false);
    balloons.GetTransform().SetLocalPosition(balloonOffset);
}

// Only x grows, by one DeltaDistance per step, so a part keeps the height and depth at which it
// was spawned.
Vector3 BirthdayTrainPart::GenerateNewDestination() const {
    const Vector3 at = GetTransform().Position();
    return {at.x + (controller_ ? controller_->DeltaDistance() : 1.0f), at.y, at.z};
}

// All parts spawn at the same point, and this chain creates their spacing. With a step of 2 units,
// after three steps the lead has moved 6, the second part 4 and the third 2, so neighbours ride
// one step apart.
void BirthdayTrainPart::Move() {
    // Speed() is used as the duration of one step in seconds, so a larger value makes a slower
    // train.
    const float seconds = controller_ ? controller_->Speed() : 0.5f;
    // The tween can outlast the part, so the callback holds a Ref that it can test and not a bare
    // this.
    engine::Ref<BirthdayTrainPart> self = this;
    Tweens::Move(GetTransform(), GenerateNewDestination(), seconds).SetEase(engine::Ease::Linear).OnComplete([self] {
        if (!self) return;
        if (self->isLead_) self->Move();
        if (BirthdayTrainPart* behind = self->nextTrainPart_.Get()) behind->Move();
    });
}

void BirthdayTrainPart::UpdateRopePos() {
    engine::LineRenderer* line = rope.Get();
    BirthdayTrainPart* behind = nextTrainPart_.Get();
    if (line == nullptr || behind == nullptr || ropePositions.empty()) return;
    const Vector3 from = line->GetTransform().Position();
    const Vector3 to = behind->RopeConnection() ? behind->RopeConnection()->Position() : behind->GetTransform().Position();
    for (int i = 0; i < ROPE_SEGMENTS; ++i) {
        // t runs 0.2, 0.4, 0.6 and so on, reaching 1 at the fifth point. The factor belongs
        // together with ROPE_SEGMENTS, so change both at once.
        const float t = 0.2f * static_cast<float>(i + 1);
        ropePositions[static_cast<std::size_t>(i)] = MathHelper::Parabola(from, to, ROPE_SLACK, t) - from;
    }
    line->SetPositions(ropePositions);
}

// The despawn test comes first and returns, because Despawn already sets down a seated guest and
// the part is on its way out.
void BirthdayTrainPart::Update() {
    UpdateRopePos();
    const float x = CurrentX();
    if (x > despawnX_) {
        Despawn();
        return;
    }
    if (hasBaby_ && x > dismountPos_.x) DismountBaby();
}

void BirthdayTrainPart::Despawn() {
    // A guest still seated gets off first: it would otherwise leave with the part.
    if (hasBaby_) DismountBaby();
    // The part behind inherits the lead before this one goes. Otherwise nothing would start its
    // next step and the rest of the train would stop in view.
    BirthdayTrainPart* behind = nextTrainPart_.Get();
    if (behind) behind->isLead_ = true;
    if (controller_) controller_->TrainPartDespawned(behind == nullptr);
    Tweens::Kill(GetTransform());
    // Puts the limit out of reach, so another Update before the object is gone cannot despawn the
    // part twice.
    despawnX_ = 1e30f;
    engine::GameObject::Destroy(&GetGameObject());
    // A car that was waiting for this part's step now steps by itself.
    if (behind && !Tweens::IsTweening(behind->GetTransform())) behind->Move();
}

// The immediate way off, used by End: the guest is placed on its spot without a jump, and no
// arrival is reported. Clearing hasBaby_ keeps a later Update from dismounting it again.
void BirthdayTrainPart::ReleaseBaby() {
    if (!hasBaby_) return;
    hasBaby_ = false;
    if (AnimalBehaviour* baby = baby_.Get()) {
        baby->GetTransform().SetParent(baby->DefaultParent, true);
        baby->GetTransform().SetPosition(dismountPos_);
    }
}

void BirthdayTrainPart::DismountBaby() {
    // Cleared before the jump starts, since Update would otherwise begin a new jump on the next
    // frame.
    hasBaby_ = false;
    const bool rearmost = nextTrainPart_.Get() == nullptr;
    AnimalBehaviour* baby = baby_.Get();
    if (baby == nullptr) {
        if (rearmost && controller_) controller_->AllParticipantsArrived();
        return;
    }
    // Keeping the world position lets the jump start from the seat.
    baby->GetTransform().SetParent(baby->DefaultParent, true);
    engine::Ref<BirthdayTrainController> controller = controller_;
    engine::Ref<AnimalBehaviour> guest = baby;
    // The callback captures Refs and the rearmost flag by value because the part may be destroyed
    // before the guest lands. The arrival report stands outside the guest check, so missing
    // animation parts do not hold up the party.
    baby->PerformJump(dismountPos_, 1.0f, [controller, guest, rearmost] {
        if (guest && guest->animController && guest->animList) {
            AnimationWrapper animations;
            animations.Init(*guest->animController);
            const auto idles = guest->animList->GetIdleAnimations(guest->AnimalType(), false);
            if (!idles.empty()) animations.PlayRandomLoopingAnimationsList(idles);
        }
        if (rearmost && controller) controller->AllParticipantsArrived();
    });
}

// --- the controller ---------------------------------------------------------------------------

float BirthdayTrainController::HalfViewWidth() const {
    // Aspect times orthographic size is half the view's width: 1.5 times 6 gives 9 units. Without
    // a camera it is 0, and just trainSpawnOffsetX separates the spawn point from the reference.
    engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->Aspect() * camera->OrthographicSize() : 0.0f;
}

// With the reference at x 10, a half width of 9 and an offset of 3, the train spawns at x -2 and
// despawns past x 22. Height comes from trainSpawnY and not from the reference.
Vector3 BirthdayTrainController::GetSpawnPos(const Vector3& referencePoint) const {
    return {referencePoint.x - HalfViewWidth() - trainSpawnOffsetX, trainSpawnY, -8.0f};
}

float BirthdayTrainController::GetDespawnPos(const Vector3& referencePoint) const {
    return referencePoint.x + HalfViewWidth() + trainSpawnOffsetX;
}

void BirthdayTrainController::StartSounds() {
    SoundController* sounds = SoundController::Instance();
    if (sounds == nullptr) return;
    if (engine) {
        SoundParams loop;
        loop.isLooping = true;
        engineLoop = sounds->PlayAudioClip(engine, loop);
    }
    if (signal) sounds->PlayAudioClip(signal);
}

// Both End and the last part's despawn lead here. Resetting the handle makes the later call do
// nothing.
void BirthdayTrainController::StopEngine() {
    if (engineLoop) {
        if (SoundController* sounds = SoundController::Instance()) sounds->StopAudioSource(engineLoop);
    }
    engineLoop.Reset();
}

// Returns null after logging when the template is missing or has no BirthdayTrainPart, and the
// spawn loops then leave that part out. Parts that succeed go into partList_, which End uses to
// free their guests.
BirthdayTrainPart* BirthdayTrainController::Create(const std::string& templateName, const Formation& formation) {
    engine::GameObject* object = engine::Prefabs::Has(templateName) ? engine::Prefabs::Instantiate(templateName, &GetTransform()) : nullptr;
    BirthdayTrainPart* part = object ? object->GetComponent<BirthdayTrainPart>() : nullptr;
    if (part == nullptr) {
        engine::Log::Error("BirthdayTrainController: the template '" + templateName + "' gives no train part");
        if (object) engine::GameObject::Destroy(object);
        return nullptr;
    }
    object->GetTransform().SetPosition(GetSpawnPos(formation.referencePoint));
    partList_.emplace_back(part);
    return part;
}

void BirthdayTrainController::SpawnEmptyTrain(const Formation& formation, std::function<void()> onParticipantsArrived) {
    StartSounds();
    onParticipantsArrived_ = std::move(onParticipantsArrived);
    partList_.clear();
    // The upper bound is exclusive, as in the index picks below, so the train has 3 to 6 parts
    // including the lead.
    const int cars = engine::Random::Range(3, 7);
    BirthdayTrainPart* previous = nullptr;
    for (int i = 1; i <= cars; ++i) {
        const bool lead = i == cars;
        const std::string& name = lead || cartTemplates.empty()
                                      ? leadTrainTemplate
                                      : cartTemplates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(cartTemplates.size())))];
        BirthdayTrainPart* part = Create(name, formation);
        if (part == nullptr) continue;
        part->Init(*this, previous, lead, GetDespawnPos(formation.referencePoint));
        part->MountBaby(nullptr, formation.referencePoint);
        const float r = engine::Random::Value();
        // The lead always gets balloons, the others by chance: with a threshold of 0.7, a draw of
        // 0.8 gives a bunch and 0.5 does not.
        if ((lead || r > trainBalloonsSpawnThreshold) && engine::Prefabs::Has(trainBalloonTemplate)) {
            if (engine::GameObject* balloons = engine::Prefabs::Instantiate(trainBalloonTemplate)) {
                if (auto* sprite = balloons->GetComponentInChildren<engine::SpriteRenderer>(); sprite && !trainBalloonSprites.empty()) {
                    sprite->SetLook(trainBalloonSprites[static_cast<std::size_t>(
                        engine::Random::Range(0, static_cast<int>(trainBalloonSprites.size())))]);
                }
                part->AddBalloons(*balloons);
            }
        }
        previous = part;
    }
    // Starting the front part is enough, as the rest follow through Move. If no part could be
    // built, the arrival is reported at once so the party does not wait for a train.
    if (previous) previous->Move();
    else AllParticipantsArrived();
}

void BirthdayTrainController::SpawnTrain(const std::vector<AnimalBehaviour*>& guests, const Formation& formation, int walkingCount,
                                         std::function<void()> onParticipantsArrived) {
    StartSounds();
    onParticipantsArrived_ = std::move(onParticipantsArrived);
    partList_.clear();
    BirthdayTrainPart* previous = nullptr;
    const int count = static_cast<int>(guests.size());
    for (int k = 0; k < count; ++k) {
        const bool lead = k == count - 1;
        const std::string& name = lead || cartTemplates.empty()
                                      ? leadTrainTemplate
                                      : cartTemplates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(cartTemplates.size())))];
        BirthdayTrainPart* part = Create(name, formation);
        if (part == nullptr) continue;
        part->Init(*this, previous, lead, GetDespawnPos(formation.referencePoint));
        // Train guests take the spots after the walkers. With two walkers and three guests, guest
        // 0 in the rearmost part gets spot 2 and the last guest, in the lead, spot 4. A spot
        // beyond the formation falls back to the reference point.
        const int spot = walkingCount + k;
        const Vector3 dismount = spot < formation.ParticipantCount() ? formation.GetParticipantPosition(spot) : formation.referencePoint;
        part->MountBaby(guests[static_cast<std::size_t>(k)], dismount);
        previous = part;
    }
    if (previous) previous->Move();
    else AllParticipantsArrived();
}

void BirthdayTrainController::AllParticipantsArrived() {
    ++arrivals_;
    if (whistle) {
        if (SoundController* sounds = SoundController::Instance()) sounds->PlayAudioClip(whistle);
    }
    if (onParticipantsArrived_) {
        // Called through a copy, so the callback may replace onParticipantsArrived_, for instance
        // by spawning another train, without destroying the function that is running.
        auto callback = onParticipantsArrived_;
        callback();
    }
}

void BirthdayTrainController::TrainPartDespawned(bool isLast) {
    if (isLast) StopEngine();
}

// Stops the sound and frees the seated guests but leaves the parts alone: they roll on and despawn
// at their own limit.
void BirthdayTrainController::End() {
    StopEngine();
    for (const auto& part : partList_) {
        if (part) part->ReleaseBaby();
    }
}
