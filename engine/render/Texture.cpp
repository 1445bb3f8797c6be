/*
 * Holds the pixels that drawing reads and turns normalised coordinates into colours. Sample
 * converts u and v to texel positions, WrapTexel brings each into the stored range, and
 * BlendTexels mixes the four neighbours unless the filter is Point. Resizing replaces the pixels
 * and advances the version.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

Texture::Texture(int width, int height) { ResizeDrawn(width, height); }

void Texture::ResizeDrawn(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    drawn_.assign(static_cast<std::size_t>(width_) * height_, Color32{});
    MarkDrawnChanged();
}

int WrapTexel(int c, int size, TextureWrapMode mode) {
    if (size <= 0) return 0;
    switch (mode) {
        case TextureWrapMode::Clamp: return std::clamp(c, 0, size - 1);
        case TextureWrapMode::Repeat: {
            // The remainder takes the sign of c: with size 4, -1 gives -1 and then 3.
            const int m = c % size;
            return m < 0 ? m + size : m;
        }
        case TextureWrapMode::Mirror: {
            // One period is the row forwards, then backwards: with size 4, 4 maps to 3, 5 to 2 and
            // -1 to 0.
            const int period = size * 2;
            int m = c % period;
            if (m < 0) m += period;
            return m < size ? m : period - 1 - m;
        }
        case TextureWrapMode::MirrorOnce: {
            // -1 maps to 0 and -2 to 1; beyond the single reflection the last texel repeats.
            const int m = c < 0 ? -c - 1 : c;
            return std::min(m, size - 1);
        }
    }
    return 0;
}

Color32 BlendTexels(Color32 c00, Color32 c10, Color32 c01, Color32 c11, float fx, float fy) {
    auto mix = [&](std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
        const float top = a + (b - a) * fx;
        const float bottom = c + (d - c) * fx;
        return static_cast<std::uint8_t>(std::lround(top + (bottom - top) * fy));
    };
    return {mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g),
            mix(c00.b, c10.b, c01.b, c11.b), mix(c00.a, c10.a, c01.a, c11.a)};
}

Color32 Texture::Sample(float u, float v) const { return Sample(u, v, filterMode_); }

Color32 Texture::Sample(float u, float v, FilterMode filter) const {
    if (width_ == 0 || height_ == 0) return {};
    const TextureWrapMode wrap = wrapMode_;
    auto at = [&](int x, int y) {
        return drawn_[static_cast<std::size_t>(WrapTexel(y, height_, wrap)) * width_ + WrapTexel(x, width_, wrap)];
    };
    // Texel centres sit at half positions: width 4 and u 0.5 give 1.5, an equal blend of texels 1
    // and 2.
    const float fxr = u * width_ - 0.5f;
    const float fyr = v * height_ - 0.5f;
    if (filter == FilterMode::Point) {
        // Adding the half back selects the texel that contains the point.
        return at(static_cast<int>(std::floor(fxr + 0.5f)), static_cast<int>(std::floor(fyr + 0.5f)));
    }
    const float x0f = std::floor(fxr);
    const float y0f = std::floor(fyr);
    const int x0 = static_cast<int>(x0f);
    const int y0 = static_cast<int>(y0f);
    return BlendTexels(at(x0, y0), at(x0 + 1, y0), at(x0, y0 + 1), at(x0 + 1, y0 + 1), fxr - x0f, fyr - y0f);
}

}  // namespace engine
