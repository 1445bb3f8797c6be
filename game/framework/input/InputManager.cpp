/*
 * Routes each new touch to the UI first, then to the touchables under it in the world, and to the
 * camera drag where those leave room for it. A tracked touch has a shared record that handlers
 * receive and that is refreshed from the platform's list by finger id until the touch has ended.
 * Separately, the router lists the agents being dragged, which enter and leave through static
 * calls and are all dropped on a pause or focus change. Handlers can change these lists or destroy
 * objects while they run, which is why loops work on copies and weak references.
 */
#include "game/framework/input/InputManager.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/input/TouchTarget.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "game/framework/input/Collideable.h"

using engine::GameObject;
using engine::Ref;
using engine::TouchPhase;

namespace {

bool Finished(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

// Gives null both for a destroyed or absent Collideable and for one without a touchable, so
// callers need a single test.
Touchable* TouchableOf(const Ref<Collideable>& collideable) {
    return collideable ? collideable->Touchable() : nullptr;
}

}  // namespace

// --- switches ---------------------------------------------------------------------------

bool InputManager::CanInteract() {
    const InputManager* router = Instance();
    return router != nullptr && router->canInteract;
}

void InputManager::SetCanInteract(bool value) {
    InputManager* router = Instance();
    // Setting the value it already has stops here, so listeners hear about real changes only.
    if (router == nullptr || router->canInteract == value) return;
    router->canInteract = value;
    OnInputStateChanged(value);
}

void InputManager::SetCanDragCamera(bool canDrag) {
    if (InputManager* router = Instance()) router->canDragCamera = canDrag;
}

void InputManager::AddRayCaster(const std::shared_ptr<UiRayCaster>& caster) {
    InputManager* router = Instance();
    if (router == nullptr || !caster) return;
    auto& casters = router->uiRaycasters;
    // List order is priority, as the first caster with a hit wins. Adding a caster again keeps its
    // place.
    if (std::find(casters.begin(), casters.end(), caster) == casters.end()) casters.push_back(caster);
}

void InputManager::RemoveRayCaster(const std::shared_ptr<UiRayCaster>& caster) {
    if (InputManager* router = Instance()) std::erase(router->uiRaycasters, caster);
}

void InputManager::SetTransitionRayCasterSource(RayCasterSource source) { transitionRayCaster_ = std::move(source); }

// --- dragged agents ---------------------------------------------------------------------

void InputManager::BeginDraggingAgent(IDragableAgent& agent) {
    InputManager* router = Instance();
    if (router == nullptr) return;
    // Dead entries go before addresses are compared: a new agent may occupy the memory of a
    // destroyed one and would otherwise pass for already listed.
    router->PruneDeadAgents();
    auto& agents = router->draggingAgents_;
    const bool listed = std::any_of(agents.begin(), agents.end(), [&](const DraggingEntry& e) { return e.agent == &agent; });
    if (listed) return;
    // An agent that is not an engine object cannot be watched for destruction. It is marked as not
    // owned and counts as alive until its drag is ended.
    auto* owner = dynamic_cast<engine::Object*>(&agent);
    agents.push_back(DraggingEntry{&agent, Ref<engine::Object>(owner), owner != nullptr});
    OnAnimalDragStart();
}

void InputManager::EndDraggingAgent(IDragableAgent& agent) {
    InputManager* router = Instance();
    if (router == nullptr) return;
    std::erase_if(router->draggingAgents_, [&](const DraggingEntry& e) { return e.agent == &agent; });
    // The drag's touch leaves the tracked records too, so the router no longer refreshes it. The
    // event below fires even if the agent was not listed.
    if (const std::shared_ptr<WrenTouch> record = agent.touch()) std::erase(router->activeTouches, record);
    OnAnimalDragEnd();
}

void InputManager::EndDraggingForAgents() {
    if (InputManager* router = Instance()) router->DropAllDraggingAnimals();
}

bool InputManager::TryGetDraggingAgents(std::vector<IDragableAgent*>& agents) {
    InputManager* router = Instance();
    // Without a router the caller's list is left as it was; with one it is replaced, and true is
    // returned even when nothing is being dragged.
    if (router == nullptr) return false;
    router->PruneDeadAgents();
    agents.clear();
    for (const DraggingEntry& entry : router->draggingAgents_) agents.push_back(entry.agent);
    return true;
}

void InputManager::DropAllDraggingAnimals() {
    PruneDeadAgents();
    // Each agent's drag end takes it off the list; work from a copy, last begun first.
    const std::vector<DraggingEntry> agents = draggingAgents_;
    for (auto it = agents.rbegin(); it != agents.rend(); ++it) {
        if (it->owned && !it->owner) continue;  // destroyed by an earlier drag end
        it->agent->OnDragEnd(false);
    }
}

// Passes over destroyed agents itself, since a const query cannot prune the list.
bool InputManager::IsDraggingAnimal() const {
    return std::any_of(draggingAgents_.begin(), draggingAgents_.end(),
                       [](const DraggingEntry& e) { return !e.owned || e.owner; });
}

void InputManager::PruneDeadAgents() {
    std::erase_if(draggingAgents_, [](const DraggingEntry& e) { return e.owned && !e.owner; });
}

// --- queries ----------------------------------------------------------------------------

GameObject* InputManager::GetCollisionObject(const engine::Vector3& worldPosition) {
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint({worldPosition.x, worldPosition.y});
    return hit ? &hit->GetGameObject() : nullptr;
}

// The camera pointer is handed out only while its owner reference holds, so callers must test for
// null each time instead of keeping the result.
CameraDrag* InputManager::CamMovement() const { return camMovOwner_ ? camMov_ : nullptr; }

bool InputManager::IsAnyItemIsBlockingInput() const {
    return std::any_of(inputBlockingItems.begin(), inputBlockingItems.end(),
                       [](const Ref<InputBlocker>& blocker) { return blocker && blocker->IsBlocking(); });
}

// --- lifecycle --------------------------------------------------------------------------

void InputManager::ValidAwake() {
    canDragCamera = true;
    canInteract = true;
    uiWasHitThisFrame_ = false;
    // Lets the engine ask what a screen point reaches without delivering a touch. The callback
    // captures this router, so OnDestroy has to clear it.
    engine::TouchTarget::Set(this, [this](engine::Vector2 screen) { return ReachedAt(screen); });
}

void InputManager::Start() {
    if (!transitionRayCaster_) return;
    if (std::shared_ptr<UiRayCaster> mask = transitionRayCaster_()) {
        // Removed before it is inserted, so a mask already in the list moves to the front instead
        // of being asked twice. At the front, its hits win over those of the other casters.
        std::erase(uiRaycasters, mask);
        uiRaycasters.insert(uiRaycasters.begin(), mask);
    }
}

void InputManager::OnDestroy() {
    // Only the scene's router owns the events: a duplicate that removes itself on arrival
    // must not take the subscribers of the live one with it.
    if (Instance() == this) {
        OnAnimalDragStart.Clear();
        OnAnimalDragEnd.Clear();
        OnInputStateChanged.Clear();
    }
    engine::TouchTarget::Clear(this);
    Singleton<InputManager>::OnDestroy();
}

// Resuming ends the drags just as pausing does, since the argument is not looked at.
void InputManager::OnApplicationPause(bool /*paused*/) { EndAllDrags(); }

void InputManager::OnApplicationFocus(bool /*focused*/) { EndAllDrags(); }

void InputManager::EndAllDrags() {
    DropAllDraggingAnimals();
    if (CameraDrag* camera = CamMovement()) camera->ClearTouch();
}

// --- routing ----------------------------------------------------------------------------

void InputManager::Update() {
    if (!canInteract) return;
    if (!gameCamera || !gameCamera->Alive() || IsAnyItemIsBlockingInput()) return;

    // A copy: handlers run below and must not see the list change under them.
    const auto span = engine::Input::Touches();
    const std::vector<engine::Touch> touches(span.begin(), span.end());
    const Ref<InputManager> self(this);
    for (const engine::Touch& touch : touches) {
        if (touch.phase != TouchPhase::Began) continue;
        auto record = std::make_shared<WrenTouch>(touch, gameCamera);
        if (RouteBeganTouch(record) == Routed::Tracked) activeTouches.push_back(record);
        if (!self) return;  // a handler took the scene down
    }
    // Runs after the new touches are routed, so a record added in this frame is also refreshed in
    // it.
    UpdateTouches(touches);
}

// Tracked means the record stays in the list and is refreshed each frame, whether or not a handler
// took it: a touch on colliders without a touchable is tracked even while camera dragging is
// switched off.
InputManager::Routed InputManager::RouteBeganTouch(const std::shared_ptr<WrenTouch>& record) {
    GameObject* uiHit = RaycastUi(record->screenPos);
    uiWasHitThisFrame_ = false;
    // UI covers the world: a hit on an element without a touchable still ends the routing, and
    // nothing beneath it or the camera gets the touch.
    if (uiHit != nullptr) {
        uiWasHitThisFrame_ = true;
        const Ref<Collideable> collideable(uiHit->GetComponent<Collideable>());
        uiRaycastResults_.clear();
        if (Touchable* touchable = TouchableOf(collideable)) {
            touchable->OnTouch(record);
            return Routed::Tracked;
        }
        return Routed::Dropped;
    }

    const engine::Vector3 world = gameCamera->ScreenToWorldPoint(record->screenPos);
    const std::vector<engine::Collider2D*> colliders = engine::Physics2D::OverlapPointAll({world.x, world.y});
    if (colliders.empty()) {
        // Over empty world the camera is the only possible taker, so without one there is nothing
        // to track.
        if (CamMovement() == nullptr) return Routed::Dropped;
        TryCameraDrag(record);
        return Routed::Tracked;
    }
    // Taken in query order; the Collideables are looked up before any handler runs.
    std::vector<Ref<Collideable>> found;
    found.reserve(colliders.size());
    for (engine::Collider2D* collider : colliders) found.emplace_back(collider->GetGameObject().GetComponent<Collideable>());
    std::size_t first = 0;
    while (first < found.size() && TouchableOf(found[first]) == nullptr) ++first;
    if (first < found.size()) {
        RunTouchChain(record, found, first);
    } else {
        TryCameraDrag(record);
    }
    return Routed::Tracked;
}

// Follows the order of RouteBeganTouch but calls no touch handler. A UI hit is returned whether or
// not it has a touchable; in the world, colliders without one are passed over.
GameObject* InputManager::ReachedAt(const engine::Vector2& screenPosition) {
    if (!canInteract || !gameCamera || !gameCamera->Alive() || IsAnyItemIsBlockingInput()) return nullptr;
    const engine::Vector3 screen{screenPosition.x, screenPosition.y, 0.0f};
    GameObject* uiHit = RaycastUi(screen);
    uiRaycastResults_.clear();
    if (uiHit != nullptr) return uiHit;
    const engine::Vector3 world = gameCamera->ScreenToWorldPoint(screen);
    for (engine::Collider2D* collider : engine::Physics2D::OverlapPointAll({world.x, world.y})) {
        if (Touchable* touchable = TouchableOf(Ref<Collideable>(collider->GetGameObject().GetComponent<Collideable>()))) {
            return &touchable->GetGameObject();
        }
    }
    return nullptr;
}

// Asks the casters in list order and stops at the first that reports anything. If the first finds
// nothing and the second finds A and B, the result is A and a third is not asked.
GameObject* InputManager::RaycastUi(const engine::Vector3& screenPosition) {
    uiRaycastResults_.clear();
    // A copy: a caster may add or remove casters while it runs.
    const std::vector<std::shared_ptr<UiRayCaster>> casters = uiRaycasters;
    for (const auto& caster : casters) {
        if (!caster) continue;
        caster->Raycast({screenPosition.x, screenPosition.y}, uiRaycastResults_);
        if (!uiRaycastResults_.empty()) return uiRaycastResults_.front();
    }
    return nullptr;
}

// Hands one touch down through overlapping touchables for as long as each passes it on. With A, a
// collider without a touchable, and B, a transferring A is followed directly by B; if A does not
// transfer, B never hears of the touch.
void InputManager::RunTouchChain(const std::shared_ptr<WrenTouch>& record, const std::vector<Ref<Collideable>>& found,
                                 std::size_t first) {
    for (std::size_t i = first; i < found.size();) {
        const Ref<Touchable> touchable(TouchableOf(found[i]));
        // A handler earlier in the chain may have destroyed this one, which ends the chain.
        if (!touchable) break;
        touchable->OnTouch(record);
        // OnTouch may destroy its own object. The camera call can run further code, so the
        // reference is tested once more before TransferTouch.
        if (!touchable) break;
        if (touchable->CameraMovementAllowed()) TryCameraDrag(record);
        if (!touchable || !touchable->TransferTouch()) break;
        ++i;
        while (i < found.size() && TouchableOf(found[i]) == nullptr) ++i;
    }
}

void InputManager::TryCameraDrag(const std::shared_ptr<WrenTouch>& record) {
    if (!canDragCamera) return;
    if (CameraDrag* camera = CamMovement()) camera->BeginDragging(record);
}

void InputManager::UpdateTouches(const std::vector<engine::Touch>& touches) {
    for (std::size_t i = 0; i < activeTouches.size();) {
        const std::shared_ptr<WrenTouch> record = activeTouches[i];
        const auto same = std::find_if(touches.begin(), touches.end(),
                                       [&](const engine::Touch& t) { return t.fingerId == record->touch.fingerId; });
        if (same != touches.end()) {
            record->touch = *same;
            record->UpdatePos();
        }
        // An ended record lives for one more pass, so holders can still read its final phase and
        // position. If the finger lifts in frame 10, the record is marked inactive in that frame
        // and erased in frame 11. The index stays put after an erase because the next record has
        // moved into its slot.
        if (!record->active) {
            activeTouches.erase(activeTouches.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (Finished(record->touch.phase)) record->active = false;
        ++i;
    }
}

// --- the mouse form ---------------------------------------------------------------------

void InputManager::EditorInputUpdate() {
    // Drives a single record from the left mouse button. It is kept in mouseTouch and not added to
    // the tracked records, so UpdateTouches does not refresh it and this method has to move and
    // end it.
    if (!canInteract || !gameCamera || !gameCamera->Alive() || IsAnyItemIsBlockingInput()) return;
    const engine::Vector3 mouse = engine::Input::MousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        mouseTouch = std::make_shared<WrenTouch>(engine::Vector2{mouse.x, mouse.y}, gameCamera);
        mouseTouch->touch.phase = TouchPhase::Began;
        const std::shared_ptr<WrenTouch> record = mouseTouch;
        // Only a press swallowed by the UI is forgotten. One dropped over empty world for lack of
        // a camera keeps its record until the button is released.
        if (RouteBeganTouch(record) == Routed::Dropped && uiWasHitThisFrame_ && mouseTouch == record) {
            mouseTouch.reset();
        }
        // The press frame ends here, so handlers see Began first and Moved from the next call at
        // the earliest.
        return;
    }
    if (!mouseTouch) return;
    mouseTouch->touch.position = {mouse.x, mouse.y};
    mouseTouch->touch.phase = TouchPhase::Moved;
    mouseTouch->UpdatePos();
    // The position was updated just above, so the record ends where the button was let go.
    // Handlers that still share it see Ended and inactive after the router has released its own
    // pointer.
    if (engine::Input::GetMouseButtonUp(0)) {
        mouseTouch->touch.phase = TouchPhase::Ended;
        mouseTouch->active = false;
        mouseTouch.reset();
    }
}
