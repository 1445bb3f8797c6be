// IgnoredPairs: the collider pairs told to pass through each other, keyed by the two
// colliders' serials. Shared by the 2D and the 3D world.
//
//   pairs.Set(a, b, true);
//   if (pairs.Contains(a, b)) ...;      // either order
//   pairs.Drop(a);                       // a left the world: its pairs go with it
//
// Looking up an empty set costs one branch, the usual case in a step.
#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace engine {

class IgnoredPairs {
public:
    template <typename ColliderT>
    void Set(const ColliderT& a, const ColliderT& b, bool ignore) {
        if (ignore) {
            keys_.insert(Key(a.Serial(), b.Serial()));
        } else {
            keys_.erase(Key(a.Serial(), b.Serial()));
        }
    }

    template <typename ColliderT>
    bool Contains(const ColliderT& a, const ColliderT& b) const {
        return !keys_.empty() && keys_.contains(Key(a.Serial(), b.Serial()));
    }

    template <typename ColliderT>
    void Drop(const ColliderT& collider) {
        if (keys_.empty()) return;
        const std::uint32_t serial = collider.Serial();
        std::erase_if(keys_, [serial](std::uint64_t key) {
            return static_cast<std::uint32_t>(key >> 32) == serial || static_cast<std::uint32_t>(key) == serial;
        });
    }

    bool Empty() const { return keys_.empty(); }

private:
    static std::uint64_t Key(std::uint32_t a, std::uint32_t b) {
        return (static_cast<std::uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
    }

    std::unordered_set<std::uint64_t> keys_;
};

// Serials of the colliders of both worlds, in creation order: queries and callbacks break
// ties by them, so results come in the same order on every run.
inline std::uint32_t NextColliderSerial() {
    static std::uint32_t next = 0;
    return ++next;
}

}  // namespace engine
