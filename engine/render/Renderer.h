// Renderer: the base of every component that draws (SpriteRenderer, LineRenderer,
// TrailRenderer, ParticleSystem's renderer, and renderers of other subsystems). It keeps
// the material, the sorting layer and order, and whether any camera sees it.
//
//   auto* r = go->GetComponent<SpriteRenderer>();
//   r->SetSortingLayerName("Creatures");
//   r->SetSortingOrder(3);
//   r->GetMaterial()->SetFloat("_FillAmount", 0.5f);   // this renderer's own copy
//   if (r->IsVisible()) { ... }
//
// A subclass gives its world bounds and adds its draw items when asked:
//   class BlobRenderer : public Renderer {
//   public:
//       Bounds GetBounds() const override { ... }
//   protected:
//       void Collect(RenderQueue& queue) override {
//           DrawItem item = BaseItem();                 // sorting, layer, matrix
//           item.shape = Shape::Ellipse; item.size = {1, 1};
//           ApplyMaterial(item);                        // material and property block
//           queue.Add(item);
//       }
//   };
//
// Visibility is worked out every frame for every enabled renderer; when it changes,
// OnBecameVisible / OnBecameInvisible run on every behaviour of the object. A renderer
// that is disabled or deactivated while visible becomes invisible.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/RenderQueue.h"

namespace engine {

class Renderer : public Behaviour {
public:
    ~Renderer() override;

    // --- material ---
    // The material shared with other renderers (may be null: defaults apply).
    const std::shared_ptr<Material>& SharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: on first use a copy of the shared one (named
    // "<name> (Instance)"), which then replaces it for this renderer only.
    std::shared_ptr<Material> GetMaterial();
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
    bool HasPropertyBlock() const { return !block_.Empty(); }

    // --- sorting ---
    std::string SortingLayerName() const;
    void SetSortingLayerName(std::string_view name);
    int SortingLayerID() const { return sortingLayerId_; }
    void SetSortingLayerID(int id) { sortingLayerId_ = id; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // --- visibility ---
    bool IsVisible() const { return visibleMask_ != 0; }
    // World-space box around what the renderer draws.
    virtual Bounds GetBounds() const = 0;

    // Same as RenderSystem::CaptureScreenshot.
    static bool CaptureScreenshot(const std::string& path);

    std::uint64_t CreationOrder() const { return creationOrder_; }

protected:
    Renderer();

    // Adds this frame's items in world units. Called at most once a frame, only while
    // the renderer is enabled, active and seen by some camera.
    virtual void Collect(RenderQueue& queue) = 0;
    // True when Collect may run on a painting thread while other renderers' Collect run
    // on others: it reads only its own object (whose transform is worked out before),
    // its material and data nobody changes during a frame, and writes only its queue and
    // its own object's scratch. A class that says so keeps its Collect final.
    virtual bool CollectsOnAnyThread() const { return false; }

    // For the visibility pass, where GetBounds is dear: a box around GetBounds() (grown
    // enough to hold it whatever the rounding), and a point inside it, each cheaper to
    // find. A camera that surely misses the box, or surely sees the point, needs no
    // bounds. False when there is none: the pass asks GetBounds.
    virtual bool BoxAroundBounds(Bounds& around) const {
        (void)around;
        return false;
    }
    virtual bool PointInBounds(Vector3& inside) const {
        (void)inside;
        return false;
    }
    // A number that changes whenever GetBounds() may change, so that the visibility pass
    // keeps last frame's answers while it and the cameras stand. False when there is
    // none: the renderer is asked every frame.
    virtual bool BoundsStamp(std::uint64_t& stamp) const {
        (void)stamp;
        return false;
    }

    // An item placed by the object's transform, with the renderer's sorting and layer.
    DrawItem BaseItem() const;
    // Applies the material's and property block's properties to an item.
    void ApplyMaterial(DrawItem& item) const;

private:
    friend class RenderSystem;
    friend class RenderSystemAccess;

    std::shared_ptr<Material> sharedMaterial_;
    bool ownsMaterial_ = false;
    MaterialPropertyBlock block_;
    int sortingLayerId_ = 0;
    int sortingOrder_ = 0;
    std::uint64_t visibleMask_ = 0;  // bit per camera that saw it last frame
    // The visibility pass's last answer from the bounds, and what it was for.
    struct SeenFor {
        std::uint64_t stamp = 0;
        std::uint64_t cameras = 0;  // the pass's count of camera changes; 0: never
        int layer = 0;
        std::uint64_t mask = 0;
    } seenFor_;
    std::uint64_t creationOrder_ = 0;
    std::size_t registryIndex_ = 0;
};

}  // namespace engine
