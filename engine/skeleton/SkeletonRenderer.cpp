#include "engine/skeleton/SkeletonRenderer.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonDrawing.h"

namespace engine {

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

}  // namespace

bool SkeletonRenderer::BoxAroundBounds(Bounds& around) const {
    const SkeletonComponent* skeleton = Skeleton();
    // Without attachments the bounds are the object's position: cheap enough as they are.
    if (skeleton == nullptr || !skeleton->BoxAroundDrawnBounds(around)) return false;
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
        DrawItem item = base;
        SkeletonDrawing::PlacePart(item, part);
        ApplyMaterial(item);
        SkeletonDrawing::ApplyAttachmentMaterial(item, SkeletonDrawing::AttachmentMaterial(part.attachment));
        queue.Add(std::move(item));
    }
}

}  // namespace engine
