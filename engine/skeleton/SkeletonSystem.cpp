/*
 * Keeps two rosters, skeleton components and bone followers, in one world tied to the engine's
 * current epoch. The first Add after an epoch change starts a fresh world and registers a
 * per-frame callback. That callback steps the skeletons first, so the followers run once the
 * skeletons have taken their step for the frame. Removal touches only a world of the current epoch
 * and does nothing otherwise.
 */
#include "engine/skeleton/SkeletonSystem.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonComponent.h"

namespace engine {

namespace {

template <typename T>
struct Roster {
    // Refs, not pointers: a member destroyed mid-step reads as empty instead of dangling.
    std::vector<Ref<T>> members;
    // Set by Remove, so that Step compacts the vector only after a ref was cleared.
    bool holes = false;

    void Add(T* member) {
        if (std::find(members.begin(), members.end(), member) == members.end()) members.emplace_back(member);
    }
    void Remove(T* member) {
        for (Ref<T>& ref : members) {
            if (ref.Id() == static_cast<const Object*>(member)->Id()) {
                // Cleared in place, not erased: Remove may run from inside a Step callback, where
                // erasing would shift the later members and make the loop skip one.
                ref.Reset();
                holes = true;
            }
        }
    }
    template <typename Fn>
    void Step(Fn&& fn) {
        const std::size_t count = members.size();  // members added while stepping wait a frame
        // Indexed rather than iterated, since an Add from within fn can reallocate the vector.
        for (std::size_t i = 0; i < count; ++i) {
            if (T* member = members[i].Get()) fn(*member);
        }
        if (holes) {
            std::erase_if(members, [](const Ref<T>& ref) { return !ref; });
            holes = false;
        }
    }
};

struct World {
    std::uint64_t epoch = 0;
    Roster<SkeletonComponent> skeletons;
    Roster<BoneFollower> followers;
};

World& WorldStorage() {
    // Never destroyed: skeletons still alive at exit unregister after static destruction.
    static auto* world = new World();
    return *world;
}

World& TheWorld() {
    World& world = WorldStorage();
    Engine& engine = Engine::Instance();
    if (world.epoch != engine.Epoch()) {
        // Refs of the former epoch go all at once, before anything enrols in the new one.
        world = World{};
        world.epoch = engine.Epoch();
        engine.AddSystem(
            FramePhase::Animation,
            [] {
                World& w = TheWorld();
                w.skeletons.Step([](SkeletonComponent& c) { c.StepFrame(); });
                w.followers.Step([](BoneFollower& f) { f.Follow(); });
            },
            SkeletonSystem::ORDER);
    }
    return world;
}

// Removal never registers: it runs from destructors, also while the engine resets.
World* CurrentWorld() {
    World& world = WorldStorage();
    return world.epoch == Engine::Instance().Epoch() ? &world : nullptr;
}

}  // namespace

void SkeletonSystem::Add(SkeletonComponent* component) { TheWorld().skeletons.Add(component); }
void SkeletonSystem::Add(BoneFollower* follower) { TheWorld().followers.Add(follower); }

void SkeletonSystem::Remove(SkeletonComponent* component) {
    if (World* world = CurrentWorld()) world->skeletons.Remove(component);
}

void SkeletonSystem::Remove(BoneFollower* follower) {
    if (World* world = CurrentWorld()) world->followers.Remove(follower);
}

}  // namespace engine
