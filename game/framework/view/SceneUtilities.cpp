#include "game/framework/view/SceneUtilities.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <cmath>

void ObjectFollower::Update() {
    engine::Transform* target = Target.Get();
    if (!IsUpdating || target == nullptr) return;
    engine::Transform& self = GetTransform();
    const engine::Vector3 goal = target->Position();
    if (IsInstant()) {
        self.SetPosition(goal);
        return;
    }
    const engine::Vector3 at = self.Position();
    const engine::Vector3 towards = goal - at;
    const float squared = towards.x * towards.x + towards.y * towards.y + towards.z * towards.z;
    if (squared <= DIST_ERROR) return;
    const float step = FollowSpeed * engine::Time::DeltaTime();
    if (step * step >= squared) {
        self.SetPosition(goal);
        return;
    }
    self.SetPosition(at + towards * (step / std::sqrt(squared)));
}

std::unordered_map<float, engine::detail::WaitAwaiter>& Yielder::Cache() {
    static std::unordered_map<float, engine::detail::WaitAwaiter> cache(100);
    return cache;
}

engine::detail::WaitAwaiter& Yielder::Wait(float seconds) {
    auto& cache = Cache();
    auto it = cache.find(seconds);
    if (it == cache.end()) it = cache.emplace(seconds, engine::WaitForSeconds(seconds)).first;
    return it->second;
}

engine::detail::WaitAwaiter& Yielder::EndOfFrame() {
    static engine::detail::WaitAwaiter wait = engine::WaitForEndOfFrame();
    return wait;
}

std::size_t Yielder::CachedCount() { return Cache().size(); }
