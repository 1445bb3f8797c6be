// Canvas: the root of a UI tree, and the nested canvases that draw above or below the
// rest of it with their own sorting order.
//
//   GameObject* root = ui::CreateUiObject("HUD");
//   auto* canvas = root->AddComponent<ui::Canvas>();         // screen overlay by default
//   canvas->SetSortingOrder(10);
//   auto* scaler = root->AddComponent<ui::CanvasScaler>();   // scale with screen size
//   scaler->SetReferenceResolution({1080, 1920});
//   root->AddComponent<ui::GraphicRaycaster>();              // receives touches
//
// A screen-space root canvas covers the screen: its rectangle is the screen size divided
// by the scale factor, its transform maps canvas units to screen pixels (origin at the
// bottom-left corner, y up), so world corners of its elements are screen pixels.
// A ScreenSpaceCamera canvas with a world camera is sized the same way but stands
// planeDistance in front of that camera, filling its view, and draws with the world's
// sprites (so sorting layers and orders put it among them); without a camera it acts as
// an overlay. WorldSpace canvases keep the transform and size their builder gives them,
// draw with the world's sprites and take touches through their world camera (the main
// camera when none is set).
//
// Elements draw in hierarchy order, children over their parents, later siblings over
// earlier ones; canvases by sorting order. A nested canvas with overrideSorting draws
// its subtree as a canvas of its own at its sorting order.
// Canvas::ForceUpdateCanvases() applies scalers, safe areas, layout groups and rect
// transforms now; the UI does so before each ray cast and each drawing.
// Hand-written: no Debian library gives a retained UI that draws through our render queues
// and runs headless; Dear ImGui is immediate-mode and owns its own drawing.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiParts.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}

namespace engine::ui {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
public:
    RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    bool IsScreenSpace() const { return RootCanvas()->renderMode_ != RenderMode::WorldSpace; }
    // Drawn over the cameras in screen pixels (an overlay, or a camera canvas without a
    // camera); otherwise drawn by the cameras and reached by their rays.
    bool IsOverlay() const;
    float PlaneDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance) { planeDistance_ = distance; }

    // Own order when root or overriding; otherwise the order of the canvas above.
    int SortingOrder() const;
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    int SortingLayer() const;
    void SetSortingLayer(int layerPosition) { sortingLayer_ = layerPosition; }
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }

    // Canvas units to screen pixels (set by a CanvasScaler; 1 without one).
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor) { scaleFactor_ = factor > 0.0f ? factor : 1.0f; }

    bool IsRootCanvas() const { return ParentCanvas() == nullptr; }
    Canvas* ParentCanvas() const;
    const Canvas* RootCanvas() const;
    // Root canvases and nested ones that override sorting: each draws its own subtree.
    bool DrawsOwnTree() const { return IsRootCanvas() || overrideSorting_; }

    RectTransform& Rect() const;

    // The camera that turns touches into rays for a world-space canvas; nullptr uses
    // the main camera.
    Camera* WorldCamera() const;
    void SetWorldCamera(Camera* camera);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~Canvas() override;

    // Enabled canvases, in the order they were enabled.
    static std::vector<Canvas*> All();
    static void ForceUpdateCanvases();

private:
    void FitToScreen();
    void FitToCamera(const Camera& camera);
    // Whether nothing that places a rectangle changed anywhere since this canvas's tree
    // was last walked (every element is where a walk would put it).
    bool TreeSettled() const;
    void MarkTreeSettled();

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    int sortingLayer_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1.0f;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    UiPartsToken token_;
    // The counts the last walk of this tree ended at.
    bool walked_ = false;
    std::uint64_t walkedPlacements_ = 0;
    std::uint64_t walkedParts_ = 0;
    std::uint64_t walkedSizes_ = 0;
};

// A game object with a RectTransform, under `parent` when given.
GameObject* CreateUiObject(std::string name, Transform* parent = nullptr);
// The element's RectTransform, added when missing.
RectTransform& RectOf(GameObject& object);

}  // namespace engine::ui
