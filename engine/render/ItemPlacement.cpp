/*
 * Works out where each draw item lands on a target. World items pass through a CameraView, which
 * turns a world point into a pixel and a depth, while screen items take their pixels straight from
 * their matrix. Both Place functions append to `out` without clearing or sorting it, and fill in
 * the layer, order, depth and sequence that a later sort can use. The placed items point into the
 * queue's items and glyphs, so the queue must stay unchanged while they are in use.
 */
#include "engine/render/ItemPlacement.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"

namespace engine {

namespace {

constexpr float DEG_TO_RAD = 3.14159265358979f / 180.0f;

// Maps the item's origin and the ends of its two unit axes, then fits an affine map through the
// three pixels. `depth` is the origin's alone, so a tilted item still has one depth.
Affine2 LocalToPixels(const DrawItem& item, const CameraView& view, float& depth) {
    const Vector2 o = view.ToPixels(item.matrix.MultiplyPoint3x4({0, 0, 0}), &depth);
    const Vector2 x = view.ToPixels(item.matrix.MultiplyPoint3x4({1, 0, 0}));
    const Vector2 y = view.ToPixels(item.matrix.MultiplyPoint3x4({0, 1, 0}));
    return Affine2::FromBasis(o, x - o, y - o);
}

Affine2 ScreenToPixels(const DrawItem& item) {
    const Vector3 o = item.matrix.MultiplyPoint3x4({0, 0, 0});
    const Vector3 x = item.matrix.MultiplyPoint3x4({1, 0, 0});
    const Vector3 y = item.matrix.MultiplyPoint3x4({0, 1, 0});
    return Affine2::FromBasis({o.x, o.y}, {x.x - o.x, x.y - o.y}, {y.x - o.x, y.y - o.y});
}

IntRect ClipOf(const DrawItem& item, const IntRect& area) {
    return item.clip ? area.Intersect(PixelBounds(item.clipRect)) : area;
}

// A world rectangle's clip as the camera sees it, at the item's own depth.
IntRect WorldClipOf(const DrawItem& item, const CameraView& view, const IntRect& area) {
    // The clip rectangle has no z of its own, and under perspective its size in pixels depends on
    // one, so the item's origin lends its z.
    const float z = item.matrix.MultiplyPoint3x4({0, 0, 0}).z;
    const Rect& r = item.clipRect;
    const Vector2 a = view.ToPixels({r.XMin(), r.YMin(), z});
    const Vector2 b = view.ToPixels({r.XMax(), r.YMax(), z});
    // A rolled or mirrored view can swap the two corners, so they are put in order again before
    // the rectangle is built.
    return area.Intersect(PixelBounds(Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                                       std::max(a.y, b.y))));
}

}  // namespace

CameraView::CameraView(const Camera& camera) {
    pixelRect = camera.PixelRect();
    worldToView = camera.WorldToCameraMatrix();
    orthographic = camera.Orthographic();
    aspect = camera.Aspect();
    halfHeight = camera.OrthographicSize();
    halfWidth = halfHeight * aspect;
    // The field of view is in degrees: 60 gives tan 30° = 0.577, so 10 units away half the view is
    // 5.77 units high.
    tanHalf = std::tan(camera.FieldOfView() * 0.5f * DEG_TO_RAD);
    nearClip = camera.NearClipPlane();
    farClip = camera.FarClipPlane();
}

Vector2 CameraView::ToPixels(const Vector3& world, float* viewZ) const {
    const Vector3 v = worldToView.MultiplyPoint3x4(world);
    if (viewZ) *viewZ = v.z;
    float hh = halfHeight, hw = halfWidth;
    if (!orthographic) {
        // Holding the distance above zero avoids a division by zero and a mirrored image for
        // points behind the camera. `viewZ` has already received the true value, which PlaceWorld
        // needs for its near and far test.
        const float z = std::max(v.z, 1e-4f);
        hh = z * tanHalf;
        hw = hh * aspect;
    }
    // A view without size would divide by zero below, so every point falls on the rectangle's
    // corner.
    if (hh <= 0.0f || hw <= 0.0f) return {pixelRect.x, pixelRect.y};
    // View x runs from -hw to hw across the rectangle: with hw 8, width 1600 and pixelRect.x 0, x
    // = 4 gives (0.5 + 4 / 16) * 1600 = 1200.
    return {pixelRect.x + (0.5f + v.x / (2.0f * hw)) * pixelRect.width,
            pixelRect.y + (0.5f + v.y / (2.0f * hh)) * pixelRect.height};
}

void PlaceWorld(const RenderQueue& queue, const std::vector<ItemMeta>* meta, std::uint64_t cameraBit,
                const Camera& camera, const CameraView& view, const IntRect& area, std::uint64_t sequenceBase,
                std::vector<PlacedItem>& out) {
    const auto& items = queue.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        const ItemMeta* m = meta ? &(*meta)[i] : nullptr;
        // Without `meta` only the camera's layers decide, and `meta` must otherwise hold an entry
        // for each queue item.
        if (!camera.DrawsLayer(item.layer) || (m && (m->cameraMask & cameraBit) == 0)) continue;
        PlacedItem p;
        p.item = &item;
        p.glyphs = item.kind == DrawKind::Glyphs ? queue.Glyphs().data() + item.glyphFirst : nullptr;
        float depth = 0.0f;
        p.toPixels = LocalToPixels(item, view, depth);
        if (!view.orthographic && (depth < view.nearClip || depth > view.farClip)) continue;
        p.clip = item.clip && item.clipInWorld ? WorldClipOf(item, view, area) : ClipOf(item, area);
        p.layer = item.sort.layer;
        p.order = item.sort.order;
        p.depth = depth + item.sort.depth;
        p.sequence = sequenceBase + (m ? m->sequence : i);
        // Group 0 means no group. Members of a group take its layer, order and depth, so that they
        // sort as one against other items, and keep their own layer and order as the inner keys.
        if (m && m->group != 0) {
            p.layer = m->groupLayer;
            p.order = m->groupOrder;
            p.depth = view.worldToView.MultiplyPoint3x4(m->groupPosition).z;
            p.group = m->group;
            p.innerLayer = item.sort.layer;
            p.innerOrder = item.sort.order;
        }
        out.push_back(p);
    }
}

// Unlike PlaceWorld this drops nothing. The depth is just the item's sort depth, and the sequence
// keeps queue order for items that are otherwise equal.
void PlaceScreen(const RenderQueue& queue, const IntRect& area, std::uint64_t sequenceBase,
                 std::vector<PlacedItem>& out) {
    const auto& items = queue.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        PlacedItem p;
        p.item = &item;
        p.glyphs = item.kind == DrawKind::Glyphs ? queue.Glyphs().data() + item.glyphFirst : nullptr;
        p.toPixels = ScreenToPixels(item);
        p.clip = ClipOf(item, area);
        p.layer = item.sort.layer;
        p.order = item.sort.order;
        p.depth = item.sort.depth;
        p.sequence = sequenceBase + i;
        out.push_back(p);
    }
}

void ScreenCovers(const RenderQueue& queue, const IntRect& area, std::int64_t minPixels, OpaqueCovers& covers) {
    for (const DrawItem& item : queue.Items()) {
        // Items with a drawing are painted from its pixels and not from the shape, so the shape
        // says nothing about what they cover.
        if (item.kind != DrawKind::Shape || item.drawing) continue;
        DrawCommand command;
        command.item = &item;
        command.toPixels = ScreenToPixels(item);
        command.clip = ClipOf(item, area);
        covers.Add(command, minPixels);
    }
}

}  // namespace engine
