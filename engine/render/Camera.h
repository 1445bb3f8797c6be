// Camera: a view of the scene, drawn to the screen or into a render texture. Several
// cameras draw in order of depth (lowest first); each draws the renderers whose object
// layer is in its culling mask.
//
//   GameObject* go = GameObject::Create("Main Camera");
//   go->SetTag("MainCamera");
//   go->GetTransform().SetPosition({0, 0, -10});          // looks along +z
//   auto* cam = go->AddComponent<Camera>();
//   cam->SetOrthographicSize(5);                           // half the view height, world units
//   cam->SetBackgroundColor(Color::FromHtml("#FAE8F0").value());
//   Vector3 world = Camera::Main()->ScreenToWorldPoint({touch.x, touch.y, 10});
//   Ray ray = cam->ScreenPointToRay({touch.x, touch.y, 0});
//
// Screen points are pixels from the bottom-left corner of the camera's target (the
// screen, or its render texture), with z the distance in front of the camera in world
// units. Viewport points are 0..1 over the camera's viewport rectangle.
//
// Camera::OnPreRender() / OnPostRender() are raised around each camera's drawing,
// also for cameras whose target is a render texture (captures read them there).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/physics3d/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Behaviour {
public:
    Camera();
    ~Camera() override;

    // --- projection ---
    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    float FieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    // Width over height: the viewport's unless set.
    float Aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_ = 0.0f; }
    float NearClipPlane() const { return nearClip_; }
    void SetNearClipPlane(float distance) { nearClip_ = distance; }
    float FarClipPlane() const { return farClip_; }
    void SetFarClipPlane(float distance) { farClip_ = distance; }

    // --- what it draws, in which order ---
    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    // Bit n set: objects on layer n are drawn. Everything by default.
    int CullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    CameraClearFlags ClearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    const Color& BackgroundColor() const { return background_; }
    void SetBackgroundColor(const Color& color) { background_ = color; }

    // --- where it draws ---
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { target_ = std::move(texture); }
    // The viewport, 0..1 of the target (default the whole of it).
    const Rect& ViewportRect() const { return rect_; }
    void SetRect(const Rect& rect) { rect_ = rect; }
    Rect PixelRect() const;
    void SetPixelRect(const Rect& pixels);
    int PixelWidth() const;
    int PixelHeight() const;
    // Size of the whole target: the render texture, or the screen.
    int TargetWidth() const;
    int TargetHeight() const;

    // --- conversions ---
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;
    // World to view space: x right, y up, z forward (distance in front of the camera).
    Vector3 WorldToView(const Vector3& world) const;
    Vector3 ViewToWorld(const Vector3& view) const;
    Matrix4x4 WorldToCameraMatrix() const;

    // What Sees takes of the camera's place and target, worked out once for many boxes.
    struct View {
        Matrix4x4 worldToCamera;
        float aspect = 1.0f;
    };
    View GetView() const { return {WorldToCameraMatrix(), Aspect()}; }
    // Whether a world box is inside the view volume (also used for visibility).
    bool Sees(const Bounds& bounds) const { return Sees(bounds, GetView()); }
    bool Sees(const Bounds& bounds, const View& view) const;
    // Answers Sees for boxes not at hand, where a margin for rounding leaves no doubt:
    // whether a box around them is well outside the view volume, or a point inside them
    // well inside it. False when in doubt, and always for a perspective camera.
    bool SurelyMisses(const Bounds& around, const View& view) const;
    bool SurelySees(const Vector3& inside, const View& view) const;
    // Whether objects of this layer are drawn by this camera.
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask_ & (1 << layer)) != 0; }

    // Draws this camera into its target now, outside the frame's own drawing.
    void Render();

    // First enabled camera tagged "MainCamera", or nullptr.
    static Camera* Main();
    // Enabled cameras on active objects, in creation order.
    static std::vector<Camera*> AllCameras();
    static int AllCamerasCount();
    // The camera being drawn, during its OnPreRender / OnPostRender and drawing.
    static Camera* Current();

    static Event<Camera&>& OnPreRender();
    static Event<Camera&>& OnPostRender();

    std::uint64_t CreationOrder() const { return creationOrder_; }

private:
    friend class RenderSystem;
    friend class RenderSystemAccess;
    float HalfHeightAt(float distance) const;

    bool orthographic_ = true;
    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
    float aspect_ = 0.0f;
    float nearClip_ = 0.3f;
    float farClip_ = 1000.0f;
    float depth_ = 0.0f;
    int cullingMask_ = -1;
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    Color background_{0.19f, 0.30f, 0.47f, 1.0f};
    std::shared_ptr<RenderTexture> target_;
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    std::uint64_t creationOrder_ = 0;
    std::size_t registryIndex_ = 0;
};

}  // namespace engine
