// SkeletonRenderer: draws a world skeleton (SkeletonAnimation) with the other renderers,
// one placeholder shape per visible attachment, back to front in slot order. A
// SkeletonAnimation adds one to its object when it wakes, so scene code never needs to.
//
//   auto* creature = go->AddComponent<SkeletonAnimation>();   // drawn from its first frame
//   go->GetComponent<SkeletonRenderer>()->SetSortingOrder(5); // sorted like any renderer
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class SkeletonComponent;

class SkeletonRenderer final : public Renderer {
public:
    Bounds GetBounds() const override;

protected:
    void Collect(RenderQueue& queue) override;

private:
    SkeletonComponent* Skeleton() const;
};

}  // namespace engine
