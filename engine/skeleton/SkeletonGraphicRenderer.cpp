/*
 * Lists a skeleton's parts for the UI canvas and gives the box that touches are tested against.
 * Draw and RaycastRect both start with Find, which refreshes the cached component pointers they
 * share. Draw leaves early when nothing could show, then places each part, multiplies in the
 * common colour and applies either an override material or the attachment's own.
 */
#include "engine/skeleton/SkeletonGraphicRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonDrawing.h"
#include "engine/skeleton/SkeletonGraphicCustomMaterials.h"

namespace engine {

void SkeletonGraphicRenderer::Find() const {
    const GameObject& object = GetGameObject();
    // A missing component is cached too, as null, so an object without a skeleton is not searched
    // again until its components change.
    if (version_ == object.ComponentsVersion()) return;
    skeleton_ = object.GetComponent<SkeletonGraphic>();
    custom_ = object.GetComponent<SkeletonGraphicCustomMaterials>();
    version_ = object.ComponentsVersion();
}

void SkeletonGraphicRenderer::Draw(RenderQueue& queue, const DrawItem& placement, const Color& tint) {
    Find();
    if (skeleton_ == nullptr || !skeleton_->Enabled()) return;
    const Color color = DrawColor() * skeleton_->GetColor() * tint;
    if (color.a <= 0.0f) return;
    // Scroll views hold many creatures out of sight: those are not listed at all.
    if (placement.clip && !placement.clipInWorld) {
        Bounds box;
        // Without a box the test is skipped and the parts are listed as usual.
        if (skeleton_->BoxAroundDrawnBounds(box)) {
            const Vector3 low = box.Min(), high = box.Max();
            const engine::Rect& clip = placement.clipRect;
            // Touching edges count as outside: a box from x = 100 to 200 is skipped when the clip
            // ends at 100.
            if (high.x <= clip.XMin() || low.x >= clip.XMax() || high.y <= clip.YMin() || low.y >= clip.YMax()) return;
        }
    }
    const SkeletonGraphicCustomMaterials* custom =
        custom_ != nullptr && custom_->Enabled() && !custom_->Empty() ? custom_ : nullptr;
    for (const SkeletonDrawItem& part : skeleton_->DrawItems()) {
        DrawItem item = placement;
        SkeletonDrawing::PlacePart(item, part);
        // PlacePart has just assigned the part's colour, so the common colour has to be multiplied
        // in after it.
        item.color = item.color * color;
        const Material* override = nullptr;
        if (custom != nullptr) {
            override = custom->SlotMaterial(part.slotName);
            const AtlasPage* page = part.attachment ? part.attachment->Page() : nullptr;
            if (override == nullptr && page != nullptr) override = custom->PageMaterial(page->Name());
        }
        if (override != nullptr) {
            ApplyMaterialEffects(item, override);
        } else {
            SkeletonDrawing::ApplyAttachmentMaterial(item, SkeletonDrawing::AttachmentMaterial(part.attachment));
        }
        queue.Add(std::move(item));
    }
}

engine::Rect SkeletonGraphicRenderer::RaycastRect() const {
    Find();
    if (skeleton_ == nullptr || !skeleton_->Visible() || !skeleton_->IsValid()) return {};
    const float ppu = skeleton_->PixelsPerUnit();
    Bounds bounds;
    // The scale brings the bounds into the object's units: at 100 pixels per unit, a box 2 wide
    // gives a rect 200 wide.
    if (!skeleton_->GetSkeleton()->DrawnBounds(Matrix4x4::Scale({ppu, ppu, 1.0f}), bounds)) return {};
    const Vector3 low = bounds.Min(), high = bounds.Max();
    return engine::Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

}  // namespace engine
