#include "engine/skeleton/SkeletonRenderer.h"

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
        ApplyMaterial(item);
        ApplyAttachmentMaterial(item, part.attachment);
        queue.Add(item);
    }
}

}  // namespace engine
