/*
 * Builds the runner's vehicles from JSON and runs them from mounting to removal. Vehicles::Create
 * assembles the object, Mount then connects rider, input and callbacks, and each frame Update
 * counts down the timers before it moves the vehicle. Physics contacts set the grounded state,
 * collect pick-ups and report mask, finish and crashes through the callbacks. EnablePhysics is the
 * shared switch for falling, respawning and the speed boost, and it also wipes input and the
 * grounded state. Mount has to come before it, since that is where the body and collider
 * references are fetched.
 */
#include "game/minigames/runner/ride/Vehicles.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/framework/sound/SoundController.h"
#include "game/minigames/runner/RunnerManager.h"
#include "game/minigames/runner/ride/RunnerBaby.h"
#include "game/minigames/runner/ride/RunnerInput.h"
#include "game/minigames/runner/track/Collectibles.h"

using engine::Vector3;

namespace {

void PlayMinigame(MinigameSounds sound) {
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayMinigameSound(sound);
}

// Gives a null handle when there is no sound controller, the name is empty or the clip fails to
// load; only the last is logged, as an empty name means no clip is wanted.
SoundHandle PlayClip(const std::string& name, bool loop) {
    SoundController* sounds = SoundController::Instance();
    if (sounds == nullptr || name.empty()) return nullptr;
    auto clip = engine::AudioClip::Load(name);
    if (!clip) {
        engine::Log::Error("Runner: the vehicle's clip \"" + name + "\" is missing");
        return nullptr;
    }
    SoundParams params;
    params.isLooping = loop;
    return sounds->PlayAudioClip(clip, params);
}

// The factor applies to the initial speed, not the current one, so 3.0 followed by 1.0 ends at the
// starting speed however far the first change had got.
void SpeedTo(float duration, float factor) {
    if (RunnerManager* manager = RunnerManager::instance()) {
        manager->ChangeMovementSpeed(duration, factor * manager->InitialMoveSpeed());
    }
}

}  // namespace

// --- mounting -----------------------------------------------------------------------------------

void VehicleBase::Mount(RunnerBaby* rider, std::function<void()> maskEntered, std::function<void()> finishEntered,
                        std::function<void()> obstacleHit, IRunnerInputProvider* provider) {
    rb = GetGameObject().GetComponent<engine::Rigidbody2D>();
    col = GetGameObject().GetComponent<engine::Collider2D>();
    baby = rider;
    if (rider) {
        rider->ActivateHelmet(helmetRequired);
        // Without a seat the rider hangs on the vehicle itself; the zero local position then puts
        // it exactly on whichever parent was chosen.
        rider->GetTransform().SetParent(sitParent ? sitParent.Get() : &GetTransform());
        rider->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
    onMaskEntered = std::move(maskEntered);
    onFinishEntered = std::move(finishEntered);
    onObstacleHit = std::move(obstacleHit);
    inputProvider = provider;
    loopSource = PlayClip(moveLoopClip, true);
}

void VehicleBase::Dismount() {
    if (RunnerBaby* rider = baby.Get()) {
        // The rider outlives the vehicle, so it moves up to the vehicle's parent before the
        // vehicle's object is destroyed below.
        rider->GetTransform().SetParent(GetTransform().Parent());
        rider->ActivateHelmet(false);
    }
    // The boosted run speed belongs to the manager, not to this object, so it has to be handed
    // back before the vehicle goes.
    TryResetSpeedBoost();
    if (loopSource) {
        if (SoundController* sounds = SoundController::Instance()) sounds->StopAudioSource(loopSource);
        loopSource.Reset();
    }
    engine::Object::Destroy(&GetGameObject());
}

// Stops the loop for a vehicle destroyed without Dismount; after Dismount the handle is already
// empty and nothing happens.
void VehicleBase::OnDestroy() {
    if (loopSource) {
        if (SoundController* sounds = SoundController::Instance()) sounds->StopAudioSource(loopSource);
        loopSource.Reset();
    }
}

// Switches body and collider together and starts from rest. Grounded stays false until a contact
// reports ground again, and presses made before the switch are forgotten.
void VehicleBase::EnablePhysics(bool on) {
    if (engine::Rigidbody2D* body = rb.Get()) {
        body->SetBodyType(on ? engine::RigidbodyType2D::Dynamic : engine::RigidbodyType2D::Kinematic);
        body->SetVelocity({0.0f, 0.0f});
    }
    if (engine::Collider2D* collider = col.Get()) collider->SetEnabled(on);
    grounded = false;
    if (inputProvider) inputProvider->ResetInputValues();
}

void GroundVehicle::EnablePhysics(bool on) {
    VehicleBase::EnablePhysics(on);
    // Clearing both flags gives a vehicle that has just fallen, respawned or finished flying its
    // full pair of jumps.
    jumped = false;
    doubleJumped = false;
}

// A new period can lengthen the remaining one but not cut it: with 3 seconds left, a request for
// 1.5 changes nothing.
void VehicleBase::SetGracePeriod(float seconds) { graceTimer = std::max(graceTimer, seconds); }

// --- the frame ----------------------------------------------------------------------------------

void VehicleBase::BaseStep() {
    // The countdown runs before the magnet test, so a magnet that expires in this frame no longer
    // pulls.
    PowerupUpdate();
    graceTimer -= engine::Time::DeltaTime();
    if (hasMagnet) PullCoins();
}

void VehicleBase::Update() { BaseStep(); }

void VehicleBase::PullCoins() {
    const Vector3 at = GetTransform().Position();
    const float step = magnetPullSpeed * engine::Time::DeltaTime();
    for (CoinCollectible* coin : engine::FindObjectsOfType<CoinCollectible>()) {
        engine::Transform& t = coin->GetTransform();
        const Vector3 p = t.Position();
        const float dx = at.x - p.x;
        const float dy = at.y - p.y;
        const float distance = std::sqrt(dx * dx + dy * dy);
        // The lower bound keeps the division below away from zero for a coin already at the
        // vehicle's position.
        if (distance > magnetRadius || distance <= 0.0001f) continue;
        // The step is capped at the remaining distance so a coin cannot overshoot and swing back.
        // At pull speed 10 and a 0.02 second frame the step is 0.2, but a coin 0.15 away moves
        // just 0.15.
        const float move = std::min(step, distance);
        t.SetPosition({p.x + dx / distance * move, p.y + dy / distance * move, p.z});
    }
}

void GroundVehicle::Update() {
    // Without control the whole step is skipped, so the power-up and grace timers of a ground
    // vehicle stand still as well. An air vehicle keeps counting.
    if (!canControlVehicle) return;
    BaseStep();
    // Tested after BaseStep, which may have just ended the boost; in that case jumping and ducking
    // work again in this same frame.
    if (hasSpeed) {
        FlyingStep();
        return;
    }
    JumpStep();
    DuckStep();
    DepthStep();
}

void GroundVehicle::FlyingStep() {
    if (inputProvider == nullptr) return;
    engine::Transform& t = GetTransform();
    Vector3 at = t.Position();
    const float step = flyingSpeed * engine::Time::DeltaTime();
    // Steering follows the held state, not single presses, and jump wins when both are held. The
    // height is set directly because SetSpeed has made the body kinematic.
    if (inputProvider->JumpInputHold()) at.y += step;
    else if (inputProvider->DuckInputHold()) at.y -= step;
    at.y = std::clamp(at.y, CLAMP_MIN, CLAMP_MAX);
    t.SetPosition(at);
}

// Allows two jumps between landings. From the ground the first press sets jumped, the second, in
// the air, sets doubleJumped, and a third is refused. A vehicle that left the ground without
// jumping still has both. A refused press is used up, not saved for the landing.
void GroundVehicle::JumpStep() {
    if (inputProvider == nullptr || !inputProvider->JumpInputPressed()) return;
    if (!grounded) {
        if (doubleJumped) return;
        if (jumped) doubleJumped = true;
    } else if (jumped) {
        // Grounded with jumped still set means the button was held through the landing, see
        // GroundHit.
        return;
    }
    jumped = true;
    if (engine::Rigidbody2D* body = rb.Get()) {
        // An impulse adds to the current velocity, so it is zeroed first; otherwise a second jump
        // would be weaker while falling and stronger while rising.
        body->SetVelocity({0.0f, 0.0f});
        body->AddForce({0.0f, impulseJumpForce}, engine::ForceMode2D::Impulse);
    }
    // Cleared here without waiting for the collision exit, so that a quick second press already
    // counts as one in the air.
    grounded = false;
    PlayMinigame(MinigameSounds::JumperBabyJump);
}

// Landing with jump held keeps the jump flags. Since OnCollisionStay2D calls this again, they
// clear once the button is up.
void GroundVehicle::GroundHit() {
    if (inputProvider && inputProvider->JumpInputHold()) return;
    jumped = false;
    doubleJumped = false;
}

void GroundVehicle::DuckStep() {
    if (inputProvider == nullptr) return;
    if (inputProvider->DuckInputPressed()) {
        if (RunnerBaby* rider = baby.Get()) rider->StartDucking();
        isDucking = true;
    }
    // Handled after the press, so a tap that begins and ends between two frames leaves the vehicle
    // upright.
    if (inputProvider->DuckInputReleased()) {
        if (RunnerBaby* rider = baby.Get()) rider->StopDucking();
        isDucking = false;
    }
}

void GroundVehicle::DepthStep() {
    engine::Transform& t = GetTransform();
    Vector3 at = t.Position();
    // Maps height to depth: y -3.13 gives z 0, -1.94 gives -0.5, and -0.75 or higher gives -1.
    at.z = -std::clamp((at.y - MIN_Y) / (MAX_Y - MIN_Y), 0.0f, 1.0f);
    t.SetPosition(at);
}

// --- contacts -----------------------------------------------------------------------------------

bool VehicleBase::StandsOn(const engine::Collision2D& collision) const {
    // Ground below that the vehicle is not leaving: a contact left over from the step of a
    // jump, or the side of the next ground piece, is no landing.
    if (const engine::Rigidbody2D* body = rb.Get(); body && body->Velocity().y > 0.5f) return false;
    // One contact is enough. The 0.5 limit accepts surfaces tilted less than 60 degrees from
    // level.
    for (const auto& contact : collision.contacts) {
        if (contact.normal.y > 0.5f) return true;
    }
    return false;
}

void VehicleBase::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject;
    if (other == nullptr) return;
    if (other->CompareTag(GROUND_TAG)) {
        if (!StandsOn(collision)) return;
        grounded = true;
        GroundHit();
    } else if (other->CompareTag(OBSTACLE_TAG) && canControlVehicle && !hasInvulnerability && !hasSpeed) {
        Crashed(other->Name());
    }
}

// Repeats the landing test while contact lasts. This catches a contact that was refused at its
// start because the vehicle was still rising, and restores grounded when leaving one ground piece
// cleared it while another is still underneath.
void VehicleBase::OnCollisionStay2D(const engine::Collision2D& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag(GROUND_TAG) && StandsOn(collision)) {
        grounded = true;
        GroundHit();
    }
}

void VehicleBase::OnCollisionExit2D(const engine::Collision2D& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag(GROUND_TAG)) grounded = false;
}

void VehicleBase::OnTriggerEnter2D(engine::Collider2D& other) { TriggerEntered(other); }

void VehicleBase::TriggerEntered(engine::Collider2D& other) {
    engine::GameObject& go = other.GetGameObject();
    if (go.CompareTag(COLLECTIBLE_TAG)) {
        if (auto* pickUp = go.GetComponent<BaseCollectible>()) pickUp->Collect(*this);
    } else if (go.CompareTag(MASK_TAG) && canCollideWithMask) {
        // Disarmed before the callback, so one PrepareForTransition(true) yields one mask event
        // even if the colliders touch again.
        canCollideWithMask = false;
        if (onMaskEntered) onMaskEntered();
    } else if (go.CompareTag(FINISH_TAG)) {
        if (onFinishEntered) onFinishEntered();
    }
}

void GroundVehicle::TriggerEntered(engine::Collider2D& other) {
    VehicleBase::TriggerEntered(other);
    engine::GameObject& go = other.GetGameObject();
    // Like an obstacle, a bar crashes only a vehicle under control: one met while the
    // finish slows the run down must not start a crash after the win.
    if (go.CompareTag(DUCK_TAG) && canControlVehicle && !isDucking && !hasInvulnerability && !hasSpeed) Crashed(go.Name());
}

// Second chance for a pick-up that is still active and not idle although the contact has already
// begun; the warning records that the first attempt did not take it.
void VehicleBase::OnTriggerStay2D(engine::Collider2D& other) {
    engine::GameObject& go = other.GetGameObject();
    if (!go.CompareTag(COLLECTIBLE_TAG) || !go.ActiveInHierarchy()) return;
    auto* pickUp = go.GetComponent<BaseCollectible>();
    if (pickUp == nullptr || pickUp->IsIdle()) return;
    engine::Log::Warning("Runner: the pick-up " + go.Name() + " was not caught when the contact began");
    pickUp->Collect(*this);
}

void VehicleBase::Crashed(const std::string& objectName) {
    // Tested here rather than by the callers, so obstacles and duck bars obey the same grace. The
    // crash is dropped, not postponed: an obstacle first touched during grace does not crash the
    // vehicle when the timer runs out in mid-contact.
    if (graceTimer > 0.0f) return;
    const RunnerManager* manager = RunnerManager::instance();
    engine::Log::Info("Runner: crashed into " + objectName + " at distance " + std::to_string(manager ? manager->score : 0.0f));
    if (onObstacleHit) onObstacleHit();
    PlayClip(crashClip, false);
    if (objectName != HOLE_NAME) PlayMinigame(MinigameSounds::RunnerCrashHole);
}

// --- fall and respawn ---------------------------------------------------------------------------

engine::Routine VehicleBase::PlayFallAnimation() {
    if (RunnerBaby* rider = baby.Get()) {
        // Detached so that the rider plays its own fall instead of being carried down by the
        // vehicle's tween.
        rider->GetTransform().SetParent(GetTransform().Parent());
        rider->PlayFallAnimation();
    }
    // Physics goes off before the tween starts, or gravity and collisions would compete with it
    // for the position.
    EnablePhysics(false);
    engine::Tweens::MoveY(GetTransform(), RunnerManager::OFFSCREEN_Y_POS, 1.0f).SetEase(engine::Ease::OutExpo);
    // Matches the tween's length, so whoever awaits the routine resumes when the vehicle has
    // dropped.
    co_await engine::WaitForSeconds(1.0f);
}

void VehicleBase::PlayRespawnAnimation(const Vector3& target, std::function<void()> done) {
    EnablePhysics(false);
    // A fall tween that is still running would keep pulling the vehicle down against the move to
    // the target.
    engine::Tweens::Kill(GetTransform());
    if (RunnerBaby* rider = baby.Get()) {
        rider->StopFalling();
        const Vector3 seat = sitParent ? sitParent->Position() : GetTransform().Position();
        const Vector3 from = GetTransform().Position();
        // Rider and vehicle travel separately, so the rider aims at where the seat will be: the
        // target plus the seat's present offset. With the vehicle at (-3, -7), its seat at (-3,
        // -6.5) and the target (-3, 0), the rider goes to (-3, 0.5), keeping its own z.
        const Vector3 to{target.x + seat.x - from.x, target.y + seat.y - from.y, rider->GetTransform().Position().z};
        engine::Tweens::Move(rider->GetTransform(), to, 0.75f).SetEase(engine::Ease::OutBack);
    }
    // The tween can finish after the vehicle is gone, so the callback holds a reference it can
    // test instead of a bare pointer.
    engine::Ref<VehicleBase> self = this;
    engine::Tweens::Move(GetTransform(), target, 0.9f).SetEase(engine::Ease::OutExpo).OnComplete([self, done = std::move(done)] {
        if (!self) return;
        if (RunnerBaby* rider = self->baby.Get()) {
            // Stopped before the rider is seated, so no leftover tween moves it off the seat.
            engine::Tweens::Kill(rider->GetTransform());
            rider->GetTransform().SetParent(self->sitParent ? self->sitParent.Get() : &self->GetTransform());
            rider->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        }
        if (done) done();
        // Comes last, so gravity starts after the callback has run, and presses made during the
        // flight in do not trigger a jump.
        self->EnablePhysics(true);
    });
}

// --- power-ups ----------------------------------------------------------------------------------

void VehicleBase::SetInvulnerability(float duration) {
    hasInvulnerability = true;
    UpdatePowerupDuration(duration);
}

void VehicleBase::SetMagnet(float duration, float radius, float pullSpeed) {
    hasMagnet = true;
    magnetRadius = radius;
    magnetPullSpeed = pullSpeed;
    UpdatePowerupDuration(duration);
}

void VehicleBase::SetSpeed(float duration) {
    hasSpeed = true;
    // Going kinematic takes away gravity, which leaves the height to FlyingStep. The input reset
    // inside means a button already held must be pressed again before it steers.
    EnablePhysics(false);
    // Pick-ups and triggers still meet the flyer.
    if (engine::Collider2D* collider = col.Get()) collider->SetEnabled(true);
    UpdatePowerupDuration(duration);
    SpeedTo(0.3f, 3.0f);
}

void VehicleBase::UpdatePowerupDuration(float duration) {
    // The new duration replaces the rest of the old one: 2 seconds left plus a fresh 5 makes 5,
    // not 7. The power-ups share this one countdown.
    powerDuration = duration;
    if (PowerupEffect* effect = currentPowerupEffect.Get()) effect->ResetEndAnim();
}

void VehicleBase::AddEffect(const engine::PlaceholderLook& look, float disappearTime) {
    engine::GameObject* go = engine::GameObject::Create("PowerupEffect", &GetTransform());
    go->GetTransform().SetLocalPosition({0.0f, 0.4f, -0.2f});
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->SetLook(look);
    sprite->SetSortingOrder(9);
    auto* effect = go->AddComponent<PowerupEffect>();
    effect->dissapearTime = disappearTime;
    currentPowerupEffect = effect;
}

void VehicleBase::PowerupUpdate() {
    if (!HasPowerup() || powerDuration <= 0.0f) return;
    powerDuration -= engine::Time::DeltaTime();
    // Runs before the flags are cleared, so the effect can begin to vanish while the power still
    // works.
    TryRemoveEffect();
    if (powerDuration <= 0.0f) {
        ResetInvulnerability();
        ResetMagnet();
        TryResetSpeedBoost();
    }
}

void VehicleBase::TryRemoveEffect() {
    PowerupEffect* effect = currentPowerupEffect.Get();
    // The effect starts its exit when the remaining time is down to its own DissappearTime(): if
    // that is 1 second, a 5 second power-up triggers it after about 4.
    if (effect == nullptr || powerDuration - effect->DissappearTime() > 0.0f) return;
    effect->PlayDissappearAnim();
    // Letting go of the reference keeps the following frames from starting the animation again.
    currentPowerupEffect = nullptr;
}

// Does nothing unless a boost is running, so it can be called on every expiry and from Dismount.
void VehicleBase::TryResetSpeedBoost() {
    if (!hasSpeed) return;
    EnablePhysics(true);
    SpeedTo(1.0f, 1.0f);
    hasSpeed = false;
    // The grace of 1.5 seconds outlasts the 1 second slowdown, covering the drop back to the
    // ground as well.
    SetGracePeriod(GRACE_AFTER_POWER);
}

// --- air vehicles -------------------------------------------------------------------------------

void AirVehicle::Update() {
    BaseStep();
    // It floats: back toward its riding height while nothing else moves it.
    if (!canControlVehicle || !rb || rb->BodyType() != engine::RigidbodyType2D::Dynamic) return;
    engine::Transform& t = GetTransform();
    Vector3 at = t.Position();
    const float step = hoverSpeed * engine::Time::DeltaTime();
    // Moves at most one step and lands exactly on hoverY without jitter. At speed 2 and a 0.02
    // second frame the step is 0.04, so from -1 toward 0 it reaches -0.96.
    at.y += std::clamp(hoverY - at.y, -step, step);
    t.SetPosition(at);
    // Discards velocity picked up from collisions, which would otherwise carry the vehicle away
    // from the height set here.
    rb->SetVelocity({0.0f, 0.0f});
}

// --- building -----------------------------------------------------------------------------------

namespace Vehicles {

VehicleBase* Create(std::string_view path, const Vector3& position, engine::Transform* parent) {
    auto json = engine::Resources::LoadJson(path);
    if (!json || !json->is_object()) {
        engine::Log::Error("Runner: the vehicle \"" + std::string(path) + "\" is missing");
        return nullptr;
    }
    const nlohmann::json& data = *json;
    const std::string type = data.value("type", std::string("Ground"));
    // Both checks come before any object is created, so a failed load leaves nothing half-built in
    // the scene.
    if (type != "Ground" && type != "Air") {
        engine::Log::Error("Runner: the vehicle \"" + std::string(path) + "\" has the unknown type \"" + type + "\"");
        return nullptr;
    }
    engine::GameObject* go = engine::GameObject::Create(data.value("name", std::string("Vehicle")), parent);
    go->GetTransform().SetPosition(position);
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    // The frozen x lets the world scroll past without pushing the vehicle along, and the frozen
    // rotation keeps it from tipping over on contact.
    body->SetConstraints(engine::RigidbodyConstraints2D::FreezePositionX | engine::RigidbodyConstraints2D::FreezeRotation);
    body->SetGravityScale(PrefabLayout::Number(data, "gravityScale", type == "Air" ? 0.0f : 2.0f));
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize(PrefabLayout::Vec(data, "colliderSize", {1.0f, 0.6f}));
    box->SetOffset(PrefabLayout::Vec(data, "colliderOffset", {0.0f, 0.3f}));
    int order = 5;
    for (const auto& part : data.value("pictures", nlohmann::json::array())) {
        engine::GameObject* picture = engine::GameObject::Create("VehiclePicture", &go->GetTransform());
        picture->GetTransform().SetLocalPosition(PrefabLayout::Vec3(part, "position"));
        auto* sprite = picture->AddComponent<engine::SpriteRenderer>();
        sprite->SetLook(PrefabLayout::Look(part, "look"));
        // Ordinary pictures stack upward from 5 in list order, and a front picture takes 8 without
        // using up a number. Three pictures with the second in front get 5, 8 and 6.
        sprite->SetSortingOrder(part.value("front", false) ? 8 : order++);
    }
    engine::GameObject* seat = engine::GameObject::Create("Seat", &go->GetTransform());
    seat->GetTransform().SetLocalPosition(PrefabLayout::Vec3(data, "seat", {0.0f, 0.5f, -0.05f}));

    VehicleBase* vehicle = nullptr;
    if (type == "Ground") {
        auto* ground = go->AddComponent<GroundVehicle>();
        // The field's own initial value is passed as the fallback, so a key absent from the asset
        // keeps the class default.
        ground->impulseJumpForce = PrefabLayout::Number(data, "impulseJumpForce", ground->impulseJumpForce);
        ground->flyingSpeed = PrefabLayout::Number(data, "flyingSpeed", ground->flyingSpeed);
        vehicle = ground;
    } else {
        auto* air = go->AddComponent<AirVehicle>();
        air->hoverY = PrefabLayout::Number(data, "hoverY", air->hoverY);
        air->hoverSpeed = PrefabLayout::Number(data, "hoverSpeed", air->hoverSpeed);
        vehicle = air;
    }
    vehicle->sitParent = &seat->GetTransform();
    vehicle->helmetRequired = data.value("helmetRequired", false);
    vehicle->crashClip = data.value("crashClip", std::string());
    vehicle->moveLoopClip = data.value("moveLoopClip", std::string());
    return vehicle;
}

}  // namespace Vehicles
