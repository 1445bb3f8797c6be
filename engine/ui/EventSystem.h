// EventSystem: turns the touches of each frame into pointer events on the UI (and on any
// other ray caster): enter, exit, down, up, click, potential drag, begin drag, drag, end
// drag, drop and scroll, and keeps the selected object.
//
//   GameObject* es = GameObject::Create("EventSystem");
//   es->AddComponent<ui::EventSystem>();            // becomes EventSystem::Current()
//   ...
//   std::vector<ui::RaycastResult> hits = ui::EventSystem::Current()->RaycastAt({540, 960});
//
// Each frame (FramePhase::Input, after Input's update) every touch is ray cast through
// all enabled ray casters, merged top-most first. A touch that begins presses the
// nearest object upward with a down handler (or a click handler); the release clicks it
// when the release lands on the same click handler. A drag starts once the finger has
// moved pixelDragThreshold pixels from where it went down; it goes to the nearest object
// upward with a drag handler, so a drag that starts on a button in a scroll view scrolls
// the view, and once a drag starts the press is released without a click.
// Hand-written: the pointer routing belongs with our own ray casters and object model.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
struct Touch;
}

namespace engine::ui {

class EventSystem : public Behaviour {
public:
    static constexpr int DEFAULT_DRAG_THRESHOLD = 10;  // pixels
    static constexpr float MULTI_CLICK_SECONDS = 0.3f;

    static EventSystem* Current();

    int PixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

    // Every enabled caster's hits at eventData.position, top-most first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);
    std::vector<RaycastResult> RaycastAt(const Vector2& screenPosition);

    GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* object);

    // Whether the pointer (finger id) is over an object of some ray caster now.
    bool IsPointerOverGameObject(int pointerId = 0) const;
    const PointerEventData* PointerData(int pointerId) const;

    // Handles this frame's input; the frame step calls it.
    void Process();

    void OnEnable() override;
    void OnDisable() override;
    ~EventSystem() override;

private:
    void ProcessTouch(const Touch& touch);
    void ProcessPress(PointerEventData& data, GameObject* current);
    void ProcessRelease(PointerEventData& data, GameObject* current);
    void ProcessDrag(PointerEventData& data);
    void ProcessScroll();
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);
    GameObject* RaycastInto(PointerEventData& data);

    int dragThreshold_ = DEFAULT_DRAG_THRESHOLD;
    std::map<int, PointerEventData> pointers_;
    Ref<GameObject> selected_;
    std::vector<RaycastResult> results_;  // reused by every ray cast
    PointerEventData scrollData_;
};

}  // namespace engine::ui
