/*
 * Runs the chained box from its idle pulses to the moment it flies off. Init restores which locks
 * are open and starts an idle cycle that renews itself: the main idle ends, a random wait follows,
 * and StartIdles runs again. UnlockLock breaks into that cycle: the creature walks up,
 * UnlockSequence shows the key and opens the lock, and LockAnimationComplete gives back what was
 * held meanwhile. The flags playingAnimation and unlockSequenceInProgress keep taps and idles out
 * during this. The motions of the locks and the body go through PlayTrack, which holds one tween
 * per track.
 */
#include "game/world/portal/PortalBox.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/framework/camera/CameraMovement.h"
#include "game/framework/input/InputManager.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/activities/ActivityManager.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/hub/GiftsManager.h"
#include "game/world/rooms/RoomBase.h"
#include "sdk/ads/AdServices.h"

namespace {

constexpr float KEY_BOB_HEIGHT = 0.5f;
constexpr float KEY_BOB_TIME = 1.0f;
// Added to each axis of keyScale_, so a key of scale 1 swells to 1.15 and back.
constexpr float KEY_PULSE = 0.15f;
constexpr float KEY_PULSE_TIME = 2.0f;
constexpr float KEY_SHOW_TIME = 1.0f;
constexpr float KEY_HIDE_TIME = 0.6f;
constexpr float LOCK_SWING = 8.0f;    // degrees of a closed lock's idle swing
constexpr float LOCK_DROP = 0.6f;     // how far an opening lock falls
constexpr float IDLE_SQUASH = 0.08f;  // the box's idle pulse
// The creature stops beside and in front of the lock: a lock at x 10, z 5 gives a stop at x 7.5, z
// 2.
constexpr float WALK_BESIDE_X = 2.5f;
constexpr float WALK_IN_FRONT_Z = 3.0f;

const AnimalAnimationsData* AnimationsOf(const AnimalBehaviour* creature) {
    return creature ? creature->animationsData.get() : nullptr;
}

// Used as a pair: UnlockLock switches the creature and its collider off, and LockAnimationComplete
// switches both on again.
void SetCreatureActive(AnimalBehaviour& creature, bool active) {
    creature.SetEnabled(active);
    if (creature.sphereCollider) creature.sphereCollider->SetEnabled(active);
}

// Starts one tween per sprite, each from its own alpha, so sprites of different opacity arrive
// together. Red, green and blue are captured at the start and written back on each step, so a tint
// set during the fade is overwritten.
void FadeSprites(engine::GameObject& object, float alpha, float duration, engine::Object* target) {
    for (auto* sprite : object.GetComponentsInChildren<engine::SpriteRenderer>()) {
        const engine::Color from = sprite->GetColor();
        engine::Tweens::Value(from.a, alpha, duration, [sprite, from](float a) {
            sprite->SetColor({from.r, from.g, from.b, a});
        }).SetTarget(target);
    }
}

}  // namespace

// --- set-up ------------------------------------------------------------------------------

void PortalBox::Awake() {
    engine::Vector3 at = GetTransform().Position();
    // Depth follows from height in the room, so z is recomputed from y whatever the placement
    // said.
    at.z = RoomBase::GetZFromY(at.y);
    GetTransform().SetPosition(at);
    restPosition_ = at;
    // The key's resting scale and world height are read before any tween touches them;
    // UnlockSequence moves the key relative to them and ResetKey restores them.
    if (keyPopup) {
        keyScale_ = keyPopup->GetTransform().LocalScale();
        keyHeight_ = keyPopup->GetTransform().Position().y;
    }
}

void PortalBox::Init(bool pirateUnlocked, bool princessUnlocked, int noAdsCoinsReward) {
    isPirateUnlocked = pirateUnlocked;
    isPrincessUnlocked = princessUnlocked;
    noAdsOpenCoinsReward = noAdsCoinsReward;
    // Both locks are shown and straightened first, even an open one; StartIdles then plays the
    // unchained animation on an open lock, which hides it again.
    for (BoxTrack track : {BoxTrack::PrincessLock, BoxTrack::PirateLock}) {
        if (engine::Transform* part = trackParts[Index(track)]) {
            part->GetGameObject().SetActive(true);
            part->SetLocalEulerAngles(engine::Vector3::Zero());
        }
    }
    if (chains) chains->SetActive(!IsBothUnlocked());
    GetGameObject().SetActive(true);
    StartIdles();
}

bool PortalBox::IsOpen(BoxTrack track) const {
    switch (track) {
        case BoxTrack::PirateLock: return isPirateUnlocked;
        case BoxTrack::PrincessLock: return isPrincessUnlocked;
        case BoxTrack::Main: return IsBothUnlocked();
    }
    return false;
}

// Meant for the two lock tracks: any value but PirateLock, Main included, yields the green
// particles.
engine::GameObject* PortalBox::ParticlesOf(BoxTrack track) const {
    return track == BoxTrack::PirateLock ? redLockParticles : greenLockParticles;
}

// The count runs on below zero, which is why OnTouch tests for <= 0.
void PortalBox::Update() { jumpCooldown -= engine::Time::DeltaTime(); }

void PortalBox::PlayFx(const engine::Vector3& position) {
    // An empty or unregistered name means no effect.
    if (!starEffect.empty() && engine::Prefabs::Has(starEffect)) {
        engine::Prefabs::Instantiate(starEffect, position, engine::Quaternion::Identity());
    }
}

void PortalBox::PlayIdleSound() const {
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlayMainRoomToySound(MainRoomToysSounds::PortalBoxIdle,
                                     {.volume = 1.0f, .isSpatial = true, .positionX = GetTransform().Position().x});
    }
}

// --- the tracks ----------------------------------------------------------------------------

void PortalBox::PlayTrack(BoxTrack track, const std::string& name, bool loop, std::function<void()> onComplete) {
    Track& state = tracks_[Index(track)];
    // The old tween goes first, since two tweens on one part would both write its scale or
    // rotation.
    state.tween.Kill();
    state.name = name;
    engine::Transform* part = trackParts[Index(track)];
    const BoxAnimationList& list = Animations(track);
    const bool isLock = track != BoxTrack::Main;
    if (part == nullptr) {
        // Nothing to move: the play still takes its time.
        state.tween = engine::Tweens::DelayedCall(name == list.UnlockAnim() ? unlockLength : idleLength, [onComplete] {
            if (onComplete) onComplete();
        }).SetTarget(this);
        return;
    }
    engine::Tween tween = [&]() -> engine::Tween {
        // The motion is chosen by name: unlock is tested first, then unchained, and any other name
        // gets the idle. Each branch only builds its tween; looping and the callback are added
        // after the lambda returns.
        if (name == list.UnlockAnim()) {
            if (isLock) {
                // A lock at local y 1.0 ends at 0.4. The fall and the fade both take unlockLength,
                // so the lock is gone from sight as it arrives.
                const engine::Vector3 down = part->LocalPosition() - engine::Vector3{0.0f, LOCK_DROP, 0.0f};
                FadeSprites(part->GetGameObject(), 0.0f, unlockLength, this);
                return engine::Tweens::LocalMove(*part, down, unlockLength).SetEase(engine::Ease::InQuad);
            }
            if (chains) FadeSprites(*chains, 0.0f, unlockLength, this);
            // Two strokes of half the length fill unlockLength exactly: with 1.0 the box swells to
            // 1.16 in 0.5 s and returns in 0.5 s.
            return engine::Tweens::Scale(*part, 1.0f + IDLE_SQUASH * 2.0f, unlockLength * 0.5f)
                .SetLoops(2, engine::LoopType::Yoyo);
        }
        if (name == list.UnchainedAnim()) {
            // Hiding the lock or the chains happens as the animation starts. A pulse is still
            // built on the part, so length, looping and callback work as for the other animations.
            if (isLock) part->GetGameObject().SetActive(false);
            if (!isLock && chains) chains->SetActive(false);
            return engine::Tweens::Scale(*part, 1.0f + IDLE_SQUASH * 0.5f, idleLength * 0.5f).SetLoops(2, engine::LoopType::Yoyo);
        }
        if (isLock) {
            // Starting at one end makes the yoyo swing from -8 to 8 degrees and back, instead of
            // from upright to one side.
            part->SetLocalEulerAngles({0.0f, 0.0f, -LOCK_SWING});
            return engine::Tweens::LocalRotate(*part, {0.0f, 0.0f, LOCK_SWING}, idleLength * 0.5f)
                .SetLoops(2, engine::LoopType::Yoyo)
                .SetEase(engine::Ease::InOutSine);
        }
        // The main idle's jump: halfway up the pulse.
        engine::Ref<PortalBox> self(this);
        engine::Tweens::DelayedCall(idleLength * 0.5f, [self] {
            if (self) self->PlayIdleSound();
        }).SetTarget(this);
        return engine::Tweens::Scale(*part, 1.0f + IDLE_SQUASH, idleLength * 0.5f).SetLoops(2, engine::LoopType::Yoyo);
    }();
    if (loop) {
        // Replaces the two strokes set above with endless ones. An endless tween never completes,
        // so the callback hangs on each step instead.
        tween.SetLoops(-1, engine::LoopType::Yoyo);
        if (onComplete) tween.OnStepComplete([onComplete] { onComplete(); });
    } else if (onComplete) {
        tween.OnComplete([onComplete] { onComplete(); });
    }
    state.tween = tween;
}

// --- idles ------------------------------------------------------------------------------------

void PortalBox::StartIdles() {
    isPlayingIdle = true;
    const BoxAnimationList& main = Animations(BoxTrack::Main);
    engine::Ref<PortalBox> self(this);
    // Played once and not looped, because its completion is what schedules the next round.
    PlayTrack(BoxTrack::Main, IsBothUnlocked() ? main.UnchainedAnim() : main.IdleAnim(), false, [self] {
        if (self) self->OnMainIdleComplete();
    });
    PlayLockIdles();
}

void PortalBox::PlayLockIdles() {
    for (BoxTrack track : {BoxTrack::PrincessLock, BoxTrack::PirateLock}) {
        const BoxAnimationList& list = Animations(track);
        // The locks loop without a callback. Each new call replaces their tweens, so the swing
        // begins afresh with every round.
        PlayTrack(track, IsOpen(track) ? list.UnchainedAnim() : list.IdleAnim(), true);
    }
}

void PortalBox::OnMainIdleComplete() {
    isPlayingIdle = false;
    // An unlock or the final flight has begun, so the cycle ends here; after an unlock
    // LockAnimationComplete sets the box moving again.
    if (playingAnimation) return;
    PlayLockIdles();
    StartCoroutine(IdleAgainAfterWait());
}

engine::Routine PortalBox::IdleAgainAfterWait() {
    co_await engine::WaitForSeconds(engine::Random::Range(minIdleWaitTime, maxIdleWaitTime));
    // The flags are tested after the wait because an unlock, or a tap on the open box, can begin
    // while it runs.
    if (!playingAnimation && !unlockSequenceInProgress) StartIdles();
}

// --- taps ---------------------------------------------------------------------------------------

void PortalBox::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    Touchable::OnTouch(touch);
    if (playingAnimation || unlockSequenceInProgress || ActivityManager::ActivityActive()) return;
    if (IsBothUnlocked()) {
        OpenFullBox();
        return;
    }
    // The pirate lock's key is asked for first, even if the princess lock is already open. The
    // event is raised also when the hop below is held back by a running idle or the cool-down.
    OnBoxClicked(isPirateUnlocked ? secondKeySprite : firstKeySprite);
    if (!isPlayingIdle && jumpCooldown <= 0.0f) Hop();
}

void PortalBox::Hop() {
    jumpCooldown = HOP_COOLDOWN;
    PlayIdleSound();
    // A running hop is finished before the height is read, since a height taken in mid-air would
    // become the base of the next hop. One hop lasts 2 * 0.4 = 0.8 s, less than the 1 s cool-down.
    hopTween_.Complete();
    engine::Transform& box = GetTransform();
    hopTween_ = engine::Tweens::MoveY(box, box.Position().y + HOP_HEIGHT, HOP_TIME)
                    .SetLoops(2, engine::LoopType::Yoyo)
                    .SetEase(engine::Ease::InOutQuint);
}

void PortalBox::OpenFullBox() {
    // With rewarded ads off, the coins amount given to Init is handed out as a gift, provided the
    // room and its gifts manager exist.
    if (!Wrenfield::AdServices::RewardedAdsEnabled()) {
        RoomBase* room = RoomBase::instance();
        if (GiftsManager* gifts = room ? room->giftsManager.Get() : nullptr) gifts->CreateCoinsGift(noAdsOpenCoinsReward);
    }
    // Stays set after the flight, so later taps are ignored and no new idle round starts.
    playingAnimation = true;
    engine::Ref<PortalBox> self(this);
    engine::Transform& box = GetTransform();
    engine::Tweens::MoveY(box, box.Position().y + FLY_HEIGHT, FLY_TIME).SetEase(engine::Ease::InBack).OnComplete([self] {
        if (self) self->OnBoxOpen();
    });
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlayMainRoomToySound(MainRoomToysSounds::PortalBoxOpen,
                                     {.volume = 1.0f, .isSpatial = true, .positionX = box.Position().x});
    }
}

// --- opening a lock -------------------------------------------------------------------------------

void PortalBox::UnlockLock(bool isFirst, AnimalBehaviour* creature) {
    // The lock counts as open before its animation has run. LockAnimationComplete relies on this:
    // IsBothUnlocked tells it whether this was the last lock, and the lock idles then hide the one
    // just opened.
    if (isFirst) {
        isPirateUnlocked = true;
    } else {
        isPrincessUnlocked = true;
    }
    if (creature) SetCreatureActive(*creature, false);
    playingAnimation = true;
    WalkToBox(isFirst ? BoxTrack::PirateLock : BoxTrack::PrincessLock, creature);
    unlockSequenceInProgress = true;
}

void PortalBox::WalkToBox(BoxTrack track, AnimalBehaviour* creature) {
    CameraMovement* camera = CameraMovement::Instance();
    // Camera movement and input stay off until LockAnimationComplete turns them on again, so each
    // path from here has to reach it.
    if (camera) camera->SetAllowMovement(false);
    InputManager::EndDraggingForAgents();
    InputManager::SetCanInteract(false);
    playingAnimation = true;

    const engine::GameObject* particles = ParticlesOf(track);
    // The particles mark the lock's place; without them the box's own position serves.
    const engine::Vector3 lock = particles ? particles->GetTransform().Position() : GetTransform().Position();
    const float z = lock.z - WALK_IN_FRONT_Z;
    const engine::Vector3 target{lock.x - WALK_BESIDE_X, RoomBase::GetYFromZ(z), z};

    // The way is cleared of adults that stand about; sleeping, riding or carried ones stay.
    if (AnimalsManager* animals = AnimalsManager::Instance()) {
        const RoomBase* room = RoomBase::instance();
        // Left limit for creatures that are moved: a left width of 7, also assumed without a room,
        // gives 2 - 7 = -5.
        const float left = 2.0f - (room ? room->RoomWidthLeft() : 7.0f);
        for (const auto& ref : animals->Animals) {
            AnimalBehaviour* other = ref.Get();
            if (other == nullptr || other == creature) continue;
            // With the target at x 7.5 the limit is 4.5: a creature at 4 stays, while one at 6
            // goes to a random x between left and 4.5.
            if (other->GetTransform().Position().x <= target.x - CLEAR_BEHIND) continue;
            if (std::find(moveStates.begin(), moveStates.end(), other->State()) == moveStates.end()) continue;
            other->GetTransform().SetPosition({engine::Random::Range(left, target.x - CLEAR_BEHIND),
                                               engine::Random::Range(-2.0f, 1.85f), 0.0f});
            other->SetState(AnimalState::Waiting);
        }
    }
    if (keyPopup) keyPopup->GetTransform().SetLocalScale(engine::Vector3::Zero());
    // Without a creature there is no walk, and the sequence starts at once with an empty
    // reference.
    if (creature == nullptr) {
        StartCoroutine(UnlockSequence(track, {}));
        return;
    }
    if (creature->animController) creature->animController->ResetTrack(static_cast<int>(AnimationTrack::Emotion));
    if (const AnimalAnimationsData* animations = AnimationsOf(creature)) {
        creature->PlayAnimation(animations->walkDirectional.Right(), true);
    }
    // Distance over speed: 12 units at 4 per second take 3 s, and the camera gets 3.5 s. The lower
    // bound of 0.01 keeps a zero speed from dividing by zero.
    const float walkTime = engine::Vector3::Distance(creature->GetTransform().Position(), target) / std::max(cameraMoveSpeed, 0.01f);
    if (camera) camera->MoveCameraTo(target.x, walkTime + 0.5f);
    engine::Ref<PortalBox> self(this);
    engine::Ref<AnimalBehaviour> walker(creature);
    engine::Tweens::Move(creature->GetTransform(), target, walkTime).SetEase(engine::Ease::Linear).OnComplete([self, track, walker] {
        if (self) self->StartCoroutine(self->UnlockSequence(track, walker));
    });
}

engine::Routine PortalBox::UnlockSequence(BoxTrack track, engine::Ref<AnimalBehaviour> creature) {
    if (AnimalBehaviour* walker = creature.Get()) {
        if (const AnimalAnimationsData* animations = AnimationsOf(walker)) walker->PlayAnimation(animations->airplane, true);
    }
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayAnimalSound(AnimalSounds::AnimalHappy);
    if (keyPopup) {
        keyPopup->SetActive(true);
        // Grows from the zero scale that WalkToBox set. The wait below lasts just as long, so the
        // endless pulse starts only when the key has its full size.
        engine::Tweens::Scale(keyPopup->GetTransform(), keyScale_, KEY_SHOW_TIME);
        if (!keyEffect.empty() && engine::Prefabs::Has(keyEffect)) {
            engine::Prefabs::Instantiate(keyEffect, keyPopup->GetTransform().Position(), engine::Quaternion::Identity(),
                                         &GetTransform());
        }
    }
    co_await engine::WaitForSeconds(KEY_SHOW_TIME);

    if (keyPopup) {
        engine::Transform& key = keyPopup->GetTransform();
        keyTweens_.push_back(engine::Tweens::MoveY(key, keyHeight_ + KEY_BOB_HEIGHT, KEY_BOB_TIME).SetLoops(-1, engine::LoopType::Yoyo));
        keyTweens_.push_back(engine::Tweens::Scale(key, keyScale_ + engine::Vector3{KEY_PULSE, KEY_PULSE, KEY_PULSE}, KEY_PULSE_TIME)
                                 .SetLoops(-1, engine::LoopType::Yoyo));
    }
    if (engine::GameObject* particles = ParticlesOf(track)) {
        particles->SetActive(true);
        if (auto* system = particles->GetComponent<engine::ParticleSystem>()) system->Play();
    }
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayMainRoomToySound(MainRoomToysSounds::PortalBoxUnlock);
    // Shared with the track's completion, which may run after this routine was stopped.
    auto unlocked = std::make_shared<bool>(false);
    // Nothing else may play on this track until the flag is set: PlayTrack kills the running
    // tween, and that tween's completion ends the loop below. The flag checks in
    // OnMainIdleComplete and IdleAgainAfterWait keep the idles away.
    PlayTrack(track, Animations(track).UnlockAnim(), false, [unlocked] { *unlocked = true; });
    while (!*unlocked) co_await engine::NextFrame();

    LockAnimationComplete(creature);
    co_await engine::WaitForSeconds(1.0f);
    for (engine::TweenRef& tween : keyTweens_) tween.Kill();
    keyTweens_.clear();
    if (keyPopup) engine::Tweens::Scale(keyPopup->GetTransform(), engine::Vector3::Zero(), KEY_HIDE_TIME);
}

void PortalBox::LockAnimationComplete(engine::Ref<AnimalBehaviour> creature) {
    if (IsBothUnlocked()) {
        if (SoundController* sounds = SoundController::Instance()) sounds->PlayInteractionSound(InteractionSounds::GiftAppear);
        const BoxAnimationList& main = Animations(BoxTrack::Main);
        engine::Ref<PortalBox> self(this);
        // With both locks open the body plays its own unlock, which fades the chains, and then
        // loops the unchained motion. That loop takes the place of the rounds with random waits.
        PlayTrack(BoxTrack::Main, main.UnlockAnim(), false, [self] {
            if (!self) return;
            PortalBox& box = *self.Get();
            box.PlayTrack(BoxTrack::Main, box.Animations(BoxTrack::Main).UnchainedAnim(), true, [self] {
                if (self) self->PlayIdleSound();
            });
        });
        PlayLockIdles();
    } else {
        StartIdles();
    }
    playingAnimation = false;
    // The creature may have been destroyed during the sequence, so it is looked up again before it
    // is switched back on.
    if (AnimalBehaviour* walker = creature.Get()) SetCreatureActive(*walker, true);
    ResetKey();
    unlockSequenceInProgress = false;
    if (CameraMovement* camera = CameraMovement::Instance()) camera->SetAllowMovement(true);
    InputManager::SetCanInteract(true);
}

void PortalBox::ResetKey() {
    if (keyPopup == nullptr) return;
    keyPopup->SetActive(false);
    // The tweens go before the values are restored, as an endless bob or pulse would write over
    // them on its next step. Only y is reset; x and z stay as they are.
    for (engine::TweenRef& tween : keyTweens_) tween.Kill();
    keyTweens_.clear();
    engine::Transform& key = keyPopup->GetTransform();
    engine::Vector3 at = key.Position();
    at.y = keyHeight_;
    key.SetPosition(at);
    key.SetLocalScale(keyScale_);
}
