// SkeletonGraphicRenderer: the UI graphic that draws a UI skeleton (SkeletonGraphic) of its
// object in its canvas: one item per visible attachment, in slot order, with the canvas's
// sorting, the clip of the masks above it and the alpha of its canvas groups, coloured by
// the SkeletonGraphic's colour; one wholly outside its clip is not listed. A SkeletonGraphic adds one to its object when it wakes, so
// scene code never needs to; touches land on it inside the box around what it draws.
//
//   auto* figure = portrait->AddComponent<SkeletonGraphic>();   // drawn from its first frame
//   figure->SetRaycastTarget(false);                            // touches pass through
//
// Parts may draw with other materials than their own (SkeletonGraphicCustomMaterials).
#pragma once

#include <cstdint>
#include <limits>

#include "engine/ui/Graphic.h"

namespace engine {

class SkeletonGraphic;
class SkeletonGraphicCustomMaterials;

class SkeletonGraphicRenderer final : public ui::Graphic {
public:
    void Draw(RenderQueue& queue, const DrawItem& placement, const Color& tint) override;
    // The box around the drawn attachments in the object's local units; empty when nothing
    // is drawn.
    engine::Rect RaycastRect() const override;

private:
    // The object's skeleton and custom materials, looked up again only when its
    // components changed.
    void Find() const;

    mutable SkeletonGraphic* skeleton_ = nullptr;
    mutable SkeletonGraphicCustomMaterials* custom_ = nullptr;
    mutable std::uint64_t version_ = std::numeric_limits<std::uint64_t>::max();
};

}  // namespace engine
