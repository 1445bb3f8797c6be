/*
 * Turns one listed skeleton part into a queue item in two steps. PlacePart overwrites the item's
 * matrix, size, pivot, shape, colour and drawing, keeping only the depth the matrix had; the
 * material step then adds a mask and multiplies a tint into that colour. The steps have to run in
 * this order, since PlacePart assigns the colour and would wipe an earlier tint.
 */
#include "engine/skeleton/SkeletonDrawing.h"

#include "engine/render/Material.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Attachment.h"

namespace engine::SkeletonDrawing {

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

}  // namespace

void PlacePart(DrawItem& item, const SkeletonDrawItem& part) {
    // Corners come bottom-left, bottom-right, top-right, top-left.
    const Vector3& c = *part.corners.data();
    // The two edges at the first corner become matrix columns. Corners (0,0), (4,0), (4,2), (0,2)
    // give columns (4,0) and (0,2) and centre (2,1), so the matrix alone carries the part's size
    // and rotation.
    const Vector3 xAxis = part.corners[1] - c;
    const Vector3 yAxis = part.corners[3] - c;
    const Vector3 centre = (c + part.corners[2]) * 0.5f;
    // Read before the matrix is reset: element 14 is the z of its fourth column.
    const float depth = item.matrix.m[14];
    item.matrix = Matrix4x4::Identity();
    item.matrix.SetColumn(0, {xAxis.x, xAxis.y, xAxis.z, 0.0f});
    item.matrix.SetColumn(1, {yAxis.x, yAxis.y, yAxis.z, 0.0f});
    item.matrix.SetColumn(3, {centre.x, centre.y, depth, 1.0f});
    item.size = {1.0f, 1.0f};
    item.pivot = {0.5f, 0.5f};
    item.shape = part.look ? ShapeOf(part.look->shape) : Shape::Rectangle;
    if (item.shape == Shape::RoundedRectangle) item.cornerRadius = 0.2f;  // of the unit square
    item.color = part.color;
    item.drawing = part.look ? part.look->drawing : nullptr;
}

const Material* AttachmentMaterial(const Attachment* attachment) {
    if (attachment == nullptr || !attachment->IsMesh()) return nullptr;
    const AtlasPage* page = attachment->Page();
    if (page == nullptr || !page->RendererObject()) return nullptr;
    // The cast is unchecked, so the page's renderer object has to be a Material.
    return static_cast<const Material*>(page->RendererObject().get());
}

void ApplyAttachmentMaterial(DrawItem& item, const Material* material) {
    if (material == nullptr) return;
    static const int maskId = Material::PropertyToID("_MaskTex");
    static const int flipId = Material::PropertyToID("_IsFlipped");
    static const int colorId = Material::PropertyToID("_Color");
    if (const auto mask = material->GetTexture(maskId)) {
        item.mask = mask.get();
        item.maskFlipX = material->GetFloat(flipId) >= 0.5f;
    }
    if (material->IsSet(colorId)) item.color = item.color * material->GetColor(colorId);
}

}  // namespace engine::SkeletonDrawing
