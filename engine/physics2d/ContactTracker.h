// ContactTracker: turns "these two colliders touch in this step" into enter, stay and exit
// events. Shared by the 2D and the 3D world, which feed it after each step:
//
//   tracker.BeginStep();
//   for (each touching pair a, b) tracker.Touch(a, b, isTrigger, points, bVelocity - aVelocity);
//   tracker.EndStep(events);        // Enter for new pairs, Stay for kept ones, Exit for gone ones
//
// A collider that leaves the world (disabled, deactivated or destroyed) must be Forgotten at
// once: its pairs go, so no raw pointer to it is kept, and each becomes an Exit event held
// by weak handles; the dispatcher drops it if either side has died by then.
//
// Events come out sorted by the serials (creation order) of the two colliders, so the order
// of callbacks is the same on every run. A pair is stored with the lower serial first; its
// contact normals point from the second collider toward the first.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

enum class ContactPhase { Enter, Stay, Exit };

template <typename ColliderT, typename PointT, typename VectorT>
class ContactTracker {
public:
    struct Event {
        ContactPhase phase = ContactPhase::Enter;
        bool trigger = false;
        Ref<ColliderT> first;
        Ref<ColliderT> second;
        std::vector<PointT> points;  // normals point from second toward first
        VectorT relativeVelocity{};  // second's velocity minus first's
        std::uint64_t key = 0;
    };

    void BeginStep() { ++step_; }

    // `points` carry normals from b toward a; `relativeVelocity` is b's velocity minus a's.
    // A pair may be touched several times in one step (several shapes); points add up.
    void Touch(ColliderT& a, ColliderT& b, bool trigger, std::span<const PointT> points,
               const VectorT& relativeVelocity) {
        const bool swapped = b.Serial() < a.Serial();
        ColliderT& first = swapped ? b : a;
        ColliderT& second = swapped ? a : b;
        const std::uint64_t key = Key(first, second);
        auto [it, inserted] = records_.try_emplace(key);
        Record& r = it->second;
        if (inserted) {
            r.first = &first;
            r.second = &second;
            r.trigger = trigger;
            ++pairCount_[first.Serial()];
            ++pairCount_[second.Serial()];
        } else if (r.trigger != trigger) {
            // The pair changed kind (a trigger flag was flipped): end the old kind first.
            if (r.entered) pendingExits_.push_back(MakeEvent(key, r, ContactPhase::Exit));
            r.trigger = trigger;
            r.entered = false;
        }
        if (r.seenStep != step_) {
            r.seenStep = step_;
            r.points.clear();
        }
        for (PointT p : points) {
            if (swapped) p.normal = -p.normal;
            r.points.push_back(p);
        }
        r.relativeVelocity = swapped ? -relativeVelocity : relativeVelocity;
    }

    // Appends the exits of forgotten colliders, then this step's events, in a stable order.
    void EndStep(std::vector<Event>& out) {
        const std::size_t start = out.size();
        for (Event& e : pendingExits_) out.push_back(std::move(e));
        pendingExits_.clear();
        const std::size_t stepStart = out.size();
        for (auto it = records_.begin(); it != records_.end();) {
            Record& r = it->second;
            if (r.seenStep == step_) {
                out.push_back(MakeEvent(it->first, r, r.entered ? ContactPhase::Stay : ContactPhase::Enter));
                r.entered = true;
                ++it;
            } else {
                out.push_back(MakeEvent(it->first, r, ContactPhase::Exit));
                Release(*r.first);
                Release(*r.second);
                it = records_.erase(it);
            }
        }
        auto byKey = [](const Event& x, const Event& y) { return x.key < y.key; };
        std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(start),
                         out.begin() + static_cast<std::ptrdiff_t>(stepStart), byKey);
        std::sort(out.begin() + static_cast<std::ptrdiff_t>(stepStart), out.end(), byKey);
    }

    void Forget(const ColliderT& collider) {
        auto count = pairCount_.find(collider.Serial());
        if (count == pairCount_.end()) return;
        for (auto it = records_.begin(); it != records_.end();) {
            Record& r = it->second;
            if (r.first == &collider || r.second == &collider) {
                if (r.entered) pendingExits_.push_back(MakeEvent(it->first, r, ContactPhase::Exit));
                Release(*r.first);
                Release(*r.second);
                it = records_.erase(it);
            } else {
                ++it;
            }
        }
    }

    bool TouchedThisStep(const ColliderT& a, const ColliderT& b) const {
        const bool swapped = b.Serial() < a.Serial();
        auto it = records_.find(swapped ? Key(b, a) : Key(a, b));
        return it != records_.end() && it->second.seenStep == step_;
    }

    bool IsTouching(const ColliderT& a, const ColliderT& b) const {
        const bool swapped = b.Serial() < a.Serial();
        return records_.contains(swapped ? Key(b, a) : Key(a, b));
    }

    // Every collider touching `collider` (either kind of pair).
    template <typename Fn>
    void ForEachPartner(const ColliderT& collider, Fn&& fn) const {
        if (!pairCount_.contains(collider.Serial())) return;
        for (const auto& [key, r] : records_) {
            if (r.first == &collider) fn(*r.second, r.trigger);
            if (r.second == &collider) fn(*r.first, r.trigger);
        }
    }

    std::size_t PairCount() const { return records_.size(); }

    void Clear() {
        records_.clear();
        pairCount_.clear();
        pendingExits_.clear();
    }

private:
    struct Record {
        ColliderT* first = nullptr;
        ColliderT* second = nullptr;
        bool trigger = false;
        bool entered = false;  // Enter was reported
        std::uint64_t seenStep = 0;
        std::vector<PointT> points;
        VectorT relativeVelocity{};
    };

    static std::uint64_t Key(const ColliderT& first, const ColliderT& second) {
        return (static_cast<std::uint64_t>(first.Serial()) << 32) | second.Serial();
    }

    static Event MakeEvent(std::uint64_t key, const Record& r, ContactPhase phase) {
        Event e;
        e.phase = phase;
        e.trigger = r.trigger;
        e.first = Ref<ColliderT>(r.first);
        e.second = Ref<ColliderT>(r.second);
        if (phase != ContactPhase::Exit) e.points = r.points;
        e.relativeVelocity = r.relativeVelocity;
        e.key = key;
        return e;
    }

    void Release(const ColliderT& collider) {
        auto it = pairCount_.find(collider.Serial());
        if (it != pairCount_.end() && --it->second == 0) pairCount_.erase(it);
    }

    std::unordered_map<std::uint64_t, Record> records_;
    std::unordered_map<std::uint32_t, std::uint32_t> pairCount_;
    std::vector<Event> pendingExits_;
    std::uint64_t step_ = 0;
};

}  // namespace engine
