// ShopBubbleWrapper: a speech bubble that points at a hole or a plant and offers seeds or
// tools. It pops up over its target (1.5 above it, pulled inward so it stays on screen),
// glides to a new target when asked while shown, and its pin follows the target's x.
// The seed and tool bubbles derive from it and say what opening and closing do.
//
//   bubble->ShowPanelOnTransform(&hole->GetTransform());
//   bubble->HideBubbleTemporary();  ...  bubble->ResumeShowingBubble();   // while dragging
//
// After the garden tutorial, while its hints are enabled, an open bubble that waited
// hintCooldownSeconds without a hint points a pulsing hint at its hint target (set by the
// derived bubble) for hintShowingDurationSeconds.
#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/gardening/ui/GardeningPanel.h"

namespace engine {
class Transform;
}

namespace Gardening::UI {

class ShopBubbleWrapper : public GardeningPanel {
public:
    static constexpr float TARGET_Y_OFFSET = 1.5f;
    static constexpr float PIN_MOVE_SPEED_MULTIPLIER = 1.5f;
    static constexpr float TEMPORARY_HIDE_SECONDS = 0.25f;

    engine::Transform* pin = nullptr;
    engine::Transform* bubble = nullptr;  // the body, scaled while a bag is dragged
    float bubbleWidth = 8.0f;             // world units
    engine::Vector2 pinBoundariesLocal{-3.2f, 3.2f};
    float bubbleMoveTime = 0.3f;
    float hintCooldownSeconds = 4.0f;
    float hintShowingDurationSeconds = 3.0f;
    static constexpr float PULSATE_DURATION_SECONDS = 0.5f;
    static constexpr float PULSATE_SCALE_MULTIPLIER = 0.5f;

    engine::Event<> OnBubbleRevealed;
    engine::Event<> OnNewHoleMove;
    engine::Event<> OnHintCooldownEnded;

    void Awake() override;
    void Update() override;

    void ShowPanel() override;
    void ShowPanelOnTransform(engine::Transform* target);
    void HidePanel() override;
    void HideBubbleTemporary();
    void ResumeShowingBubble();
    void ResetBubble();
    engine::Vector3 GetTargetHolePosition() const;
    engine::Transform* CachedTarget() const { return cachedHoleTransform; }

    void SetHintTargetTransform(engine::Transform* target) { hintTargetTransform = target; }
    engine::Transform* HintTarget() const { return hintTargetTransform; }
    void StopHint();
    void TryStartHint();
    void TryStartTutorialHint();
    bool IsHintActive() const { return isHintActive; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void ConfirmOpening() = 0;
    virtual void ConfirmClosing() = 0;

private:
    void ComputeScreenEdges();
    void Reveal(const engine::Vector3& destination);
    void MoveTo(const engine::Vector3& destination);

    engine::Transform* cachedHoleTransform = nullptr;
    engine::Vector3 rightmostScreenPos;
    engine::Vector3 leftmostScreenPos;
    engine::Vector3 pinStartLocalPos;
    float bubbleExtentsWorld = 0.0f;
    engine::Tween moveTweenId;
    engine::Tween pinTween;
    engine::Tween bodyTween;
    engine::Transform* hintTargetTransform = nullptr;
    int currentHintIndex = -1;
    float timeElapsed = 0.0f;
    float hintShowingTimeElapsed = 0.0f;
    bool isHintActive = false;
    engine::SubscriptionId cooldownId = 0;
};

}  // namespace Gardening::UI
