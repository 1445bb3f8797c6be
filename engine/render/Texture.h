// Texture: what Texture2D and RenderTexture share: a size, how drawing samples it
// (filter and wrap mode) and the RGBA8 pixels that drawing sees.
//
//   auto tex = std::make_shared<Texture2D>(64, 64);
//   tex->SetFilterMode(FilterMode::Point);
//   tex->SetWrapMode(TextureWrapMode::Clamp);
//   Color32 c = tex->Sample(0.5f, 0.5f);          // as a draw call would see it
//
// Rows are stored bottom row first: pixel (x, y) is at index x + y * width, y up, the
// same way up as screen coordinates. Textures are shared through std::shared_ptr; draw
// items and materials keep them alive.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };

class Texture {
public:
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    FilterMode GetFilterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
    TextureWrapMode WrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }

    // The pixels drawing sees: for a Texture2D those of its last Apply, for a render
    // texture what was drawn into it.
    const std::vector<Color32>& DrawnPixels() const { return drawn_; }
    // Advanced whenever DrawnPixels change, for caches that derive data from them.
    std::uint64_t Version() const { return version_; }

    // Drawn pixels at normalised coordinates (0..1 spans the texture, pixel centres at
    // (i + 0.5) / size), with this texture's filter and wrap mode.
    Color32 Sample(float u, float v) const;
    // The same with an explicit filter, for callers that override it.
    Color32 Sample(float u, float v, FilterMode filter) const;

protected:
    Texture(int width, int height);
    void ResizeDrawn(int width, int height);
    void MarkDrawnChanged() { ++version_; }

    int width_ = 0;
    int height_ = 0;
    std::vector<Color32> drawn_;

private:
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Clamp;
    std::uint64_t version_ = 1;
};

// Maps a texel coordinate into 0..size-1 under a wrap mode.
int WrapTexel(int coordinate, int size, TextureWrapMode mode);

// Bilinear blend of four texels, weights fx, fy in 0..1 (shared by every sampler).
Color32 BlendTexels(Color32 c00, Color32 c10, Color32 c01, Color32 c11, float fx, float fy);

}  // namespace engine
