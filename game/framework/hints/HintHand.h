// HintHand: a pointing hand for screens that show a gesture themselves: tapping on a spot,
// resting there, or sliding from one place to another with a trail. It starts invisible
// (scale zero), grows in over 0.25 s for a gesture and shrinks away with Disappear. At most
// one gesture sequence runs at a time; its callback runs once when it ends.
//
//   hand->ShowHintTapping(&button->GetTransform(), 2, [] { NextStep(); }, {0, -40});
//   hand->ShowHintSlide(start, target, 1.0f, nullptr);
//   hand->Disappear(0.2f);
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class ParticleSystem;
class SkeletonComponent;
class Transform;
namespace ui {
class RectTransform;
}
}  // namespace engine

class HintHand : public engine::Behaviour {
public:
    static constexpr float DEFAULT_PIVOT_X = 0.5f;
    static constexpr float DEFAULT_PIVOT_Y = 0.5f;
    static constexpr float APPEAR_SECONDS = 0.25f;

    engine::Ref<engine::ParticleSystem> trailPs;
    // The animated hand: a UI skeleton in a canvas, a world skeleton in the world.
    engine::Ref<engine::SkeletonComponent> skeletonGraphics;
    std::string brushAnim = "brush";  // kept with the hand's data; no gesture plays it
    std::string idleAnim = "idle";
    std::string tapAnim = "tap";
    std::function<void()> hintCallback;

    engine::ui::RectTransform* RT();
    bool IsPresent() const { return isPresent_; }

    // Under `parent` at local zero, pivot (0, 0) (or the given one), anchored at the offset.
    void ShowHintTapping(engine::Transform* parent, int tapCount, std::function<void()> callback,
                         engine::Vector2 localOffset);
    void ShowHintTapping(engine::Transform* parent, int tapCount, std::function<void()> callback,
                         engine::Vector2 localOffset, engine::Vector2 pivot);
    void ShowHintTapping(const engine::Vector3& worldPosition, int tapCount, std::function<void()> callback);
    void ShowHintIdle(engine::Transform* parent);
    void ShowHintIdle(const engine::Vector3& worldPosition);
    void ShowHintSlide(engine::Transform* startParent, engine::Transform* targetParent, float travelTime,
                       std::function<void()> callback);
    void ShowHintSlide(const engine::Vector3& startPosition, const engine::Vector3& targetPosition, float travelTime,
                       std::function<void()> callback);

    // Both do nothing when the hand is already in that state.
    void Appear(float time);
    void Disappear(float time);

    void Awake() override;

private:
    engine::Routine Tapping(int tapCount);
    engine::Routine Slide(engine::Transform* targetParent, engine::Vector3 targetPosition, float travelTime);
    void StopSequence();
    void StopTrail();
    void PlayLoop(const std::string& animation);
    float TapDuration();
    void FinishSequence();

    bool isPresent_ = false;
    engine::RoutineHandle cachedRoutine_{};
    engine::ui::RectTransform* rectTransform_ = nullptr;
};
