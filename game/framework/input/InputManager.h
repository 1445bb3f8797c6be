// InputManager: the scene's touch router.
//
// Each frame, for every finger that begins: the UI first (the first ray caster that hits
// anything decides), then the 2D colliders under the finger in the physics query's order,
// handing the finger's record to the Touchable named by the first Collideable found (and
// on along the colliders while that Touchable passes touches on); what nobody takes, or
// what a Touchable lets through, starts a drag of the room camera. Then every record
// handed out is kept up to date until its finger ends.
//
//   auto* router = go->AddComponent<InputManager>();
//   router->gameCamera = camera;                 // nothing is routed without one
//   router->SetCamMovement(roomCamera);          // optional: camera drags
//   InputManager::DisableInput();                // a popup takes over the screen
//   InputManager::EndDraggingForAgents();
//
// Dragged creatures register as agents; pausing, resuming or a change of focus ends every
// drag (last begun first) and the camera's drag. The static operations act on the scene's
// instance and do nothing without one.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"
#include "game/framework/input/CameraDrag.h"
#include "game/framework/input/IDragableAgent.h"
#include "game/framework/input/InputBlocker.h"
#include "game/framework/input/ScreenCamera.h"
#include "game/framework/input/UiRayCaster.h"
#include "game/framework/input/WrenTouch.h"
#include "game/framework/singletons/Singleton.h"

class Collideable;

class InputManager : public Singleton<InputManager> {
public:
    // --- switches (static: act on the instance) ------------------------------------
    static bool CanInteract();
    // Raises OnInputStateChanged when the value changes.
    static void SetCanInteract(bool canInteract);
    static void EnableInput() { SetCanInteract(true); }
    static void DisableInput() { SetCanInteract(false); }
    static void SetCanDragCamera(bool canDrag);
    // The most recent beginning touch hit the UI.
    static bool UIWasHitThisFrame() { return uiWasHitThisFrame_; }
    static void SetUIWasHitThisFrame(bool hit) { uiWasHitThisFrame_ = hit; }

    // --- UI ray casters ---------------------------------------------------------------
    static void AddRayCaster(const std::shared_ptr<UiRayCaster>& caster);
    static void RemoveRayCaster(const std::shared_ptr<UiRayCaster>& caster);
    // Where the router finds the scene transition's ray caster at scene start; it goes in
    // front of the others so that the covering mask takes touches first.
    using RayCasterSource = std::function<std::shared_ptr<UiRayCaster>()>;
    static void SetTransitionRayCasterSource(RayCasterSource source);

    // --- dragged agents ---------------------------------------------------------------
    static void BeginDraggingAgent(IDragableAgent& agent);
    static void EndDraggingAgent(IDragableAgent& agent);
    static void EndDraggingForAgents();
    // A copy of the agents being dragged, in the order their drags began.
    static bool TryGetDraggingAgents(std::vector<IDragableAgent*>& agents);
    void DropAllDraggingAnimals();
    bool IsDraggingAnimal() const;

    // --- queries ------------------------------------------------------------------------
    // The object of the 2D collider at (x, y) of a world position, or none.
    static engine::GameObject* GetCollisionObject(const engine::Vector3& worldPosition);
    CameraDrag* CamMovement() const;
    bool IsAnyItemIsBlockingInput() const;
    // What a touch beginning at a screen point would be handed to, by the routing below:
    // the UI object hit, else the first Touchable's object under the finger; none when the
    // touch would only drag the camera or input is off. It touches nothing.
    engine::GameObject* ReachedAt(const engine::Vector2& screenPosition);

    // --- wiring (scene data) ------------------------------------------------------------
    // `camera` is a component that implements CameraDrag (the room camera).
    template <typename T>
        requires std::is_base_of_v<engine::Component, T> && std::is_base_of_v<CameraDrag, T>
    void SetCamMovement(T* camera) {
        camMovOwner_ = camera;
        camMov_ = camera;
    }

    // Events (static; cleared when the scene's router goes).
    static inline engine::Event<> OnAnimalDragStart;
    static inline engine::Event<> OnAnimalDragEnd;
    static inline engine::Event<bool> OnInputStateChanged;

    // --- engine hooks -------------------------------------------------------------------
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    // The mouse form of routing, one record for the left button; not part of the frame.
    void EditorInputUpdate();

    std::vector<std::shared_ptr<UiRayCaster>> uiRaycasters;
    std::shared_ptr<const ScreenCamera> gameCamera;
    std::vector<engine::Ref<InputBlocker>> inputBlockingItems;
    bool canDragCamera = true;
    bool canInteract = true;
    std::shared_ptr<WrenTouch> mouseTouch;
    std::vector<std::shared_ptr<WrenTouch>> activeTouches;

protected:
    void ValidAwake() override;

private:
    struct DraggingEntry {
        IDragableAgent* agent;
        engine::Ref<engine::Object> owner;  // the agent's component: followed while it lives
        bool owned;
    };

    enum class Routed { Tracked, Dropped };
    Routed RouteBeganTouch(const std::shared_ptr<WrenTouch>& record);
    engine::GameObject* RaycastUi(const engine::Vector3& screenPosition);
    void RunTouchChain(const std::shared_ptr<WrenTouch>& record, const std::vector<engine::Ref<Collideable>>& found,
                       std::size_t first);
    void TryCameraDrag(const std::shared_ptr<WrenTouch>& record);
    void UpdateTouches(const std::vector<engine::Touch>& touches);
    void EndAllDrags();
    void PruneDeadAgents();

    std::vector<DraggingEntry> draggingAgents_;
    std::vector<engine::GameObject*> uiRaycastResults_;
    engine::Ref<engine::Component> camMovOwner_;
    CameraDrag* camMov_ = nullptr;

    static inline bool uiWasHitThisFrame_ = false;
    static inline RayCasterSource transitionRayCaster_;
};
