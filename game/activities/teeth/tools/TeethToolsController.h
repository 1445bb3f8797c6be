// TeethToolsController: moves the tools through the phases. It shows every tool for the
// choice, keeps only the chosen brush and tube, brings them into the paste pose under a
// darkening overlay, hands the brush to the mouth with a camera zoom and sends it away
// when the germs come. Tools ask it where a released tool rests and which hover values
// the current phase uses. PasteApplicationFade is the overlay it darkens.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/activities/teeth/TeethController.h"

class OrthographicCameraController;
namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace TeethCleaning {

class TeethAnimalAnimationController;

struct ToolHoverData {
    TeethController::TeethCleaningStates teethCleaningState = TeethController::TeethCleaningStates::ToolSelection;
    float hoverIntensity = 0.1f;
    float hoverSpeed = 1.0f;
    float hoverNoiseScale = 0.0f;
};

class PasteApplicationFade : public engine::Behaviour {
public:
    engine::Color fadedColor{0.0f, 0.0f, 0.0f, 0.5f};
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    void Start() override;
    void StartFade(float seconds);
    void StartFade(const engine::Color& color, float seconds);
    void UndoFade(float seconds);
};

class TeethToolsController : public engine::Behaviour {
public:
    std::vector<ToolHoverData> toolHoverData;
    std::vector<engine::Ref<ToothbrushTool>> toothbrushes;
    std::vector<engine::Ref<ToothpasteTool>> toothpasteTools;
    engine::Ref<TeethController> teethController;
    engine::Ref<PasteApplicationFade> pasteApplicationFade;
    engine::Ref<engine::Transform> toothbrushApplicationLocation;
    engine::Vector3 toothbrushApplicationRotation;
    engine::Vector3 toothbrushApplicationScale{1.0f, 1.0f, 1.0f};
    engine::Ref<engine::Transform> toothpasteApplicationLocation;
    engine::Vector3 toothpasteApplicationRotation;
    engine::Vector3 toothpasteApplicationScale{1.0f, 1.0f, 1.0f};
    engine::Ref<engine::Transform> teethCleaningToothbrushLocation;
    engine::Vector3 teethCleaningToothbrushScale{1.0f, 1.0f, 1.0f};
    engine::Ref<OrthographicCameraController> orthographicCameraController;
    engine::Ref<TeethAnimalAnimationController> teethAnimalAnimationController;
    float animationTime = 0.5f;

    // Subscribes to the phases at once: the controller is made before the first frame.
    void Bind(TeethController& controller);
    void OnDestroy() override;

    void ToothbrushSelected(ToothbrushTool& tool);
    void ToothpasteSelected(ToothpasteTool& tool);
    void OnToothbrushClickEvent(ToothbrushTool& tool);
    void OnToothpasteClickEvent(ToothpasteTool& tool);
    void SubscribeToToolSelection();
    void UnsubscribeFromToolSelection();
    void ShowAllToothbrushes();
    void ShowAllToothpaste();
    void HideOtherToothbrushes(const ToothbrushTool& selected);
    void HideOtherToothpaste(const ToothpasteTool& selected);
    void TransformToolsToApplication();
    void StartPasteApplication();
    void ToothpasteApplied();
    void TransformToolsToTeethCleaning();
    void StartCleaning();
    void StartMonsterKilling();
    engine::Vector3 GetRequiredEndDragPosition(bool isToothbrush) const;
    std::optional<ToolHoverData> CheckForHoverData() const;

private:
    void OnStateChanged(TeethController::TeethCleaningStates state);
    // Moves, turns and scales a tool into a pose; the scale's tween is returned.
    static engine::Tween Pose(engine::Transform& tool, const engine::Transform* at, const engine::Vector3& rotation,
                     const engine::Vector3& scale, float seconds);

    engine::SubscriptionId stateChanged_ = 0;
    std::vector<std::pair<engine::Ref<ToothbrushTool>, engine::SubscriptionId>> brushClicks_;
    std::vector<std::pair<engine::Ref<ToothpasteTool>, engine::SubscriptionId>> pasteClicks_;
};

}  // namespace TeethCleaning
