// ShapeGeometry: the outlines of the placeholder shapes as convex pieces in pixels,
// with the inset that an outline leaves and the cuts of a partial fill.
//
//   ShapeGeometry g;
//   g.Build(Shape::Star, localRect, cornerRadius, toPixels);
//   g.Inset(outlinePixels);                // inner pieces for the outline
//   g.ClipFill(FillMethod::Radial360, 0.25f, true, localRect, toPixels);
//   Rasterizer::FillShape(target, clip, g.OuterPieces(), g.InnerPieces(), ...);
//
// Every shape is one simple polygon plus a rule that splits it into convex pieces
// (one piece for the convex shapes, a pentagon and five tips for the star, two halves
// for the heart). The inset moves each edge inwards and keeps the split, so outlines
// are even in pixels whatever the item's scale.
#pragma once

#include <span>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Affine2.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderQueue.h"

namespace engine {

class ShapeGeometry {
public:
    // `local` is the item's rectangle in local units; `toPixels` maps local to pixels.
    void Build(Shape shape, const Rect& local, float cornerRadius, const Affine2& toPixels);
    // Any convex polygon, given in pixels.
    void BuildConvex(std::span<const Vector2> pixels);
    // Computes the inner pieces `width` pixels inside; false (no inner pieces: all
    // outline) when the shape is thinner than twice the width.
    bool Inset(float width);
    // Keeps only the filled share of the item; applies to outer and inner pieces.
    void ClipFill(FillMethod method, float amount, bool clockwise, const Rect& local, const Affine2& toPixels);

    std::span<const PolygonPiece> OuterPieces();
    std::span<const PolygonPiece> InnerPieces();
    bool HasInner() const { return hasInner_; }
    const std::vector<Vector2>& OutlinePoints() const { return outline_; }

private:
    struct PieceSet {
        std::vector<std::vector<Vector2>> pieces;
        std::vector<PolygonPiece> views;
        void FromOutline(const std::vector<Vector2>& outline, const std::vector<std::vector<int>>& split);
        std::span<const PolygonPiece> Views();
    };

    std::vector<Vector2> outline_;
    std::vector<std::vector<int>> split_;
    PieceSet outer_;
    PieceSet inner_;
    bool hasInner_ = false;
};

}  // namespace engine
