/*
 * Plays, queues and clears animations on one skeleton by track number. Animations set at once go
 * through SetOnTrack, which makes the SpineTrack record if needed and hands it the new entry to
 * receive the track's time scale. Queued animations go straight to the animation state and leave
 * the record's entry alone. The state is fetched again on each call, and without one the play and
 * queue calls return a null entry. List loops restart themselves from the completion event of the
 * entry they last played.
 */
#include "game/framework/animation/SpineAnimationsController.h"

#include <stdexcept>
#include <type_traits>

#include "engine/core/Random.h"
#include "engine/core/Time.h"

using Entry = SpineAnimationsController::Entry;

// self_ boxes a raw pointer to this controller. The controller holds the lasting strong reference,
// so weak copies in callbacks expire with it.
SpineAnimationsController::SpineAnimationsController(engine::SkeletonComponent& skeleton)
    : skeletonAnimation(&skeleton), self_(std::make_shared<SpineAnimationsController*>(this)) {}

// One player serves all controllers; while it is empty, sound lists play their animations without
// clips.
void SpineAnimationsController::SetClipPlayer(ClipPlayer player) { clipPlayer_ = std::move(player); }

engine::AnimationState* SpineAnimationsController::State() const {
    engine::SkeletonComponent* skeleton = skeletonAnimation.Get();
    return skeleton ? skeleton->GetAnimationState() : nullptr;
}

float SpineAnimationsController::TimeScale() const {
    const engine::AnimationState* state = State();
    return state ? state->TimeScale() : 1.0f;
}

SpineTrack& SpineAnimationsController::GetTrackByIndex(int index) {
    if (auto found = tracks.find(index); found != tracks.end()) return found->second;
    // std::map does not move its elements on insertion, so the returned reference stays valid when
    // other tracks are added later.
    SpineTrack& track = tracks.emplace(index, SpineTrack(index)).first->second;
    if (engine::AnimationState* state = State()) track.setAnimation(state->AddEmptyAnimation(index, 0.0f, 0.0f));
    return track;
}

Entry SpineAnimationsController::SetOnTrack(const AnimationReference& asset, int trackIndex, bool loop) {
    // Fetched before the checks and before SetAnimation, so a first use puts the empty animation
    // on the track ahead of the real one.
    SpineTrack& track = GetTrackByIndex(trackIndex);
    engine::AnimationState* state = State();
    if (state == nullptr || !asset) return nullptr;
    Entry entry = state->SetAnimation(trackIndex, asset->animationName, loop);
    // A failed set keeps the previous entry. On success the record applies its scale: a track at
    // 0.5 plays the new animation at half speed.
    if (entry) track.setAnimation(entry);
    return entry;
}

Entry SpineAnimationsController::PlayAnimation(const SpineAni& ani, bool loop) {
    return SetOnTrack(ani.refAni, ani.track, loop);
}

Entry SpineAnimationsController::PlayAnimation(const AnimationReference& asset, int trackIndex, bool loop,
                                               float endTime) {
    Entry entry = SetOnTrack(asset, trackIndex, loop);
    if (entry && endTime > 0.0f) entry->SetAnimationEnd(endTime);
    return entry;
}

Entry SpineAnimationsController::PlayAnimationAtRandomTime(const SpineAni& ani, bool loop) {
    Entry entry = PlayAnimation(ani, loop);
    // A 2 second animation starts somewhere between 0 and 2 seconds in. The length is read from
    // the entry, so the animation has to be set first.
    if (entry) entry->SetTrackTime(engine::Random::Range(0.0f, entry->GetAnimation()->Duration()));
    return entry;
}

Entry SpineAnimationsController::AddToPlaySequence(const AnimationReference& asset, int trackIndex, bool loop,
                                                   float delay) {
    // Called for its side effect: an unused track gets its empty animation before the new one is
    // queued behind it.
    GetTrackByIndex(trackIndex);
    engine::AnimationState* state = State();
    if (state == nullptr || !asset) return nullptr;
    // Queued: the track's current entry, and so its time scale, stays as it is.
    return state->AddAnimation(trackIndex, asset->animationName, loop, delay);
}

Entry SpineAnimationsController::AddToPlaySequence(const SpineAni& ani, bool loop, float delay) {
    return AddToPlaySequence(ani.refAni, ani.track, loop, delay);
}

Entry SpineAnimationsController::AddToPlaySequence(const SpineAni& ani, Callback completeCallback,
                                                   Callback startCallback, float delay, bool loop) {
    Entry entry = AddToPlaySequence(ani, loop, delay);
    // Without an entry there is no event to attach to, so both callbacks are dropped and never
    // run.
    if (!entry) return entry;
    if (completeCallback) entry->OnComplete() += std::move(completeCallback);
    if (startCallback) entry->OnStart() += std::move(startCallback);
    return entry;
}

template <typename T>
const T& SpineAnimationsController::PickAtRandom(const std::vector<T>& list) {
    // Checked before drawing an index, since an empty list has no valid one. The result refers
    // into the list, so the list must outlive its use.
    if (list.empty()) throw std::out_of_range("an animation list to pick from is empty");
    return list.at(static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size()))));
}

Entry SpineAnimationsController::PlayAnimationFromList(const std::vector<SpineAni>& list) {
    return PlayAnimation(PickAtRandom(list), false);
}

void SpineAnimationsController::PlayRandomAnimation(const std::vector<SpineAni>& list, bool loop) {
    PlayAnimation(PickAtRandom(list), loop);
}

// Plays one item without looping and picks again when that entry completes. The chain therefore
// ends when an entry is replaced before completing, or when an item yields no entry.
template <typename T>
void SpineAnimationsController::LoopList(std::shared_ptr<const std::vector<T>> list) {
    const T& picked = PickAtRandom(*list);
    // The test is made at compile time because a plain SpineAni has no clip member and the branch
    // would not compile for it.
    if constexpr (std::is_same_v<T, SpineAniSound>) {
        if (picked.clip && clipPlayer_) clipPlayer_(picked.clip, 1.0f);
    }
    Entry entry = PlayAnimation(picked, false);
    if (!entry) return;
    std::weak_ptr<SpineAnimationsController*> weakSelf = self_;
    // The callback shares ownership of the list, keeping it alive between repetitions, but holds
    // the controller only weakly.
    entry->OnComplete() += [weakSelf, list](engine::TrackEntry&) {
        if (auto self = weakSelf.lock()) (*self)->LoopList(list);
    };
}

void SpineAnimationsController::LoopPlayAnimationList(const std::vector<SpineAni>& list) {
    // The list is copied, so the caller may change or destroy its own while the loop runs.
    LoopList(std::make_shared<const std::vector<SpineAni>>(list));
}

void SpineAnimationsController::LoopPlayAnimationListSound(const std::vector<SpineAniSound>& list) {
    LoopList(std::make_shared<const std::vector<SpineAniSound>>(list));
}

Entry SpineAnimationsController::EmptyAfterClear(int index) {
    engine::AnimationState* state = State();
    if (state == nullptr) return nullptr;
    state->ClearTrack(index);
    return state->AddEmptyAnimation(index, 0.0f, 0.0f);
}

// The record takes the empty entry, so later pause and time scale calls act on it and not on the
// cleared one.
void SpineAnimationsController::ClearTrack(SpineTrack& track) { track.setAnimation(EmptyAfterClear(track.index)); }

void SpineAnimationsController::ClearTrack(int index) { EmptyAfterClear(index); }

Entry SpineAnimationsController::EmptyAfterReset(int index) {
    engine::SkeletonComponent* skeleton = skeletonAnimation.Get();
    engine::AnimationState* state = State();
    // State() is null without a skeleton, so this check also covers the uses of skeleton below.
    if (state == nullptr) return nullptr;
    // Cleared before the pose reset and the step, so the removed animation takes no part in that
    // step.
    state->ClearTrack(index);
    if (engine::Skeleton* bones = skeleton->GetSkeleton()) bones->SetToSetupPose();
    skeleton->Advance(engine::Time::DeltaTime());
    return state->AddEmptyAnimation(index, 0.0f, 0.0f);
}

void SpineAnimationsController::ResetTrack(SpineTrack& track) { track.setAnimation(EmptyAfterReset(track.index)); }

void SpineAnimationsController::ResetTrack(int index) { EmptyAfterReset(index); }
