// ScissorsController: the garden's scissors, a draggable object the finger carries across
// the garden. While they follow it they snip: every cut (once per cutting-animation length)
// checks a 1 x 1 box at the blades; a skeletal pest in it runs off, any other pest is removed
// (the first three hits of a cut with their sound). Let go, they glide back to their place
// over the return time. With more than 20 living pests, idle scissors wave for attention
// every 4 s.
//
//   scissors->pestsController = pests;        // the pest count for the reminder
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/framework/input/DraggableObject.h"
#include "game/framework/sound/SoundHandle.h"

namespace engine {
class AudioSource;
class Collider2D;
class SkeletonAnimation;
class Transform;
}  // namespace engine

namespace Gardening::Pests {
class PestsController;
}

namespace Gardening::Tools {

class ScissorsController : public DraggableObject {
public:
    static constexpr float DELAY_BEFORE_NOTIFY = 4.0f;
    static constexpr int NOTIFY_SPAWNED_PEST_COUNT_ABOVE = 20;
    static constexpr float SCALE_DURATION = 0.25f;
    static constexpr float ROTATION_DURATION = 0.25f;
    static constexpr float DRAGGING_SCALE_MULTIPLIER = 1.25f;
    static constexpr float DRAGGING_Z_AXIS_ROTATION = -40.0f;
    static constexpr float DETECT_DISTANCE = 100.0f;
    static constexpr float CUT_ANIM_OFFSET = 0.2f;
    static constexpr int MAX_RAYCAST_RESULTS = 20;
    static constexpr int MAX_SOUND_INSTANCES = 3;

    engine::Transform* pivotPoint = nullptr;
    engine::Transform* cutRaycastOffset = nullptr;
    engine::SkeletonAnimation* skeletonGraphic = nullptr;
    std::uint32_t raycastLayerMask = 0xFFFFFFFFu;
    Pests::PestsController* pestsController = nullptr;
    std::string idleAnimation = "idle";
    std::string cutAnimation = "cut";
    std::string notifyAnimation = "notify";

    float CurrentDelayTime() const { return currentDelayTime; }
    int NotifyCount() const { return notifyCount; }
    // Cuts what lies in the box at the blades now; the number of pests touched.
    int CutNow();

    void Start() override;
    void Update() override;
    void OnDisable() override;

    void BeginDragging(const engine::Vector3& screenPosition, const engine::Vector3& worldPosition) override;
    void FollowInputPositionWorldSpace(const engine::Vector3& screenPosition) override;
    void EndDragging() override;

private:
    void TryCutting(float dt);
    int Cut(const std::vector<engine::Collider2D*>& hits);
    void PlayLoop(const std::string& animation);

    std::vector<engine::Collider2D*> results;
    SoundHandle cuttingAudioSource;
    float currentDelayTime = 0.0f;
    float cutCooldown = 0.4f;
    float currentCutTimer = 0.0f;
    engine::Tween rotateTweenID;  // the running grab or release rotation, if any
    int notifyCount = 0;
};

}  // namespace Gardening::Tools
