/*
 * Converts points between world, view, viewport and pixel space, tests boxes against the view
 * volume, and keeps the shared list of cameras. A world point goes through view space to 0..1
 * viewport coordinates and then to pixels of the target; the way back reverses those steps, with
 * HalfHeightAt separating orthographic from perspective. Constructor and destructor maintain the
 * registry that Main and AllCameras walk in creation order, and which also holds the current
 * camera and the render events.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

constexpr float DEG_TO_RAD = 3.14159265358979f / 180.0f;

// The list holds non-owning pointers: a camera adds itself when constructed and removes itself
// when destroyed, so listed entries stay valid.
struct CameraRegistry {
    std::vector<Camera*> cameras;
    std::uint64_t nextOrder = 1;
    Camera* current = nullptr;
    Event<Camera&> preRender;
    Event<Camera&> postRender;
};

CameraRegistry& Registry() {
    // Never destroyed: cameras still alive at exit unregister after static destruction.
    static auto* registry = new CameraRegistry();
    return *registry;
}

// A camera whose object awaits destruction is still registered until its destructor runs, so it
// has to be filtered out here.
bool Usable(const Camera* c) {
    return c->IsActiveAndEnabled() && !c->GetGameObject().IsDestroyScheduled();
}

}  // namespace

Camera::Camera() {
    CameraRegistry& r = Registry();
    creationOrder_ = r.nextOrder++;
    // Taken before push_back, so that it equals the position this camera is about to get.
    registryIndex_ = r.cameras.size();
    r.cameras.push_back(this);
    RenderSystem::EnsureRegistered();
}

Camera::~Camera() {
    CameraRegistry& r = Registry();
    if (r.current == this) r.current = nullptr;
    // Creation order is kept so that Camera::Main stays the first camera made.
    r.cameras.erase(r.cameras.begin() + static_cast<std::ptrdiff_t>(registryIndex_));
    // Cameras behind the gap moved down by one, and their stored index must follow or their own
    // destructors would erase the wrong entry: with A, B, C at 0, 1, 2, removing B puts C at 1.
    for (std::size_t i = registryIndex_; i < r.cameras.size(); ++i) r.cameras[i]->registryIndex_ = i;
}

int Camera::TargetWidth() const { return target_ ? target_->Width() : Screen::Width(); }
int Camera::TargetHeight() const { return target_ ? target_->Height() : Screen::Height(); }

Rect Camera::PixelRect() const {
    const float w = static_cast<float>(TargetWidth());
    const float h = static_cast<float>(TargetHeight());
    // The viewport is clamped to the target, as a viewport past the edge shows nothing more.
    const float x0 = std::clamp(rect_.x, 0.0f, 1.0f), y0 = std::clamp(rect_.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect_.x + rect_.width, 0.0f, 1.0f), y1 = std::clamp(rect_.y + rect_.height, 0.0f, 1.0f);
    // Both edges are clamped, not the size, so the overhang is cut off: x -0.25 with width 0.75
    // spans 0 to 0.5, which is 400 pixels of an 800 pixel target. A rectangle wholly outside, or
    // of negative size, comes out empty.
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

// Stored as fractions of the target's present size, so the rectangle scales if the target changes
// later. Values past the edge are kept as given; PixelRect clamps them on reading.
void Camera::SetPixelRect(const Rect& pixels) {
    const float w = static_cast<float>(std::max(TargetWidth(), 1));
    const float h = static_cast<float>(std::max(TargetHeight(), 1));
    rect_ = {pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h};
}

int Camera::PixelWidth() const { return static_cast<int>(std::lround(PixelRect().width)); }
int Camera::PixelHeight() const { return static_cast<int>(std::lround(PixelRect().height)); }

// A positive aspect_ wins; otherwise the viewport decides, so 800 by 600 gives 1.333. An empty
// viewport answers 1 to avoid dividing by zero.
float Camera::Aspect() const {
    if (aspect_ > 0.0f) return aspect_;
    const Rect r = PixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

// Half the visible height in world units. Perspective grows with distance: 60 degrees at distance
// 10 gives 10 * tan(30°) = 5.77. It is zero at the camera and negative behind it.
float Camera::HalfHeightAt(float distance) const {
    return orthographic_ ? orthographicSize_ : distance * std::tan(fieldOfView_ * 0.5f * DEG_TO_RAD);
}

Vector3 Camera::WorldToView(const Vector3& world) const {
    const Transform& t = GetTransform();
    // Translation is undone before rotation, the reverse of ViewToWorld. Scale takes part in
    // neither.
    return t.Rotation().Inverse() * (world - t.Position());
}

Vector3 Camera::ViewToWorld(const Vector3& view) const {
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * view;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    // Unit scale keeps the matrix in agreement with WorldToView, so view-space z remains a
    // distance in world units.
    return Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One()).Inverse();
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 v = WorldToView(world);
    const float halfH = HalfHeightAt(v.z);
    const float halfW = halfH * Aspect();
    // No extent to divide by, as at a perspective camera's own position: the point goes to the
    // viewport's centre and keeps its depth.
    if (std::fabs(halfH) < 1e-12f) return {0.5f, 0.5f, v.z};
    // With orthographic size 5 and aspect 2, the full width is 20, so v.x = 5 gives 0.5 + 5 / 20 =
    // 0.75. Behind a perspective camera x and y come out mirrored; a negative z tells such points
    // apart.
    return {0.5f + v.x / (2.0f * halfW), 0.5f + v.y / (2.0f * halfH), v.z};
}

// In perspective, z decides how far apart the points lie; at z = 0 they all fall on the camera's
// position.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float halfH = HalfHeightAt(viewport.z);
    const float halfW = halfH * Aspect();
    const Vector3 view{(viewport.x - 0.5f) * 2.0f * halfW, (viewport.y - 0.5f) * 2.0f * halfH, viewport.z};
    return ViewToWorld(view);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect r = PixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect r = PixelRect();
    return {r.width != 0.0f ? (screen.x - r.x) / r.width : 0.0f, r.height != 0.0f ? (screen.y - r.y) / r.height : 0.0f,
            screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// The incoming z is ignored, as rays start on the near plane. Orthographic rays run parallel;
// perspective rays fan out from the camera, which needs a near distance other than zero to give a
// direction.
Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClip_});
    if (orthographic_) return Ray(onNear, GetTransform().Forward());
    return Ray(onNear, onNear - GetTransform().Position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

// False means the box lies wholly beyond one plane. In perspective, true can also come back for a
// box outside near an edge of the volume, as no single plane excludes it. The view must come from
// this same camera.
bool Camera::Sees(const Bounds& bounds, const View& view) const {
    const Matrix4x4& toView = view.worldToCamera;
    const float* m = toView.m;
    if (orthographic_) {
        // The view volume is a box: the bounds are outside it when the box around their
        // corners in view space is, and that box is the mapped centre plus, per axis, the
        // extents' absolute contributions.
        const Vector3 c = bounds.center, e = bounds.extents;
        const float vx = m[0] * c.x + m[4] * c.y + m[8] * c.z + m[12];
        const float vy = m[1] * c.x + m[5] * c.y + m[9] * c.z + m[13];
        const float vz = m[2] * c.x + m[6] * c.y + m[10] * c.z + m[14];
        // Extents are lengths, so the translation is left out. Turned 45 degrees about z, extents
        // of 1 by 1 give 0.707 + 0.707 = 1.414.
        const float ex = std::fabs(m[0]) * e.x + std::fabs(m[4]) * e.y + std::fabs(m[8]) * e.z;
        const float ey = std::fabs(m[1]) * e.x + std::fabs(m[5]) * e.y + std::fabs(m[9]) * e.z;
        const float ez = std::fabs(m[2]) * e.x + std::fabs(m[6]) * e.y + std::fabs(m[10]) * e.z;
        if (vz + ez < nearClip_ || vz - ez > farClip_) return false;
        const float h = orthographicSize_, w = orthographicSize_ * view.aspect;
        return vx + ex >= -w && vx - ex <= w && vy + ey >= -h && vy - ey <= h;
    }
    const Vector3 mn = bounds.Min(), mx = bounds.Max();
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick min or max per axis: i = 5 takes max x, min y, max z.
        corners[i] = toView.MultiplyPoint3x4({(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z});
    }
    const float aspect = view.aspect;
    const float tanHalf = std::tan(fieldOfView_ * 0.5f * DEG_TO_RAD);
    // Outside when every corner is beyond the same plane of the view volume.
    auto allOutside = [&](auto outside) {
        for (const Vector3& c : corners) {
            if (!outside(c)) return false;
        }
        return true;
    };
    if (allOutside([&](const Vector3& c) { return c.z < nearClip_; })) return false;
    if (allOutside([&](const Vector3& c) { return c.z > farClip_; })) return false;
    // The side planes pass through the camera, so comparing against z * tanHalf * aspect needs no
    // division and holds for corners behind it. At 60 degrees, depth 10 and aspect 2 the limit is
    // 11.55.
    if (allOutside([&](const Vector3& c) { return c.x < -c.z * tanHalf * aspect; })) return false;
    if (allOutside([&](const Vector3& c) { return c.x > c.z * tanHalf * aspect; })) return false;
    if (allOutside([&](const Vector3& c) { return c.y < -c.z * tanHalf; })) return false;
    if (allOutside([&](const Vector3& c) { return c.y > c.z * tanHalf; })) return false;
    return true;
}

namespace {

// A box's centre and extents in view space, as Sees maps them, and per axis a margin
// well above the rounding of that arithmetic (and of boxes grown from points) and of the
// view volume's own edges (half width w, half height h, the clip planes).
struct ViewBox {
    float v[3], e[3], margin[3];
};

ViewBox ToView(const Vector3& c, const Vector3& e, const float* m, float w, float h, float nearClip, float farClip) {
    ViewBox box;
    for (int i = 0; i < 3; ++i) {
        const float mx = m[i], my = m[4 + i], mz = m[8 + i], t = m[12 + i];
        box.v[i] = mx * c.x + my * c.y + mz * c.z + t;
        box.e[i] = std::fabs(mx) * e.x + std::fabs(my) * e.y + std::fabs(mz) * e.z;
        // Rounding grows with the terms added, not with their sum: 10000 and -10000 cancel to 0,
        // yet yield a margin of about 20.
        const float scale = std::fabs(mx) * (std::fabs(c.x) + e.x) + std::fabs(my) * (std::fabs(c.y) + e.y) +
                            std::fabs(mz) * (std::fabs(c.z) + e.z) + std::fabs(t);
        box.margin[i] = 1e-3f * (1.0f + scale);
    }
    box.margin[0] += 1e-3f * std::fabs(w);
    box.margin[1] += 1e-3f * std::fabs(h);
    box.margin[2] += 1e-3f * (std::fabs(nearClip) + std::fabs(farClip));
    return box;
}

}  // namespace

// Sees' orthographic test with the limits pushed outwards by the margin, so a box within `around`
// would fail Sees too. A NaN compares false and cannot itself cause a miss.
bool Camera::SurelyMisses(const Bounds& around, const View& view) const {
    if (!orthographic_) return false;
    const float h = orthographicSize_, w = orthographicSize_ * view.aspect;
    const ViewBox b = ToView(around.center, around.extents, view.worldToCamera.m, w, h, nearClip_, farClip_);
    const float mx = b.margin[0], my = b.margin[1], mz = b.margin[2];
    return b.v[2] + b.e[2] < nearClip_ - mz || b.v[2] - b.e[2] > farClip_ + mz || b.v[0] + b.e[0] < -w - mx ||
           b.v[0] - b.e[0] > w + mx || b.v[1] + b.e[1] < -h - my || b.v[1] - b.e[1] > h + my;
}

bool Camera::SurelySees(const Vector3& inside, const View& view) const {
    if (!orthographic_) return false;
    const float h = orthographicSize_, w = orthographicSize_ * view.aspect;
    // A point is a box without extents. With the limits pulled inwards, a box containing it must
    // overlap the view volume.
    const ViewBox p = ToView(inside, Vector3{}, view.worldToCamera.m, w, h, nearClip_, farClip_);
    const float mx = p.margin[0], my = p.margin[1], mz = p.margin[2];
    // Written so that a NaN anywhere answers false.
    return p.v[2] >= nearClip_ + mz && p.v[2] <= farClip_ - mz && p.v[0] >= -w + mx && p.v[0] <= w - mx &&
           p.v[1] >= -h + my && p.v[1] <= h - my;
}

void Camera::Render() { RenderSystem::RenderCamera(*this); }

Camera* Camera::Main() {
    for (Camera* c : Registry().cameras) {
        if (Usable(c) && c->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

// The result is a copy, so cameras may be created or destroyed while looping over it, but a
// destroyed camera's pointer in it dangles.
std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> result;
    for (Camera* c : Registry().cameras) {
        if (Usable(c)) result.push_back(c);
    }
    return result;
}

int Camera::AllCamerasCount() { return static_cast<int>(AllCameras().size()); }

Camera* Camera::Current() { return Registry().current; }

Event<Camera&>& Camera::OnPreRender() { return Registry().preRender; }
Event<Camera&>& Camera::OnPostRender() { return Registry().postRender; }

namespace detail {
// The pointer is not owned; the caller sets it back to nullptr after drawing.
void SetCurrentCamera(Camera* camera) { Registry().current = camera; }
}  // namespace detail

}  // namespace engine
