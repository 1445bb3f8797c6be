/*
 * Routes touches and wheel movement to handlers on the objects that ray casts find. The frame step
 * runs Process on the current system, and each finger keeps one entry in pointers_ from its first
 * sighting to its release. ProcessPress stores the press, click and drag targets in that entry,
 * and ProcessDrag and ProcessRelease work from those stored targets rather than searching again.
 * Hover is tracked separately by HandlePointerExitAndEnter, which compares the parent chains of
 * the old and new objects.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentList.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/FrameStep.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Raycasters.h"

namespace engine::ui {

namespace {

ComponentList<EventSystem>& Systems() {
    return ComponentList<EventSystem>::Shared();
}

// Created on first use and shared by all event systems; only the current one processes input,
// however many are enabled.
FrameStep& Step() {
    static FrameStep step(FramePhase::Input, Input::UPDATE_ORDER + 10, [] {
        if (EventSystem* current = EventSystem::Current()) current->Process();
    });
    return step;
}

// Compares from the coarsest key to the finest: caster priorities, sorting layer, sorting order,
// depth, then distance. Larger values come first except for distance, where nearer wins. With the
// earlier keys equal, a dropdown list at order 30000 is placed before its blocker at 29999.
bool ComesFirst(const RaycastResult& a, const RaycastResult& b) {
    if (a.module != b.module) {
        const int pa = a.module->SortOrderPriority(), pb = b.module->SortOrderPriority();
        if (pa != pb) return pa > pb;
        const int ra = a.module->RenderOrderPriority(), rb = b.module->RenderOrderPriority();
        if (ra != rb) return ra > rb;
    }
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    // Depth is a position within one caster's drawing order, so it is compared only between hits
    // of the same caster.
    if (a.module == b.module && a.depth != b.depth) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return false;  // stable sort keeps caster order, then each caster's own order
}

// Objects from `object` up to the root.
std::vector<GameObject*> Chain(GameObject* object) {
    std::vector<GameObject*> chain;
    for (Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent()) {
        chain.push_back(&t->GetGameObject());
    }
    return chain;
}

}  // namespace

// The most recently enabled system is current; when it is disabled, the one enabled before it
// takes over again.
EventSystem* EventSystem::Current() {
    const auto& items = Systems().Items();
    return items.empty() ? nullptr : items.back();
}

EventSystem::~EventSystem() { Systems().Remove(this); }

void EventSystem::OnEnable() {
    // The list is emptied when the step has just been registered, which must happen before Add or
    // this system would be wiped out too.
    if (Step().Ensure()) Systems().Clear();
    Input::Attach();
    Systems().Add(this);
}

void EventSystem::OnDisable() {
    Systems().Remove(this);
    // Forgets fingers that are still down. If one is still reported after the system is enabled
    // again, ProcessTouch treats it as a new press.
    pointers_.clear();
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    results.clear();
    // Brings the canvases up to date first, so hits are tested against current rectangles rather
    // than those of the last frame.
    Canvas::ForceUpdateCanvases();
    for (BaseRaycaster* caster : BaseRaycaster::All()) {
        if (caster->IsActiveAndEnabled()) caster->Raycast(eventData, results);
    }
    std::stable_sort(results.begin(), results.end(), ComesFirst);
    // The index is the place in the merged order, so it can be assigned only after sorting.
    for (std::size_t i = 0; i < results.size(); ++i) results[i].index = static_cast<int>(i);
}

// Works on its own pointer data and result list, leaving live pointers and results_ untouched.
std::vector<RaycastResult> EventSystem::RaycastAt(const Vector2& screenPosition) {
    PointerEventData data;
    data.position = screenPosition;
    std::vector<RaycastResult> results;
    RaycastAll(data, results);
    return results;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (selected_.Get() == object) return;
    GameObject* previous = selected_.Get();
    // Stored before the callbacks, so both OnDeselect and OnSelect handlers that ask for the
    // selection get the new object.
    selected_ = object;
    ExecuteEvents::Execute<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
    ExecuteEvents::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* data = PointerData(pointerId);
    return data && static_cast<bool>(data->pointerEnter);
}

// Returns nullptr for a finger that is not down. The entry is erased on release, so callers must
// not keep the pointer across frames.
const PointerEventData* EventSystem::PointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

GameObject* EventSystem::RaycastInto(PointerEventData& data) {
    // A developer button drawn over everything takes its touches for itself.
    if (Gui::ButtonAt(data.position)) {
        results_.clear();
        data.pointerCurrentRaycast.Clear();
        return nullptr;
    }
    RaycastAll(data, results_);
    if (results_.empty()) {
        data.pointerCurrentRaycast.Clear();
        return nullptr;
    }
    data.pointerCurrentRaycast = results_.front();
    return data.pointerCurrentRaycast.gameObject.Get();
}

void EventSystem::Process() {
    for (const Touch& touch : Input::Touches()) ProcessTouch(touch);
    ProcessScroll();
}

void EventSystem::ProcessTouch(const Touch& touch) {
    const bool began = touch.phase == TouchPhase::Began;
    const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    auto [it, created] = pointers_.try_emplace(touch.fingerId);
    PointerEventData& data = it->second;
    data.pointerId = touch.fingerId;
    data.Reset();
    // Must be computed before the position is overwritten: from (100, 200) to (103, 204) the delta
    // is (3, 4). A pointer not seen before has no earlier position and gets zero.
    data.delta = began || created ? Vector2{} : touch.position - data.position;
    data.position = touch.position;
    GameObject* current = RaycastInto(data);

    // A finger first seen in a later phase is pressed too, so the release below always has a press
    // behind it.
    if (began || created) ProcessPress(data, current);
    if (released) {
        ProcessRelease(data, current);
        // Ends the life of data, which refers into the map, so nothing may use it after this.
        pointers_.erase(touch.fingerId);
        return;
    }
    HandlePointerExitAndEnter(data, current);
    ProcessDrag(data);
}

void EventSystem::ProcessPress(PointerEventData& data, GameObject* current) {
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    // Set before any handler runs, so a handler of the potential drag event can turn it off for
    // this press.
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;

    // Landing on something without a select handler clears the selection.
    SetSelectedGameObject(ExecuteEvents::GetEventHandler<ISelectHandler>(current));
    // Enter events go out before the down event, so a handler is hovered by the time it is
    // pressed.
    HandlePointerExitAndEnter(data, current);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        current, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
    if (!pressed) pressed = click;

    const float now = static_cast<float>(Time::UnscaledTime());
    if (pressed && data.pointerPress.Get() == pressed && now - data.clickTime < MULTI_CLICK_SECONDS) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = pressed;
    data.pointerClick = click;
    data.rawPointerPress = current;

    // The drag target is fixed here for the whole press; moving over other objects later does not
    // change it.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(current);
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        data.pointerDrag.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::ProcessRelease(PointerEventData& data, GameObject* current) {
    // A finger that moves and lifts in one frame still drags before it lets go.
    ProcessDrag(data);
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(),
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* releaseClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
    // The stored click target is checked for null as well, since two missing handlers would
    // otherwise compare equal.
    if (data.eligibleForClick && data.pointerClick && data.pointerClick.Get() == releaseClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(releaseClick,
                                                     [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    // Drop is sent before end drag and while dragging is still true, so the receiving object acts
    // before the dragged one finishes.
    if (data.pointerDrag && data.dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(current, [&](IDropHandler& h) { h.OnDrop(data); });
    }
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.pointerClick.Reset();
    if (data.pointerDrag && data.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(),
                                                [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    data.dragging = false;
    data.pointerDrag.Reset();
    // The finger has left the screen: it is over nothing any more.
    HandlePointerExitAndEnter(data, nullptr);
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.Get();
    if (!drag) return;
    if (!data.dragging) {
        const Vector2 moved = data.position - data.pressPosition;
        const float threshold = static_cast<float>(dragThreshold_);
        // Compares squared lengths, which avoids a square root. At a threshold of 10, a move of
        // (6, 8) gives 100 and starts the drag, while (6, 7) gives 85 and does not.
        const bool past = !data.useDragThreshold || moved.x * moved.x + moved.y * moved.y >= threshold * threshold;
        if (!past) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // Set after OnBeginDrag, so that handler still sees dragging as false.
        data.dragging = true;
        // A drag is not a tap: the press ends here without a click.
        if (data.pointerPress.Get() != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(),
                                                      [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.pointerPress.Reset();
            data.rawPointerPress.Reset();
        }
        // Cancels the click even when the pressed object is itself the drag target; in that case
        // it keeps its press and gets the up event at release.
        data.eligibleForClick = false;
    } else if (!data.IsPointerMoving()) {
        return;
    }
    // Read again because a begin or up handler may have cleared the target. On the frame a drag
    // starts, OnDrag follows OnBeginDrag directly.
    if (GameObject* target = data.pointerDrag.Get()) {
        ExecuteEvents::Execute<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

void EventSystem::ProcessScroll() {
    const Vector2 wheel = Input::MouseScrollDelta();
    if (wheel.x == 0.0f && wheel.y == 0.0f) return;
    const Vector3 mouse = Input::MousePosition();
    // The wheel has its own pointer data, so scrolling neither disturbs a finger's press nor sends
    // enter and exit events.
    scrollData_.Reset();
    scrollData_.position = {mouse.x, mouse.y};
    scrollData_.scrollDelta = wheel;
    GameObject* current = RaycastInto(scrollData_);
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(current, [&](IScrollHandler& h) { h.OnScroll(scrollData_); });
}

void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    GameObject* oldEnter = data.pointerEnter.Get();
    // When both are null but hovered still has entries, the old object has gone, so the method
    // carries on to clear them.
    if (oldEnter == newEnter && (newEnter || data.hovered.empty())) return;
    const std::vector<GameObject*> oldChain = Chain(oldEnter);
    const std::vector<GameObject*> newChain = Chain(newEnter);
    // The nearest object both chains share stays entered.
    GameObject* common = nullptr;
    for (GameObject* candidate : newChain) {
        if (std::find(oldChain.begin(), oldChain.end(), candidate) != oldChain.end()) {
            common = candidate;
            break;
        }
    }
    if (!oldEnter) {
        // Objects entered earlier but gone from the chain (destroyed) are dropped.
        data.hovered.clear();
    }
    for (GameObject* object : oldChain) {
        // Moving from a label on button A to button B in the same panel exits the label and A,
        // then enters B; the panel hears nothing. Exits run from the innermost object outward.
        if (object == common) break;
        ExecuteEvents::Execute<IPointerExitHandler>(object, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
        std::erase_if(data.hovered, [object](const Ref<GameObject>& r) { return r.Get() == object || !r; });
    }
    // Changed between the two rounds, so exit handlers still see the old object and enter handlers
    // see the new one.
    data.pointerEnter = newEnter;
    std::vector<GameObject*> entering;
    for (GameObject* object : newChain) {
        if (object == common) break;
        entering.push_back(object);
    }
    for (GameObject* object : entering) {
        ExecuteEvents::Execute<IPointerEnterHandler>(object, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
        data.hovered.emplace_back(object);
    }
}

}  // namespace engine::ui
