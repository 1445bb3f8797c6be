// ItemPlacement: puts a queue's draw items on a target's pixels, for one camera (world
// items) or for the screen (screen items), as PlacedItems ready for FramePainter.
//
//   CameraView view(camera);                      // world -> pixels, once per camera
//   PlaceWorld(queue, &meta, cameraBit, camera, view, area, 0, placed);
//   PlaceScreen(RenderSystem::ScreenQueue(), screenArea, 0, placed);
//
// World items are mapped by an affine map fitted at the item's origin: exact for
// orthographic cameras, a close fit for perspective ones at the sizes sprites have.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/FramePainter.h"
#include "engine/render/RenderQueue.h"

namespace engine {

class Camera;

// A camera's world -> target pixel mapping, worked out once per camera and frame.
struct CameraView {
    Rect pixelRect;
    Matrix4x4 worldToView;
    bool orthographic = true;
    float halfWidth = 1.0f;   // orthographic: half the view width in world units
    float halfHeight = 1.0f;
    float tanHalf = 1.0f;     // perspective: tan of half the vertical field of view
    float aspect = 1.0f;
    float nearClip = 0.0f;
    float farClip = 0.0f;

    explicit CameraView(const Camera& camera);
    // Target pixels of a world point; `viewZ` gets its distance in front of the camera.
    Vector2 ToPixels(const Vector3& world, float* viewZ = nullptr) const;
};

// Per collected renderer item: who may draw it and how it sorts.
struct ItemMeta {
    std::uint64_t cameraMask = ~0ull;  // bit per camera of the frame that sees the renderer
    std::uint64_t group = 0;
    int groupLayer = 0;
    int groupOrder = 0;
    Vector3 groupPosition;
    std::uint64_t sequence = 0;
};

// Adds the world items one camera draws. `meta` (parallel to the queue's items, or
// null) says which cameras see each item's renderer and its sorting group. Perspective
// items behind the camera or past its far plane are left out.
void PlaceWorld(const RenderQueue& queue, const std::vector<ItemMeta>* meta, std::uint64_t cameraBit,
                const Camera& camera, const CameraView& view, const IntRect& area, std::uint64_t sequenceBase,
                std::vector<PlacedItem>& out);

// Adds the screen items' large opaque shapes to `covers` (what a screen painted over
// the cameras' pictures hides of them).
void ScreenCovers(const RenderQueue& queue, const IntRect& area, std::int64_t minPixels, OpaqueCovers& covers);

// Adds screen items (screen pixels).
void PlaceScreen(const RenderQueue& queue, const IntRect& area, std::uint64_t sequenceBase,
                 std::vector<PlacedItem>& out);

}  // namespace engine
