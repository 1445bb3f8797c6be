/*
 * Enabled canvases register themselves in a shared list, and ForceUpdateCanvases brings those
 * canvases up to date in a fixed order. Screen-space roots are first fitted to the screen or to
 * their camera, then safe areas are applied, then each root's rectangles are walked if anything
 * moved, and layout is rebuilt last. Nested canvases take render mode and camera from their root,
 * and sorting from the nearest canvas above that overrides it, or else from the root.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformChanges.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasRendering.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ComponentList.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"

namespace engine::ui {

namespace {

ComponentList<Canvas>& Canvases() {
    return ComponentList<Canvas>::Shared();
}

}  // namespace

GameObject* CreateUiObject(std::string name, Transform* parent) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    object->AddComponent<RectTransform>();
    return object;
}

RectTransform& RectOf(GameObject& object) {
    if (auto* rect = PartsOf(object).rect) return *rect;
    return *object.AddComponent<RectTransform>();
}

Canvas::~Canvas() { Canvases().Remove(this); }

void Canvas::Awake() { RectOf(GetGameObject()); }

void Canvas::OnEnable() {
    // A true result empties the list, so this has to run before Add or the canvas being enabled
    // would be dropped too.
    if (CanvasRendering::EnsureRegistered()) Canvases().Clear();
    RenderSystem::EnsureRegistered();
    Canvases().Add(this);
}

void Canvas::OnDisable() { Canvases().Remove(this); }

std::vector<Canvas*> Canvas::All() { return Canvases().Snapshot(); }

RectTransform& Canvas::Rect() const { return RectOf(GetGameObject()); }

void Canvas::SetWorldCamera(Camera* camera) { worldCamera_ = camera; }

// The root's mode decides, so a mode set on a nested canvas has no effect here.
bool Canvas::IsOverlay() const {
    const Canvas* root = RootCanvas();
    if (root->renderMode_ == RenderMode::ScreenSpaceOverlay) return true;
    return root->renderMode_ == RenderMode::ScreenSpaceCamera && !root->worldCamera_;
}

Camera* Canvas::WorldCamera() const {
    if (Camera* camera = RootCanvas()->worldCamera_.Get()) return camera;
    return Camera::Main();
}

// The search starts at the parent, so a canvas never finds itself. Disabled canvases are passed
// over, so disabling the top canvas turns the ones directly beneath it into roots.
Canvas* Canvas::ParentCanvas() const {
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        if (Canvas* canvas = PartsOf(t->GetGameObject()).canvas; canvas && canvas->Enabled()) {
            return canvas;
        }
    }
    return nullptr;
}

const Canvas* Canvas::RootCanvas() const {
    const Canvas* canvas = this;
    while (const Canvas* parent = canvas->ParentCanvas()) canvas = parent;
    return canvas;
}

// Climbs until a canvas overrides or has none above it. With a root at 10 and a nested canvas at
// 5, the nested one reports 10, or 5 once it overrides.
int Canvas::SortingOrder() const {
    if (overrideSorting_) return sortingOrder_;
    const Canvas* parent = ParentCanvas();
    return parent ? parent->SortingOrder() : sortingOrder_;
}

int Canvas::SortingLayer() const {
    if (overrideSorting_) return sortingLayer_;
    const Canvas* parent = ParentCanvas();
    return parent ? parent->SortingLayer() : sortingLayer_;
}

// With a 1080x1920 screen and a scale factor of 2, the rectangle becomes 540x960 units, is scaled
// by 2 and is centred at pixel (540, 960), so it covers the screen exactly. Without an enabled
// scaler the factor set earlier stays in use.
void Canvas::FitToScreen() {
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    if (const CanvasScaler* scaler = PartsOf(GetGameObject()).scaler; scaler && scaler->Enabled()) {
        SetScaleFactor(scaler->ComputeScaleFactor(width, height));
    }
    RectTransform& rect = Rect();
    Transform& t = GetTransform();
    const Vector3 position{width * 0.5f, height * 0.5f, 0.0f};
    const Vector3 scale{scaleFactor_, scaleFactor_, 1.0f};
    // Here and below, a value is written only when it differs, so an unchanged screen does not
    // re-place the whole subtree on each pass.
    if (t.LocalRotation() != Quaternion::Identity()) t.SetLocalRotation(Quaternion::Identity());
    if (t.LocalScale() != scale) t.SetLocalScale(scale);
    // SetScaleFactor turns zero and negative factors into 1, so this never divides by zero.
    const Vector2 size{width / scaleFactor_, height / scaleFactor_};
    if (rect.AnchorMin() != Vector2{0.5f, 0.5f} || rect.AnchorMax() != Vector2{0.5f, 0.5f}) {
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    }
    if (rect.Pivot() != Vector2{0.5f, 0.5f}) rect.SetPivot({0.5f, 0.5f});
    if (rect.SizeDelta() != size) rect.SetSizeDelta(size);
    if (rect.AnchoredPosition() != Vector2{}) rect.SetAnchoredPosition({});
    // Comes after the rectangle setters, since those re-place the element and may move it.
    if (t.LocalPosition() != position) t.SetLocalPosition(position);
}

void Canvas::FitToCamera(const Camera& camera) {
    const float width = static_cast<float>(camera.PixelWidth());
    const float height = static_cast<float>(camera.PixelHeight());
    // A camera with no pixels leaves the canvas as it was, and the division by height below is
    // never by zero.
    if (!(width > 0.0f) || !(height > 0.0f)) return;
    if (const CanvasScaler* scaler = PartsOf(GetGameObject()).scaler; scaler && scaler->Enabled()) {
        SetScaleFactor(scaler->ComputeScaleFactor(width, height));
    }
    // World units per screen pixel at the plane's distance.
    const float viewHeight = camera.Orthographic()
                                 ? 2.0f * camera.OrthographicSize()
                                 : 2.0f * planeDistance_ * std::tan(camera.FieldOfView() * 0.5f * Mathf::Deg2Rad);
    // An orthographic size of 5 over 1000 pixels gives 10 / 1000 = 0.01 units per pixel. With a
    // scale factor of 2 the canvas is 500 units high at scale 0.02, which again spans 10 world
    // units.
    const float unitsPerPixel = viewHeight / height;
    Transform& t = GetTransform();
    const Vector3 position = camera.ViewportToWorldPoint({0.5f, 0.5f, planeDistance_});
    const Vector3 scale{unitsPerPixel * scaleFactor_, unitsPerPixel * scaleFactor_, unitsPerPixel * scaleFactor_};
    if (t.Rotation() != camera.GetTransform().Rotation()) t.SetRotation(camera.GetTransform().Rotation());
    if (t.LossyScale() != scale) t.SetLocalScale(scale);
    RectTransform& rect = Rect();
    const Vector2 size{width / scaleFactor_, height / scaleFactor_};
    if (rect.SizeDelta() != size) rect.SetSizeDelta(size);
    if (t.Position() != position) t.SetPosition(position);
}

// The counts are shared by all canvases, so a change in one tree makes the others walk again as
// well.
bool Canvas::TreeSettled() const {
    return walked_ && walkedPlacements_ == TransformChanges::PlacementCount() && walkedParts_ == UiPartsGeneration() &&
           walkedSizes_ == RectTransform::SizeGeneration();
}

void Canvas::MarkTreeSettled() {
    walked_ = true;
    walkedPlacements_ = TransformChanges::PlacementCount();
    walkedParts_ = UiPartsGeneration();
    walkedSizes_ = RectTransform::SizeGeneration();
}

void Canvas::ForceUpdateCanvases() {
    // Both loops use this one copy, so canvases enabled or disabled along the way do not disturb
    // the iteration.
    std::vector<Canvas*> canvases = All();
    for (Canvas* canvas : canvases) {
        if (!canvas->IsRootCanvas() || canvas->renderMode_ == RenderMode::WorldSpace) continue;
        // A root that is neither world-space nor an overlay must be ScreenSpaceCamera with a
        // camera set, which is what lets the else branch dereference it.
        if (canvas->IsOverlay()) canvas->FitToScreen();
        else canvas->FitToCamera(*canvas->worldCamera_.Get());
    }
    SafeArea::ApplyAll();
    for (Canvas* canvas : canvases) {
        if (canvas->IsRootCanvas()) {
            // A rectangle is placed from its parent's rectangle, its own values and its
            // local position: setting a rectangle's values re-places its subtree at once,
            // so the walk only finds work after a placed element was moved or re-parented,
            // or UI components came or went.
            if (!canvas->TreeSettled()) {
                canvas->Rect().Apply();
                // Marked after Apply, so that placements made by the walk itself do not count as
                // new changes.
                canvas->MarkTreeSettled();
            }
            // Runs on every pass, even when the walk was skipped.
            LayoutRebuilder::Rebuild(canvas->GetGameObject());
        }
    }
}

}  // namespace engine::ui
