// SkeletonRenderer: draws a world skeleton (SkeletonAnimation) with the other renderers,
// one placeholder shape per visible attachment, back to front in slot order. A
// SkeletonAnimation adds one to its object when it wakes, so scene code never needs to.
//
//   auto* creature = go->AddComponent<SkeletonAnimation>();   // drawn from its first frame
//   go->GetComponent<SkeletonRenderer>()->SetSortingOrder(5); // sorted like any renderer
#pragma once

#include <cstdint>
#include <limits>

#include "engine/render/Renderer.h"

namespace engine {

class SkeletonComponent;

class SkeletonRenderer final : public Renderer {
public:
    Bounds GetBounds() const override;

protected:
    void Collect(RenderQueue& queue) override;
    bool CollectsOnAnyThread() const override { return true; }
    // A box from the attachments' reach around their bones, and the first drawn corner:
    // each a fraction of the corner walk GetBounds makes.
    bool BoxAroundBounds(Bounds& around) const override;
    bool PointInBounds(Vector3& inside) const override;

private:
    // The object's skeleton, looked up again only when its components changed (bounds are
    // asked of every renderer every frame).
    SkeletonComponent* Skeleton() const;

    mutable SkeletonComponent* skeleton_ = nullptr;
    mutable std::uint64_t skeletonVersion_ = std::numeric_limits<std::uint64_t>::max();
};

}  // namespace engine
