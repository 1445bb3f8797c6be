// AnimatableButton: the game's tweened press button, on a UI element or a world object
// the event system can hit. A press shrinks the scale target to 0.9 x its initial scale in
// 0.15 s, a release springs it back (ease-out-back) and restarts the pulse; a finger that
// wanders more than clickCancelThreshPixels from the press cancels the click; an accepted
// click plays clickSound and raises OnClick. While enabled it follows InputManager's input
// switch.
//
//   auto* button = go->AddComponent<Utility::AnimatableButton>();
//   button->isInteractive = true;
//   button->AddTriggerAction([] { OpenShop(); });
//   button->Hide(0.3f);  ...  button->Show(0.3f);
//
// The six Last... positions record every press and click; the ...Valid ones only the
// accepted clicks.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/ui/EventHandlers.h"
#include "game/framework/sound/SoundTypes.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace Utility {

class UIPulsate;

class AnimatableButton : public engine::Behaviour,
                         public engine::ui::IPointerClickHandler,
                         public engine::ui::IPointerDownHandler,
                         public engine::ui::IPointerUpHandler {
public:
    static constexpr float PRESS_SECONDS = 0.15f;

    // Configuration (set with the scene).
    bool isInteractive = false;
    float scaleDownMultiplier = 0.9f;  // exactly 1 turns the press and release scaling off
    float clickCancelThreshPixels = 10.0f;
    bool listenToInputManager = true;
    UISounds clickSound = UISounds::ButtonClick;
    bool usePredefinedScale = false;
    engine::Vector3 predefinedInitScale{1.0f, 1.0f, 1.0f};
    UIPulsate* pulsateEffect = nullptr;  // found on the object at first use when not set
    bool autoPulsate = true;
    engine::GameObject* scaleTarget = nullptr;  // the own object when not set

    using Action = std::function<void()>;
    engine::SubscriptionId AddTriggerAction(Action action) { return OnClick += std::move(action); }
    void RemoveTriggerAction(engine::SubscriptionId id) { OnClick -= id; }
    // Drops every OnClick subscriber.
    void Reset() { OnClick.Clear(); }

    virtual bool IsInteractive() const { return isInteractive; }
    virtual void IsInteractive(bool interactive) { isInteractive = interactive; }
    bool CanPulsate() const { return canPulsate; }
    void CanPulsate(bool value) { canPulsate = value; }

    // Sets the target and copies its current local scale into both initial scales.
    void SetScaleTarget(engine::GameObject* target);

    virtual void Enable();
    virtual void Disable();
    virtual void Show(float time);
    virtual void Hide(float time);

    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    engine::Camera* MainCamera();

    const engine::Vector2& LastPointerDownScreenPos() const { return lastPointerDownScreenPos; }
    const engine::Vector3& LastPointerDownWorldPos() const { return lastPointerDownWorldPos; }
    const engine::Vector3& LastClickWorldPos() const { return lastClickWorldPos; }
    const engine::Vector3& LastClickWorldPosValid() const { return lastClickWorldPosValid; }
    const engine::Vector2& LastClickScreenPos() const { return lastClickScreenPos; }
    const engine::Vector2& LastClickScreenPosValid() const { return lastClickScreenPosValid; }
    bool IsPointerDown() const { return isPointerDown; }
    int ScaleTweenId() const { return scaleTweenId; }

protected:
    // An accepted click: the click sound, then OnClick.
    virtual void Click();
    void TryBeginPulsating();
    engine::Vector3 InitScale() const { return usePredefinedScale ? predefinedInitScale : cachedInitScale; }
    void InitScale(const engine::Vector3& scale) { predefinedInitScale = cachedInitScale = scale; }
    UIPulsate* PulsateComponent();

    engine::Event<> OnClick;

private:
    engine::GameObject& ScaleTarget();
    void CancelTween();
    void TryStopPulsating();
    void ReactToInputStateChange(bool enabled);
    void TweenScale(const engine::Vector3& to, float duration, std::optional<engine::Ease> ease, bool pulseAfter);

    engine::Ref<engine::Camera> mainCam;
    engine::Vector3 cachedInitScale{0.0f, 0.0f, 0.0f};
    int scaleTweenId = 0;
    bool isPointerDown = false;
    bool canClick = false;
    engine::Vector2 lastPointerDownScreenPos;
    engine::Vector3 lastPointerDownWorldPos;
    engine::Vector3 lastClickWorldPos;
    engine::Vector3 lastClickWorldPosValid;
    engine::Vector2 lastClickScreenPos;
    engine::Vector2 lastClickScreenPosValid;
    bool canPulsate = false;
    bool pulseLookedUp = false;
    engine::SubscriptionId inputSubscription = 0;
};

}  // namespace Utility
