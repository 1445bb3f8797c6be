/*
 * Runs each track as a current entry, the entries queued behind it through next_, and at most one
 * entry fading out through mixingFrom_. Setting, queueing, clearing and Update change these links
 * and only record events in queue_; Drain then calls the handlers, once the tracks are consistent
 * again. Update moves track times and switches entries, and Apply turns the resulting times and
 * mix fractions into a pose. Animations that stop playing on a switch or at the end of a fade wait
 * in resetPending_, so that the next Apply can undo what they keyed.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

namespace {

// A huge step through a short loop would otherwise queue thousands of completions.
constexpr double MAX_LOOPS_PER_STEP = 100.0;

// Where play of `entry` reaches its end, in its own track time.
double EndOf(const TrackEntry& entry) {
    // For a loop this is the end of the loop now running: with duration 2 and track time 3 it is 2
    // * (1 + 1) = 4. A non-looping entry already past its duration ends at its present time, so a
    // follower is not placed in the past.
    const double duration = entry.Duration();
    const double time = entry.TrackTime();
    if (duration <= 0.0) return time;
    if (entry.Loop()) return duration * (1.0 + std::floor(time / duration));
    return std::max(duration, time);
}

}  // namespace

// --- TrackEntry ------------------------------------------------------------------------

TrackEntry::TrackEntry(int trackIndex, std::shared_ptr<const Animation> animation, bool loop)
    : animation_(std::move(animation)), trackIndex_(trackIndex), loop_(loop), animationEnd_(animation_->Duration()) {}

// A loop wraps inside the played part: start 0.5, end 1.5 and track time 2.25 give 0.5 + 0.25 =
// 0.75. At an exact multiple of the duration it is back at the start. The duration test keeps fmod
// from dividing by zero.
float TrackEntry::AnimationTime() const {
    const double duration = Duration();
    if (loop_ && duration > 0.0) return animationStart_ + static_cast<float>(std::fmod(trackTime_, duration));
    return std::min(animationStart_ + static_cast<float>(trackTime_), animationEnd_);
}

// --- AnimationStateData ----------------------------------------------------------------

bool AnimationStateData::SetMix(std::string_view from, std::string_view to, float seconds) {
    auto a = data_->FindAnimation(from);
    auto b = data_->FindAnimation(to);
    if (!a || !b) {
        // Names the first unknown animation; when both are unknown, that is `from`.
        Log::Error("animation mix: skeleton '" + data_->Name() + "' has no animation named '" +
                   std::string(a ? to : from) + "'");
        return false;
    }
    // A pair has one record, so setting it again overwrites the old duration.
    for (Mix& mix : mixes_) {
        if (mix.from == a.get() && mix.to == b.get()) {
            mix.seconds = seconds;
            return true;
        }
    }
    mixes_.push_back({a.get(), b.get(), seconds});
    return true;
}

// The pair is directed: a mix set from walk to run says nothing about run to walk, which gets the
// default. Animations are matched by address, not by name.
float AnimationStateData::GetMix(const Animation* from, const Animation* to) const {
    for (const Mix& mix : mixes_) {
        if (mix.from == from && mix.to == to) return mix.seconds;
    }
    return defaultMix_;
}

// --- AnimationState: setting and queueing ----------------------------------------------

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data)
    : AnimationState(std::make_shared<AnimationStateData>(std::move(data))) {}

AnimationState::AnimationState(std::shared_ptr<AnimationStateData> data) : data_(std::move(data)) {}

std::shared_ptr<const Animation> AnimationState::FindAnimation(std::string_view name) const {
    auto animation = data_->SkeletonDataPtr()->FindAnimation(name);
    if (!animation) {
        Log::Error("animation state: skeleton '" + data_->SkeletonDataPtr()->Name() + "' has no animation named '" +
                   std::string(name) + "'");
    }
    return animation;
}

// Must pass before NewEntry, which converts the track to an unsigned index and grows tracks_ by
// it.
bool AnimationState::ValidTrack(int track) const {
    if (track >= 0) return true;
    Log::Error("animation state: track " + std::to_string(track) + " is not a track number");
    return false;
}

// `previous` is the entry this one will follow and serves only to look up the mix duration; null
// gives 0. The duration is fixed here, so later changes to the mix table do not reach existing
// entries. Growing tracks_ here is what lets SetCurrent index it without a check.
AnimationState::Entry AnimationState::NewEntry(int track, std::shared_ptr<const Animation> animation, bool loop,
                                               const TrackEntry* previous) {
    auto entry = std::make_shared<TrackEntry>(track, std::move(animation), loop);
    const Animation* from = previous ? previous->animation_.get() : nullptr;
    entry->mixDuration_ = from ? data_->GetMix(from, entry->animation_.get()) : 0.0f;
    if (static_cast<std::size_t>(track) >= tracks_.size()) tracks_.resize(track + 1);
    return entry;
}

AnimationState::Entry AnimationState::LastEntry(int track) const {
    if (static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    Entry last = tracks_[track];
    while (last && last->next_) last = last->next_;
    return last;
}

AnimationState::Entry AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[track];
}

// Needs tracks_ to hold `track` already. The old entry either becomes the new one's mixingFrom_ or
// is finished and its animation put up for reset. The copy in `old` keeps it alive once its place
// is overwritten.
void AnimationState::SetCurrent(int track, const Entry& entry) {
    Entry old = tracks_[track];
    tracks_[track] = entry;
    if (!old) return;
    if (old->mixingFrom_) {
        // Only one entry mixes out at a time: an older one is dropped at once.
        resetPending_.push_back(old->mixingFrom_->animation_);
        Finish(old->mixingFrom_);
        old->mixingFrom_ = nullptr;
    }
    // An entry that never started was never shown, so it gets no interrupt and nothing fades from
    // it, whatever the mix duration.
    if (old->started_) Queue(Kind::Interrupt, old);
    if (entry->mixDuration_ > 0.0f && old->started_) {
        entry->mixingFrom_ = old;
        entry->mixTime_ = 0.0;
    } else {
        resetPending_.push_back(old->animation_);
        Finish(old);
    }
}

AnimationState::Entry AnimationState::SetAnimation(int track, std::string_view animationName, bool loop) {
    auto animation = FindAnimation(animationName);
    return animation ? SetAnimation(track, std::move(animation), loop) : nullptr;
}

AnimationState::Entry AnimationState::SetAnimation(int track, std::shared_ptr<const Animation> animation, bool loop) {
    if (!animation) {
        Log::Error("animation state: SetAnimation without an animation");
        return nullptr;
    }
    if (!ValidTrack(track)) return nullptr;
    // Taken before SetCurrent replaces it, since its queue must still be disposed afterwards.
    Entry current = GetCurrent(track);
    Entry entry = NewEntry(track, std::move(animation), loop, current.get());
    SetCurrent(track, entry);
    if (current) DisposeQueued(*current);
    // Handlers run before the caller receives the entry, so one of them may already have replaced
    // it.
    Drain();
    return entry;
}

AnimationState::Entry AnimationState::AddAnimation(int track, std::string_view animationName, bool loop, float delay) {
    auto animation = FindAnimation(animationName);
    return animation ? AddAnimation(track, std::move(animation), loop, delay) : nullptr;
}

AnimationState::Entry AnimationState::AddAnimation(int track, std::shared_ptr<const Animation> animation, bool loop,
                                                   float delay) {
    if (!animation) {
        Log::Error("animation state: AddAnimation without an animation");
        return nullptr;
    }
    if (!ValidTrack(track)) return nullptr;
    // The mix is looked up against the end of the queue, which this entry will follow, not against
    // what plays now.
    Entry entry = NewEntry(track, std::move(animation), loop, LastEntry(track).get());
    Enqueue(track, entry, delay);
    Drain();
    return entry;
}

void AnimationState::Enqueue(int track, const Entry& entry, float delay) {
    Entry last = LastEntry(track);
    if (!last) {
        SetCurrent(track, entry);
        entry->delay_ = std::max(0.0f, delay);
        return;
    }
    last->next_ = entry;
    const double end = EndOf(*last);
    const double start = delay > 0.0f ? end + delay : end + delay - entry->mixDuration_;
    entry->delay_ = std::max(0.0, start);
}

AnimationState::Entry AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    if (!ValidTrack(track)) return nullptr;
    Entry current = GetCurrent(track);
    // No previous entry is passed, because the caller's mix duration replaces any from the mix
    // table.
    Entry entry = NewEntry(track, Animation::Empty(), false, nullptr);
    entry->mixDuration_ = mixDuration;
    // Lets Update clear the track once the fade is over; the default end is infinite.
    entry->trackEnd_ = mixDuration;
    SetCurrent(track, entry);
    if (current) DisposeQueued(*current);
    Drain();
    return entry;
}

AnimationState::Entry AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    if (!ValidTrack(track)) return nullptr;
    Entry entry = NewEntry(track, Animation::Empty(), false, nullptr);
    entry->mixDuration_ = mixDuration;
    entry->trackEnd_ = mixDuration;
    Enqueue(track, entry, delay);
    Drain();
    return entry;
}

void AnimationState::SetEmptyAnimations(float mixDuration) {
    // Goes by index and rereads the size, because handlers run inside the call can add tracks and
    // reallocate tracks_.
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        if (tracks_[i]) SetEmptyAnimation(static_cast<int>(i), mixDuration);
    }
}

// Unlike SetCurrent, this puts nothing in resetPending_, which is why the pose stays. An unused or
// negative track is ignored. The track is emptied before Drain, so handlers see it as free and may
// fill it again.
void AnimationState::ClearTrack(int track) {
    Entry current = GetCurrent(track);
    if (!current) return;
    DisposeQueued(*current);
    if (current->mixingFrom_) {
        Finish(current->mixingFrom_);
        current->mixingFrom_ = nullptr;
    }
    Finish(current);
    tracks_[track] = nullptr;
    Drain();
}

void AnimationState::ClearTracks() {
    for (std::size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

// --- AnimationState: playing -----------------------------------------------------------

void AnimationState::Update(float deltaSeconds) {
    // Handlers do not run inside the loop below, only in the Drain after it, so the tracks cannot
    // change under it.
    const double delta = std::max(0.0f, deltaSeconds) * static_cast<double>(timeScale_);
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        Entry entry = tracks_[i];
        if (!entry) continue;

        // The fade runs on the state's time, not scaled by the new entry's time scale. The old
        // entry's time is moved directly instead of through Advance, which is why it raises no
        // events while fading.
        if (Entry from = entry->mixingFrom_) {
            entry->mixTime_ += delta;
            from->trackTime_ += delta * from->timeScale_;
            if (entry->mixTime_ + TIME_EPSILON >= entry->mixDuration_) {
                resetPending_.push_back(from->animation_);
                Finish(from);
                entry->mixingFrom_ = nullptr;
            }
        }

        // Time left over after the delay is played in the same step: delay 0.1 and step 0.25 leave
        // 0.15 to play.
        double step = delta * entry->timeScale_;
        if (entry->delay_ > 0.0) {
            entry->delay_ -= step;
            if (entry->delay_ > TIME_EPSILON) continue;
            step = std::max(0.0, -entry->delay_);
            entry->delay_ = 0.0;
        }

        // One pass per entry reached, so a long step can run through several queued entries, each
        // getting its start and its own events.
        while (true) {
            if (entry->startPending_) {
                entry->startPending_ = false;
                entry->started_ = true;
                Queue(Kind::Start, entry);
            }
            Entry next = entry->next_;
            // At track time 0.9 with step 0.3 and the next entry due at 1.0, 0.1 is played here
            // and 0.2 is left over.
            if (next && entry->trackTime_ + step + TIME_EPSILON >= next->delay_) {
                // Play up to the switch, then hand the rest of the step to the next entry.
                const double partial = std::max(0.0, next->delay_ - entry->trackTime_);
                Advance(entry, partial);
                // The remainder is converted back to state time, as the next entry may run at
                // another scale: 0.2 left at scale 2 is 0.1 s. A scale of 0 must not be divided
                // by.
                const double rest =
                    entry->timeScale_ == 0.0f ? 0.0 : (step - partial) / static_cast<double>(entry->timeScale_);
                // Unlinked before SetCurrent, which may make the old entry the next one's
                // mixingFrom_; two shared pointers to each other would never be freed. The delay
                // is cleared because it counted in the old entry's time and would now read as a
                // wait.
                entry->next_ = nullptr;
                next->delay_ = 0.0;
                SetCurrent(static_cast<int>(i), next);
                if (next->mixingFrom_) next->mixTime_ += rest;
                entry = next;
                step = rest * entry->timeScale_;
                continue;
            }
            Advance(entry, step);
            // A track end is ignored while another entry is queued or a fade is still running.
            if (!next && entry->trackTime_ + TIME_EPSILON >= entry->trackEnd_ && !entry->mixingFrom_) {
                Finish(entry);
                tracks_[i] = nullptr;
            }
            break;
        }
    }
    Drain();
}

// The first advance is flagged even if it covers no time, so that events exactly at the starting
// time are raised once.
void AnimationState::Advance(const Entry& entry, double delta) {
    const double previous = entry->trackTime_;
    entry->trackTime_ += delta;
    const bool first = !entry->advanced_;
    entry->advanced_ = true;
    QueueTimed(entry, previous, entry->trackTime_, first);
}

void AnimationState::QueueTimed(const Entry& entry, double previous, double now, bool first) {
    const double duration = entry->Duration();
    if (duration <= 0.0) {
        // Without a length there is nothing to cross: complete comes once, or for a loop on each
        // step that moves time forward.
        if (first || (entry->loop_ && now > previous)) Queue(Kind::Complete, entry);
        return;
    }
    if (now < previous) return;  // track time was set back: nothing was crossed
    // Track time t is crossed when previous < t <= now; on the first step t == previous counts.
    const double high = now + TIME_EPSILON;
    // Both bounds are shifted by the same epsilon, so successive steps meet without gap or
    // overlap: a time just above `now` counts in this step and not again in the next.
    const double low = previous + TIME_EPSILON;
    auto crossed = [&](double t) { return (first ? t >= previous : t > low) && t <= high; };
    const auto& events = entry->animation_->Events();
    const double start = entry->animationStart_;
    double firstLoop = 0.0;
    double lastLoop = 0.0;
    if (entry->loop_) {
        firstLoop = std::floor(previous / duration);
        // Uses `high` so that a loop start within the epsilon is visited now. With duration 1 and
        // now 0.999995, an event at offset 0 of loop 1 is raised here; the next step's lower bound
        // is already past it.
        lastLoop = std::floor(high / duration);
        // Only the latest loops of an oversized step are kept: if it ends in loop 500, events
        // before loop 400 are dropped.
        firstLoop = std::max(firstLoop, lastLoop - MAX_LOOPS_PER_STEP);
    }
    for (double loop = firstLoop; loop <= lastLoop; loop += 1.0) {
        const double base = loop * duration;
        for (const SkeletonEvent& event : events) {
            const double offset = event.time - start;
            // Events outside the played part of the animation are skipped; both of its ends are
            // included.
            if (offset < 0.0 || offset > duration) continue;
            if (crossed(base + offset)) Queue(Kind::Timed, entry, &event);
        }
        if (crossed(base + duration)) Queue(Kind::Complete, entry);
    }
}

bool AnimationState::Apply(Skeleton& skeleton) {
    if (skeleton.DataPtr() != data_->SkeletonDataPtr()) {
        if (!loggedMismatch_) {
            Log::Error("animation state of skeleton '" + data_->SkeletonDataPtr()->Name() +
                       "' cannot pose a skeleton of '" + skeleton.Data().Name() + "'");
            loggedMismatch_ = true;
        }
        return false;
    }
    // One name per slot; null means that no key or reset touched the slot.
    attachments_.assign(skeleton.Slots().size(), nullptr);
    // What was played recently or plays now is posed afresh from the setup pose, so a
    // property that an animation stops keying goes back to it.
    for (const auto& animation : resetPending_) animation->ResetKeyed(skeleton, attachments_);
    resetPending_.clear();
    // All resets come before the first animation is applied. Resetting track by track would wipe
    // what lower tracks had just posed.
    for (const Entry& entry : tracks_) {
        if (!entry) continue;
        if (entry->mixingFrom_) entry->mixingFrom_->animation_->ResetKeyed(skeleton, attachments_);
        if (entry->delay_ <= 0.0) entry->animation_->ResetKeyed(skeleton, attachments_);
    }

    bool applied = false;
    for (const Entry& entry : tracks_) {
        if (!entry || entry->delay_ > 0.0) continue;
        float mix = 1.0f;
        if (const Entry& from = entry->mixingFrom_) {
            // The fraction is capped because Update can carry the mix time past the duration, and
            // a duration set to 0 during the fade counts as finished.
            mix = entry->mixDuration_ > 0.0f
                      ? std::min(1.0f, static_cast<float>(entry->mixTime_ / entry->mixDuration_))
                      : 1.0f;
            // What both key crossfades; what only the old entry keys fades to the lower pose.
            Animation::Blend blend{.alpha = from->alpha_ * (1.0f - mix),
                                   .sharedWith = entry->animation_.get(),
                                   .sharedAlpha = from->alpha_,
                                   .attachments = mix < 0.5f ? &attachments_ : nullptr};
            // At mix 0.25 the old entry is applied first, at full alpha for shared properties, and
            // the new one over it at 0.25, giving 0.75 old and 0.25 new. Had the shared ones been
            // faded too, part of the setup pose would show through.
            from->animation_->Apply(skeleton, from->AnimationTime(), blend);
        }
        // At entry alpha 1 the attachment keys change hands at mix 0.5, the point where the old
        // entry stops supplying them.
        const float alpha = entry->alpha_ * mix;
        entry->animation_->Apply(skeleton, entry->AnimationTime(),
                                 Animation::Blend{.alpha = alpha, .attachments = alpha >= 0.5f ? &attachments_ : nullptr});
        applied = true;
    }
    // Each slot is set once, after all tracks; a higher track's name has by then overwritten a
    // lower one's.
    for (std::size_t i = 0; i < attachments_.size(); ++i) {
        if (attachments_[i]) skeleton.SetAttachmentFromKey(static_cast<int>(i), *attachments_[i]);
    }
    return applied;
}

// --- AnimationState: events ------------------------------------------------------------

void AnimationState::Queue(Kind kind, const Entry& entry, const SkeletonEvent* event) {
    // The queued item shares ownership, so an entry already off its track lives until its events
    // are raised.
    queue_.push_back(Queued{kind, entry, event});
}

void AnimationState::Finish(const Entry& entry) {
    Queue(Kind::End, entry);
    Queue(Kind::Dispose, entry);
}

// Queued entries never played, so they get dispose without interrupt or end.
void AnimationState::DisposeQueued(TrackEntry& entry) {
    for (Entry next = entry.next_; next; next = next->next_) Queue(Kind::Dispose, next);
    entry.next_ = nullptr;
}

void AnimationState::Drain() {
    if (draining_) return;  // the outer drain reaches what handlers queue
    draining_ = true;
    // The entry's event and the state's event of each kind but Timed, in Kind order.
    using EntryMember = TrackEntry::EntryEvent TrackEntry::*;
    using StateMember = TrackEntry::EntryEvent AnimationState::*;
    // Both tables are indexed by the value of Kind, so their order must match the enum, with Timed
    // last and left out.
    static constexpr EntryMember ENTRY_EVENTS[] = {&TrackEntry::start_, &TrackEntry::interrupt_, &TrackEntry::end_,
                                                   &TrackEntry::dispose_, &TrackEntry::complete_};
    static constexpr StateMember STATE_EVENTS[] = {&AnimationState::start_, &AnimationState::interrupt_,
                                                   &AnimationState::end_, &AnimationState::dispose_,
                                                   &AnimationState::complete_};
    // The size is reread each time, so events queued by handlers are raised in this same pass.
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        const Queued item = queue_[i];  // a copy: handlers may queue more and reallocate
        TrackEntry& entry = *item.entry;
        // Nothing more is raised for an entry once its dispose has gone out, even if it was
        // queued.
        if (entry.disposed_) continue;
        if (item.kind == Kind::Timed) {
            entry.event_(entry, *item.event);
            event_(entry, *item.event);
            continue;
        }
        const auto k = static_cast<std::size_t>(item.kind);
        (entry.*ENTRY_EVENTS[k])(entry);
        (this->*STATE_EVENTS[k])(entry);
        if (item.kind == Kind::Dispose) {
            // Set after the dispose handlers, which therefore still see IsDisposed() as false.
            entry.disposed_ = true;
            // Handlers often capture their entry; dropping them breaks that cycle.
            for (EntryMember member : ENTRY_EVENTS) (entry.*member).Clear();
            entry.event_.Clear();
        }
    }
    queue_.clear();
    draining_ = false;
}

}  // namespace engine
