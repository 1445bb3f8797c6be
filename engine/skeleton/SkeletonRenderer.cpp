#include "engine/skeleton/SkeletonRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SkeletonComponent.h"

namespace engine {
namespace {

Shape ShapeOf(LookShape shape) {
    switch (shape) {
        case LookShape::RoundedRectangle: return Shape::RoundedRectangle;
        case LookShape::Ellipse: return Shape::Ellipse;
        case LookShape::Triangle: return Shape::Triangle;
        case LookShape::Capsule: return Shape::Capsule;
        case LookShape::Rectangle: break;
    }
    return Shape::Rectangle;
}

// A mesh attachment carries its own material on its atlas page. Of it the painter takes
// the mask ("_MaskTex", mirrored by "_IsFlipped") and the tint ("_Color"): that is how
// painted make-up shows only where it was painted, or fades in.
void ApplyAttachmentMaterial(DrawItem& item, const Attachment* attachment) {
    if (attachment == nullptr || !attachment->IsMesh()) return;
    const AtlasPage* page = attachment->Page();
    if (page == nullptr || !page->RendererObject()) return;
    const auto& material = *std::static_pointer_cast<const Material>(page->RendererObject());
    static const int maskId = Material::PropertyToID("_MaskTex");
    static const int flipId = Material::PropertyToID("_IsFlipped");
    static const int colorId = Material::PropertyToID("_Color");
    if (const auto mask = material.GetTexture(maskId)) {
        item.mask = mask.get();
        item.maskFlipX = material.GetFloat(flipId) >= 0.5f;
    }
    if (material.IsSet(colorId)) item.color = item.color * material.GetColor(colorId);
}

}  // namespace

SkeletonComponent* SkeletonRenderer::Skeleton() const {
    const GameObject& object = GetGameObject();
    if (skeletonVersion_ != object.ComponentsVersion()) {
        skeleton_ = object.GetComponent<SkeletonComponent>();
        skeletonVersion_ = object.ComponentsVersion();
    }
    return skeleton_;
}

Bounds SkeletonRenderer::GetBounds() const {
    Bounds bounds{GetTransform().Position(), Vector3{}};
    if (const SkeletonComponent* skeleton = Skeleton()) skeleton->DrawnBounds(bounds);
    return bounds;
}

namespace {

// The skeleton whose attachments make the bounds; null when the bounds are the position.
const engine::Skeleton* DrawnSkeleton(const SkeletonComponent* component) {
    return component && component->Visible() ? component->GetSkeleton() : nullptr;
}

// A placing matrix small enough that no corner's arithmetic overflows (NaN fails too).
bool Tame(const Matrix4x4& toWorld) {
    float size = 0.0f;
    for (int i : {0, 1, 2, 4, 5, 6, 12, 13, 14}) size += std::fabs(toWorld.m[i]);
    return size < 1e9f;
}

}  // namespace

bool SkeletonRenderer::BoxAroundBounds(Bounds& around) const {
    const engine::Skeleton* skeleton = DrawnSkeleton(Skeleton());
    Vector2 low, high;
    float magnitude = 0.0f;
    // Without attachments the bounds are the object's position: cheap enough as they are.
    if (skeleton == nullptr || !skeleton->BoxAroundDrawn(low, high, magnitude)) return false;
    const Matrix4x4& toWorld = GetTransform().LocalToWorldMatrix();
    if (!Tame(toWorld)) return false;
    const float* m = toWorld.m;
    const float midX = (low.x + high.x) * 0.5f, midY = (low.y + high.y) * 0.5f;
    const float halfX = (high.x - low.x) * 0.5f, halfY = (high.y - low.y) * 0.5f;
    float centre[3], extents[3];
    for (int i = 0; i < 3; ++i) {
        const float mx = m[i], my = m[4 + i], t = m[12 + i];
        centre[i] = mx * midX + my * midY + t;
        // Rounding in the walk and here is a few units in the last place of the largest
        // values met; the margin is far more than that.
        const float scale =
            (std::fabs(mx) + std::fabs(my)) * (magnitude + std::fabs(midX) + std::fabs(midY) + halfX + halfY) +
            std::fabs(t);
        extents[i] = std::fabs(mx) * halfX + std::fabs(my) * halfY + 1e-3f * (1.0f + scale);
    }
    around.center = {centre[0], centre[1], centre[2]};
    around.extents = {extents[0], extents[1], extents[2]};
    // When every slot is see-through the bounds are the position: the box holds it too.
    around.Encapsulate(GetTransform().Position());
    return true;
}

bool SkeletonRenderer::PointInBounds(Vector3& inside) const {
    const engine::Skeleton* skeleton = DrawnSkeleton(Skeleton());
    Vector2 corner;
    if (skeleton == nullptr || !skeleton->FirstDrawnCorner(corner)) return false;
    // The same arithmetic as the walk's first corner: exactly the point its box grows from.
    inside = GetTransform().LocalToWorldMatrix().MultiplyPoint3x4({corner.x, corner.y, 0.0f});
    return true;
}

void SkeletonRenderer::Collect(RenderQueue& queue) {
    SkeletonComponent* skeleton = Skeleton();
    if (skeleton == nullptr || skeleton->InUi()) return;
    const DrawItem base = BaseItem();
    for (const SkeletonDrawItem& part : skeleton->DrawItems()) {
        // The item's unit square is mapped onto the attachment's quad: corners come
        // bottom-left, bottom-right, top-right, top-left.
        const Vector3& c = *part.corners.data();
        const Vector3 xAxis = part.corners[1] - c;
        const Vector3 yAxis = part.corners[3] - c;
        const Vector3 centre = (c + part.corners[2]) * 0.5f;
        DrawItem item = base;
        item.matrix = Matrix4x4::Identity();
        item.matrix.SetColumn(0, {xAxis.x, xAxis.y, xAxis.z, 0.0f});
        item.matrix.SetColumn(1, {yAxis.x, yAxis.y, yAxis.z, 0.0f});
        item.matrix.SetColumn(3, {centre.x, centre.y, base.matrix.m[14], 1.0f});
        item.shape = part.look ? ShapeOf(part.look->shape) : Shape::Rectangle;
        if (item.shape == Shape::RoundedRectangle) item.cornerRadius = 0.2f;  // of the unit square
        item.color = part.color;
        item.drawing = part.look ? part.look->drawing : nullptr;
        ApplyMaterial(item);
        ApplyAttachmentMaterial(item, part.attachment);
        queue.Add(item);
    }
}

}  // namespace engine
