// LayerCollisionMatrix: which of the 32 object layers collide with which. Each world (2D and
// 3D) keeps its own; both start with every pair colliding.
//
//   matrix.SetIgnore(8, 9, true);          // layers 8 and 9 pass through each other
//   if (matrix.Collides(a.Layer(), b.Layer())) { ... }
//
// Layer masks elsewhere in the physics API are plain bit sets: bit n stands for layer n.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

using LayerMask = std::uint32_t;

namespace layers {
constexpr int LAYER_COUNT = 32;
constexpr int IGNORE_RAYCAST_LAYER = 2;
constexpr LayerMask ALL_LAYERS = 0xFFFFFFFFu;
// Queries skip the "ignore raycast" layer unless a mask names it.
constexpr LayerMask DEFAULT_RAYCAST_LAYERS = ~(1u << IGNORE_RAYCAST_LAYER);

constexpr bool IsValid(int layer) { return layer >= 0 && layer < LAYER_COUNT; }
// Objects on a layer outside 0..31 are treated as layer 0 rather than being lost.
constexpr int Clamped(int layer) { return IsValid(layer) ? layer : 0; }
constexpr bool InMask(LayerMask mask, int layer) { return (mask >> Clamped(layer)) & 1u; }
}  // namespace layers

class LayerCollisionMatrix {
public:
    LayerCollisionMatrix() { rows_.fill(layers::ALL_LAYERS); }

    // False (and no change) when a layer is outside 0..31.
    bool SetIgnore(int a, int b, bool ignore) {
        if (!layers::IsValid(a) || !layers::IsValid(b)) return false;
        Set(a, b, ignore);
        Set(b, a, ignore);
        return true;
    }
    bool Collides(int a, int b) const {
        return (rows_[static_cast<std::size_t>(layers::Clamped(a))] >> layers::Clamped(b)) & 1u;
    }
    // The layers that `layer` collides with, as a mask.
    LayerMask CollisionMask(int layer) const { return rows_[static_cast<std::size_t>(layers::Clamped(layer))]; }

private:
    void Set(int row, int column, bool ignore) {
        auto& bits = rows_[static_cast<std::size_t>(row)];
        if (ignore) {
            bits &= ~(1u << column);
        } else {
            bits |= 1u << column;
        }
    }

    std::array<LayerMask, layers::LAYER_COUNT> rows_{};
};

}  // namespace engine
