/*
 * Runs the cake half of a party as a chain of callbacks. Tweens carry it from the cake's arrival
 * to the song and from flying slices to eating; in between, trackedEntries_ holds the animations
 * of the current phase and Update runs its callback once they are done. Sing and Dance are
 * coroutines, one per creature, that look at their creature again after waiting. A missing cake,
 * slice or animation shortens the party instead of halting it. End cuts the chain at whatever
 * phase it has reached.
 */
#include "game/world/birthday/BirthdayCake.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/framework/animation/AnimationWrapper.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/birthday/BirthdayController.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/creatures/particles/CelebrationParticlesController.h"
#include "game/world/activities/ActivityManager.h"
#include "game/world/rooms/RoomBase.h"
#include "sdk/core/WrenLogger.h"

using engine::Ease;
using engine::Tweens;
using engine::Vector3;

namespace {

constexpr float SING_THRESHOLD = 2.5f;

void PlayClip(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) return;
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayAudioClip(clip);
}

}  // namespace

// An empty list is complete, and null, empty or disposed entries do not hold it back, so a phase
// with nothing to play ends at the next Update.
bool BirthdayCake::TrackedEntries::IsComplete() const {
    for (const Entry& entry : entries) {
        if (entry && !entry->IsEmptyAnimation() && !entry->IsDisposed() && !entry->IsComplete()) return false;
    }
    return true;
}

engine::GameObject* BirthdayCake::SpawnedCake() const { return spawnedCake_.Get(); }

float BirthdayCake::Draw() { return drawValue ? drawValue() : engine::Random::Value(); }

float BirthdayCake::Seconds(const Entry& entry) { return entry ? entry->Duration() * entry->TimeScale() : 0.0f; }

// A threshold of zero or less means frontalAnimThreshold. With the cake at x 4 and a limit of 1, a
// creature at 4.8 gets front, one at 6 gets left and one at 2 gets right, so both sides turn
// towards the cake.
const BirthdayCake::Anims& BirthdayCake::GetCorrectDirectionalAniList(float x, const Anims& left, const Anims& right,
                                                                      const Anims& front, float threshold) const {
    const float limit = threshold > 0.0f ? threshold : frontalAnimThreshold;
    if (std::abs(x - cakeCenterPos.x) < limit) return front;
    return x - cakeCenterPos.x > 0.0f ? left : right;
}

const SpineAniSound* BirthdayCake::GetCorrectDirectionalAni(float x, const Anims& left, const Anims& right, const Anims& front,
                                                          float threshold) {
    return Pick(GetCorrectDirectionalAniList(x, left, right, front, threshold));
}

const BirthdayCake::Anims& BirthdayCake::GetCorrectBalloonAniList(float x, float threshold) {
    if (Draw() > 0.5f) {
        return GetCorrectDirectionalAniList(x, leftBalloonSequence1, rightBalloonSequence1, frontBalloonSequence1, threshold);
    }
    return GetCorrectDirectionalAniList(x, leftBalloonSequence2, rightBalloonSequence2, frontBalloonSequence2, threshold);
}

// Draws from engine::Random, so drawValue does not script this choice. The pointer leads into the
// list and holds only while the list is unchanged.
const SpineAniSound* BirthdayCake::Pick(const Anims& list) {
    if (list.empty()) return nullptr;
    return &list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

// Gives null when there is no animation or no controller. Callers may pass that on: IsComplete
// takes a null entry as finished and Seconds makes it 0.
BirthdayCake::Entry BirthdayCake::Play(AnimalBehaviour& creature, const SpineAniSound* ani, bool loop, float timeScale) {
    if (ani == nullptr || !creature.animController) return nullptr;
    AnimationWrapper animations;
    animations.Init(*creature.animController);
    Entry entry = animations.PlayAnimationWithSound(*ani, loop);
    if (entry) entry->SetTimeScale(timeScale);
    return entry;
}

void BirthdayCake::Update() {
    if (!trackedEntries_ || !trackedEntries_->IsComplete()) return;
    // The phase is moved out and the member cleared before the callback, because SongComplete puts
    // the next phase into trackedEntries_. Clearing afterwards would wipe that phase, and calling
    // in place would destroy the callback while it runs.
    TrackedEntries done = std::move(*trackedEntries_);
    trackedEntries_.reset();
    done.InvokeOnEntriesComplete();
}

void BirthdayCake::SpawnCake(BirthdayController& controller, const Vector3& spawnPos, AnimalBehaviour& mainBaby,
                             const std::vector<engine::Ref<AnimalBehaviour>>& participants, std::function<void()> onCakeEaten) {
    controller_ = &controller;
    cakeCenterPos = spawnPos;
    mainBaby_ = &mainBaby;
    participants_ = participants;
    onCakeEaten_ = std::move(onCakeEaten);
    slices_.clear();
    engine::GameObject* cake = engine::Prefabs::Has(cakeTemplate) ? engine::Prefabs::Instantiate(cakeTemplate, &GetTransform()) : nullptr;
    if (cake == nullptr) {
        Wrenfield::Logging::WrenLogger::LogError("BirthdayCake: no cake template '" + cakeTemplate + "'");
        SingHappyBirthday();
        return;
    }
    cake->GetTransform().SetPosition(spawnPos + startOffset);
    spawnedCake_ = cake;
    engine::Transform& t = cake->GetTransform();
    // The cake's last child has to be the candle holder, with the candle as the holder's first
    // child. The children before it are the slices, which SpawnSlice takes from the front.
    if (t.ChildCount() > 0) {
        candleHolder_ = t.GetChild(t.ChildCount() - 1);
        if (candleHolder_ && candleHolder_->ChildCount() > 0) candleTransform = candleHolder_->GetChild(0);
    }
    PlayClip(cakeAppears);
    engine::Ref<BirthdayCake> self = this;
    Tweens::Move(t, spawnPos, cakeMoveTime).SetEase(Ease::OutExpo).OnComplete([self] {
        if (self) self->SingHappyBirthday();
    });
}

void BirthdayCake::SingHappyBirthday() {
    RoomBase* room = RoomBase::instance();
    (void)room;
    if (ActivityManager* activities = ActivityManager::Instance()) activities->ShowActivityButton();
    // Set before the coroutines start, since Sing adds its entry here. With no guests the list
    // stays empty and the song ends at the next Update.
    trackedEntries_ = TrackedEntries{{}, [this] { SongComplete(); }};
    if (controller_) {
        if (CelebrationParticlesController* particles = controller_->ParticleController()) {
            particles->PlayCakeParticles({cakeCenterPos.x, cakeCenterPos.y, cakeCenterPos.z - 1.0f});
        }
    }
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::ClothApprove);
    for (const auto& guest : participants_) {
        if (guest) StartCoroutine(Sing(guest));
    }
}

engine::Routine BirthdayCake::Sing(engine::Ref<AnimalBehaviour> guest) {
    if (!guest) co_return;
    // A guest still on its way is stopped first, so the x read below is the place it really sings
    // from.
    Tweens::Kill(guest->GetTransform());
    guest->ResetMovementTrack();
    const float x = guest->GetTransform().Position().x;
    Entry entry = Play(*guest, GetCorrectSingingAni(x, SING_THRESHOLD), false, engine::Random::Range(0.9f, 1.1f));
    if (trackedEntries_) trackedEntries_->AddTrackedEntry(entry);
    co_await engine::WaitForSeconds(Seconds(entry));
    if (!guest) co_return;
    Play(*guest, GetCorrectPartyAni(guest->GetTransform().Position().x), true, 1.0f);
}

void BirthdayCake::SongComplete() {
    engine::Log::Info("songs complete");
    engine::Log::Info("candles blow start");
    trackedEntries_ = TrackedEntries{{}, [this] { BlowCandlesComplete(); }};
    // Without a refAni the entry is null: the phase ends at the next Update and the candle shrinks
    // within 0.01 seconds.
    Entry entry = mainBaby_ ? Play(*mainBaby_, blowCandlesAniSound.refAni ? &blowCandlesAniSound : nullptr, false, 1.0f) : nullptr;
    trackedEntries_->AddTrackedEntry(entry);
    SnuffCandlesOut(Seconds(entry));
}

void BirthdayCake::SnuffCandlesOut(float duration) {
    if (engine::Transform* candle = candleTransform.Get()) Tweens::Scale(*candle, 0.0f, std::max(duration, 0.01f)).SetEase(Ease::OutExpo);
}

void BirthdayCake::BlowCandlesComplete() {
    engine::Log::Info("candles blow end");
    PlayClip(cakeSplit);
    // The slices are handed out without waiting for this shrink. The holder is switched off but
    // stays a child of the cake, where SpawnSlice uses it to tell that the slices have run out.
    if (engine::Transform* holder = candleHolder_.Get()) {
        engine::Ref<engine::Transform> ref = holder;
        Tweens::Scale(*holder, 0.0f, 0.2f).SetEase(Ease::InQuad).OnComplete([ref] {
            if (ref) ref->GetGameObject().SetActive(false);
        });
    }
    GiveCakeToAllParticipants();
}

void BirthdayCake::GiveCakeToAllParticipants() {
    slices_.clear();
    // The birthday creature is served first. A cake with four slices and four guests feeds it and
    // the first three guests.
    if (mainBaby_) SpawnSlice(*mainBaby_);
    for (const auto& guest : participants_) {
        if (guest) SpawnSlice(*guest);
    }
    // A cake short of slices hands out what it has; with none at all the eating is over.
    if (slices_.empty()) EatingComplete();
}

void BirthdayCake::SpawnSlice(AnimalBehaviour& creature) {
    engine::GameObject* cake = spawnedCake_.Get();
    engine::Transform* slice = nullptr;
    if (cake != nullptr) {
        engine::Transform& t = cake->GetTransform();
        // Reparenting below takes the slice out of the cake, so the next call finds a fresh one in
        // first place until the holder is reached.
        if (t.ChildCount() > 0 && t.GetChild(0) != candleHolder_.Get()) slice = t.GetChild(0);
    }
    if (slice == nullptr) {
        Wrenfield::Logging::WrenLogger::LogError("BirthdayCake: no slice left for " + EnumName(creature.AnimalType()));
        return;
    }
    engine::Log::Info("giving cake slice " + EnumName(creature.AnimalType()));
    slice->SetParent(cake->GetTransform().Parent(), true);
    slices_.emplace_back(&slice->GetGameObject());
    // The move lasts 1.1 times the shrink, 0.88 against 0.8 seconds by default, so the slice is
    // still gliding when it is switched off.
    Tweens::Move(*slice, creature.GetTransform().Position() + cakeSliceOffset, sliceFlyTime * 1.1f).SetEase(Ease::OutExpo);
    engine::Ref<BirthdayCake> self = this;
    engine::Ref<AnimalBehaviour> eater = &creature;
    engine::Ref<engine::Transform> ref = slice;
    // The slice shrinks to nothing (its scale times cakeScale, times zero) as it lands.
    Tweens::Scale(*slice, 0.0f * cakeScale, sliceFlyTime).SetEase(Ease::OutExpo).OnComplete([self, eater, ref] {
        if (!self) return;
        // The first slice to finish opens the eating phase and the others join it. A raw pointer
        // will do in the callback, which is stored in the very component it points to.
        if (!self->trackedEntries_) self->trackedEntries_ = TrackedEntries{{}, [cake = self.Get()] { cake->EatingComplete(); }};
        if (eater) {
            const SpineAniSound* eat = self->GetCorrectEatingAni(eater->GetTransform().Position().x);
            self->trackedEntries_->AddTrackedEntry(self->Play(*eater, eat, false, engine::Random::Range(0.9f, 1.1f)));
        }
        if (ref) ref->GetGameObject().SetActive(false);
    });
}

void BirthdayCake::EatingComplete() {
    engine::Log::Info("eat complete");
    if (onCakeEaten_) onCakeEaten_();
    StartBabyParty();
}

void BirthdayCake::StartBabyParty() {
    if (engine::GameObject* cake = spawnedCake_.Get()) Tweens::Scale(cake->GetTransform(), 0.0f, 1.0f).SetEase(Ease::InQuad);
    if (mainBaby_) StartCoroutine(Dance(mainBaby_));
    for (const auto& guest : participants_) {
        if (guest) StartCoroutine(Dance(guest));
    }
}

engine::Routine BirthdayCake::Dance(engine::Ref<AnimalBehaviour> creature) {
    bool previousWasBalloons = false;
    while (creature) {
        // Drawn on each pass, even when the flag already decides. A balloon sequence is followed
        // by a party animation whatever the draw: with a threshold of 0.5, draws of 0.7, 0.9 and
        // 0.3 give balloons, party, party.
        const float r = Draw();
        const float x = creature->GetTransform().Position().x;
        if (previousWasBalloons || r < balloonSequenceThreshold) {
            previousWasBalloons = false;
            ++partyAnimations_;
            Entry entry = Play(*creature, GetCorrectPartyAni(x), false, 1.0f);
            // The floor of 0.1 seconds keeps a creature without party animations from looping with
            // no wait.
            co_await engine::WaitForSeconds(std::max(Seconds(entry), 0.1f));
            continue;
        }
        previousWasBalloons = true;
        ++balloonSequences_;
        // A copy, because Play is handed pointers into it while the coroutine waits between the
        // steps.
        const Anims sequence = GetCorrectBalloonAniList(x);
        for (std::size_t i = 0; i < sequence.size() && creature; ++i) {
            Entry entry = Play(*creature, &sequence[i], false, 1.0f);
            if (i == 0) {
                // The balloon appears 0.2 seconds into the first animation and the rest is waited
                // out below: 1.5 seconds become 0.2 and 1.3.
                co_await engine::WaitForSeconds(0.2f);
                if (creature) creature->SetBalloonSlot(true);
                co_await engine::WaitForSeconds(std::max(Seconds(entry) - 0.2f, 0.0f));
            } else {
                co_await engine::WaitForSeconds(Seconds(entry));
            }
        }
        if (creature) creature->SetBalloonSlot(false);
        if (sequence.empty()) co_await engine::NextFrame();
    }
}

void BirthdayCake::End() {
    // Coroutines and the tracked phase go first, so no dance hands out a balloon again and Update
    // starts no further phase. onCakeEaten_ is not called from here.
    StopAllCoroutines();
    trackedEntries_.reset();
    if (engine::GameObject* cake = spawnedCake_.Get()) {
        if (RoomBase* room = RoomBase::instance()) room->SpawnParticles(room->disappearParticlesPrefab, cake->GetTransform().Position());
        if (candleHolder_) Tweens::Kill(*candleHolder_);
        if (candleTransform) Tweens::Kill(*candleTransform);
        engine::GameObject::Destroy(cake);
    }
    spawnedCake_ = nullptr;
    for (const auto& guest : participants_) {
        if (guest) Tweens::Kill(guest->GetTransform());
    }
    // A dance stopped in a balloon sequence leaves no balloon in a hand.
    if (mainBaby_) mainBaby_->SetBalloonSlot(false);
    for (const auto& guest : participants_) {
        if (guest) guest->SetBalloonSlot(false);
    }
    // Slices left the cake when they were handed out, so destroying the cake does not take them
    // along.
    for (const auto& slice : slices_) {
        if (slice) engine::GameObject::Destroy(slice.Get());
    }
    slices_.clear();
}
