// SkeletonSystem: steps the skeleton components and then the bone followers in the
// engine's Animation phase. Components enrol themselves while enabled; nothing else
// needs to call it. It registers with the engine lazily, once per engine lifetime.
#pragma once

namespace engine {

class SkeletonComponent;
class BoneFollower;

class SkeletonSystem {
public:
    // Runs after the other Animation-phase systems (tweens), so moved objects are seen.
    static constexpr int ORDER = 100;

    static void Add(SkeletonComponent* component);
    static void Remove(SkeletonComponent* component);
    static void Add(BoneFollower* follower);
    static void Remove(BoneFollower* follower);
};

}  // namespace engine
