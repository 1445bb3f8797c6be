// SkeletonDrawing: how one listed part of a skeleton becomes a render-queue item, shared by
// the world renderer (SkeletonRenderer) and the UI one (SkeletonGraphicRenderer), so that
// a creature looks the same in a room and on a screen.
//
//   DrawItem item = base;                       // sorting, layer, clip, the object's z
//   SkeletonDrawing::PlacePart(item, part);     // quad, shape, colour
//   SkeletonDrawing::ApplyAttachmentMaterial(item, SkeletonDrawing::AttachmentMaterial(part.attachment));
#pragma once

#include "engine/render/RenderQueue.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

class Material;

namespace SkeletonDrawing {

// Maps the item's unit square onto the part's quad (its corners already placed; the item
// keeps the depth its matrix had) and gives it the look's shape and the part's colour.
void PlacePart(DrawItem& item, const SkeletonDrawItem& part);
// A mesh attachment's own material, on its atlas page; null for the others.
const Material* AttachmentMaterial(const Attachment* attachment);
// Of an attachment's material the painter takes the mask ("_MaskTex", mirrored by
// "_IsFlipped") and the tint ("_Color"): that is how painted make-up shows only where it
// was painted, or fades in. Null does nothing.
void ApplyAttachmentMaterial(DrawItem& item, const Material* material);

}  // namespace SkeletonDrawing
}  // namespace engine
