// Small components scene objects carry: ObjectFollower (moves toward a target at a speed,
// or jumps onto it), and Yielder, the run-long cache of routine waits by duration.
//
//   follower->Target = &hand->GetTransform(); follower->FollowSpeed = 2;   // 2 units a second
//   co_await Yielder::Wait(0.2f);                                            // one wait object for 0.2 s
#pragma once

#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class ObjectFollower : public engine::Behaviour {
public:
    static constexpr float DIST_ERROR = 0.002f;  // squared distance that counts as arrived

    engine::Ref<engine::Transform> Target;
    bool IsUpdating = true;
    bool followInEditMode = false;
    float FollowSpeed = 1.0f;  // units a second; 0 jumps onto the target

    bool IsInstant() const { return FollowSpeed == 0.0f; }
    void Update() override;
};

class Yielder {
public:
    // The one wait for exactly that many seconds, made on first use and kept for the run.
    static engine::detail::WaitAwaiter& Wait(float seconds);
    static engine::detail::WaitAwaiter& EndOfFrame();
    static std::size_t CachedCount();

private:
    static std::unordered_map<float, engine::detail::WaitAwaiter>& Cache();
};
