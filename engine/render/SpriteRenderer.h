// SpriteRenderer: draws an object's look (a shape with colour, size, outline and label,
// or an SVG drawing), optionally filled with a texture, in world units at the object's
// transform.
//
//   auto* sprite = go->AddComponent<SpriteRenderer>();
//   sprite->SetLook(*PlaceholderLook::Load("looks/egg"));
//   sprite->SetColor(Color(1, 1, 1, 0.5f));       // tint: fill, outline and label
//   sprite->SetFlipX(true);
//   sprite->SetSortingLayerName("Creatures");
//   Bounds b = sprite->GetBounds();                // world box of the look's rectangle
#pragma once

#include <memory>

#include "engine/math/Rect.h"
#include "engine/render/PlaceholderLook.h"
#include "engine/render/Renderer.h"

namespace engine {

class Texture;

class SpriteRenderer : public Renderer {
public:
    const PlaceholderLook& Look() const { return look_; }
    void SetLook(const PlaceholderLook& look) {
        look_ = look;
        ++lookChanges_;
    }

    Color GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    // The look's size in local units (before the transform's scale).
    Vector2 Size() const { return look_.size; }
    void SetSize(Vector2 size) {
        look_.size = size;
        ++lookChanges_;
    }

    // A picture drawn inside the look's shape (uv: the part of the texture, 0..1).
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture, const Rect& uv = {0, 0, 1, 1}) {
        texture_ = std::move(texture);
        uv_ = uv;
    }

    Bounds GetBounds() const override;

protected:
    void Collect(RenderQueue& queue) final;
    bool CollectsOnAnyThread() const override { return true; }
    // The bounds follow the transform and the look alone.
    bool BoundsStamp(std::uint64_t& stamp) const override;

private:
    void AddTiles(RenderQueue& queue, const DrawItem& whole) const;

    PlaceholderLook look_;
    std::uint64_t lookChanges_ = 0;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
    std::shared_ptr<Texture> texture_;
    Rect uv_{0, 0, 1, 1};
};

// The world box around a local rectangle (z = 0) placed by `localToWorld`.
Bounds WorldBoundsOf(const Rect& local, const Matrix4x4& localToWorld);

}  // namespace engine
