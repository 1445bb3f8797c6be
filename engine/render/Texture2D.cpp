/*
 * Keeps an image as an editable array, pixels_, beside the drawn copy held by the base class.
 * SetPixel, the bulk setters and ReadPixels change pixels_ alone; Apply then copies it over drawn_
 * and reports the change. The constructor and LoadImage both go through Reinitialize, which checks
 * the size, clears the contents and makes the texture readable again. Apply can also give up
 * pixels_, after which the calls guarded by CheckReadable log an error and do nothing more.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {
// The limit applies to each side and is inclusive: 16384 is accepted, 16385 refused. A full
// 16384x16384 image has 268,435,456 pixels, or 1 GiB at four bytes each.
constexpr int MAX_TEXTURE_SIZE = 16384;
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : Texture(0, 0), format_(format), mipChain_(mipChain) {
    // The base starts at 0x0, so a refused size must still end in a real one: the 1x1 fallback
    // means the pixel array has at least one element after construction.
    if (!Reinitialize(width, height)) Reinitialize(1, 1);
}

// Pins the channels that the format does not keep to 255. For example (10, 20, 30, 40) becomes
// (10, 20, 30, 255) in RGB24 and (255, 255, 255, 40) in Alpha8.
Color32 Texture2D::Constrain(Color32 c) const {
    switch (format_) {
        case TextureFormat::RGB24: c.a = 255; break;
        case TextureFormat::Alpha8: c.r = c.g = c.b = 255; break;
        default: break;
    }
    return c;
}

bool Texture2D::CheckReadable(const char* operation) const {
    if (readable_) return true;
    Log::Error(std::string("Texture2D::") + operation + ": the texture is not readable");
    return false;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (!CheckReadable("GetPixel") || pixels_.empty()) return {};
    const int wx = WrapTexel(x, width_, WrapMode());
    const int wy = WrapTexel(y, height_, WrapMode());
    // Rows are stored one after another, so in a texture 4 wide, texel (1, 2) is element 2 * 4 + 1
    // = 9. The cast comes first so that the product is computed as size_t.
    return Color(pixels_[static_cast<std::size_t>(wy) * width_ + wx]);
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (!CheckReadable("SetPixel")) return;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = Constrain(Color32(color));
}

std::vector<Color> Texture2D::GetPixels() const {
    if (!CheckReadable("GetPixels")) return {};
    std::vector<Color> out;
    out.reserve(pixels_.size());
    for (const Color32& c : pixels_) out.emplace_back(c);
    return out;
}

bool Texture2D::SetPixels(const std::vector<Color>& colors) {
    if (!CheckReadable("SetPixels")) return false;
    // Tested before the first write, so a refused array leaves the pixels as they were.
    if (colors.size() != pixels_.size()) {
        Log::Error("Texture2D::SetPixels: " + std::to_string(colors.size()) + " colours for " +
                   std::to_string(width_) + "x" + std::to_string(height_) + " pixels");
        return false;
    }
    for (std::size_t i = 0; i < colors.size(); ++i) pixels_[i] = Constrain(Color32(colors[i]));
    return true;
}

std::vector<Color32> Texture2D::GetPixels32() const {
    if (!CheckReadable("GetPixels32")) return {};
    return pixels_;
}

bool Texture2D::SetPixels32(const std::vector<Color32>& colors) {
    if (!CheckReadable("SetPixels32")) return false;
    if (colors.size() != pixels_.size()) {
        Log::Error("Texture2D::SetPixels32: " + std::to_string(colors.size()) + " colours for " +
                   std::to_string(width_) + "x" + std::to_string(height_) + " pixels");
        return false;
    }
    for (std::size_t i = 0; i < colors.size(); ++i) pixels_[i] = Constrain(colors[i]);
    return true;
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (!CheckReadable("GetPixelBilinear") || pixels_.empty()) return {};
    const TextureWrapMode wrap = WrapMode();
    auto at = [&](int x, int y) {
        return Color(pixels_[static_cast<std::size_t>(WrapTexel(y, height_, wrap)) * width_ + WrapTexel(x, width_, wrap)]);
    };
    // Float blending, not BlendTexels: callers that rescale want no rounding per step.
    const float fx = u * width_ - 0.5f;
    // The half-texel shift puts whole numbers on texel centres. With a height of 4, v = 0.5 gives
    // 1.5, an even mix of rows 1 and 2, while v = 0.125 gives 0, which is row 0 alone.
    const float fy = v * height_ - 0.5f;
    // A plain cast would round towards zero. At u = 0, fx is -0.5 and must give texel -1 with
    // weight 0.5; the wrap mode then decides which texel -1 stands for.
    const float x0f = std::floor(fx);
    const float y0f = std::floor(fy);
    const int x0 = static_cast<int>(x0f);
    const int y0 = static_cast<int>(y0f);
    const float tx = fx - x0f;
    const float ty = fy - y0f;
    const Color bottom = Color::LerpUnclamped(at(x0, y0), at(x0 + 1, y0), tx);
    const Color top = Color::LerpUnclamped(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

bool Texture2D::Reinitialize(int width, int height) { return Reinitialize(width, height, format_, mipChain_); }

bool Texture2D::Reinitialize(int width, int height, TextureFormat format, bool mipChain) {
    // Comes before the first assignment, so a refused size keeps the old format, contents and
    // readable state.
    if (width <= 0 || height <= 0 || width > MAX_TEXTURE_SIZE || height > MAX_TEXTURE_SIZE) {
        Log::Error("Texture2D: bad size " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    format_ = format;
    mipChain_ = mipChain;
    readable_ = true;
    // The clear colour is constrained too: RGB24 starts as opaque black and Alpha8 as white with
    // zero alpha.
    pixels_.assign(static_cast<std::size_t>(width) * height, Constrain(Color32{0, 0, 0, 0}));
    ResizeDrawn(width, height);
    return true;
}

void Texture2D::Apply(bool /*updateMipmaps*/, bool makeNoLongerReadable) {
    if (!readable_) {
        Log::Error("Texture2D::Apply: the texture is not readable");
        return;
    }
    // Copied rather than moved, so that further edits can build on the same pixels.
    drawn_ = pixels_;
    MarkDrawnChanged();
    if (makeNoLongerReadable) {
        readable_ = false;
        pixels_.clear();
        // clear() alone keeps the allocation; this asks for the memory back.
        pixels_.shrink_to_fit();
    }
}

bool Texture2D::ReadPixels(const Rect& source, int destX, int destY, bool /*recalculateMipMaps*/) {
    if (!CheckReadable("ReadPixels")) return false;
    const Texture* from = RenderTexture::Active();
    if (!from) from = RenderSystem::LastFrame();
    if (!from) {
        Log::Error("Texture2D::ReadPixels: no active render texture and no frame drawn yet");
        return false;
    }
    // The origin is floored but the size is rounded: x = 10.7 with width 3.5 reads four columns,
    // 10 to 13.
    const int sx = static_cast<int>(std::floor(source.x));
    const int sy = static_cast<int>(std::floor(source.y));
    const int w = static_cast<int>(std::lround(source.width));
    const int h = static_cast<int>(std::lround(source.height));
    const std::vector<Color32>& src = from->DrawnPixels();
    for (int row = 0; row < h; ++row) {
        const int ry = sy + row;
        const int dy = destY + row;
        // Clipping skips texels without shifting the rest. If sx is -2, the first two destination
        // columns stay untouched and source column 0 lands at destX + 2.
        if (ry < 0 || ry >= from->Height() || dy < 0 || dy >= height_) continue;
        for (int col = 0; col < w; ++col) {
            const int rx = sx + col;
            const int dx = destX + col;
            if (rx < 0 || rx >= from->Width() || dx < 0 || dx >= width_) continue;
            pixels_[static_cast<std::size_t>(dy) * width_ + dx] =
                Constrain(src[static_cast<std::size_t>(ry) * from->Width() + rx]);
        }
    }
    return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    if (!CheckReadable("EncodeToPNG")) return {};
    return ImageConversion::EncodeToPNG(pixels_.data(), width_, height_);
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes, bool markNonReadable) {
    DecodedImage image;
    std::string error;
    if (!ImageConversion::DecodePNG(bytes, image, &error)) {
        Log::Error("Texture2D::LoadImage: " + error);
        return false;
    }
    // Runs only after decoding has succeeded, so a bad image changes nothing. It also makes a
    // texture readable again whose pixels were given up, which the Apply below requires.
    if (!Reinitialize(image.width, image.height, TextureFormat::RGBA32, mipChain_)) return false;
    // RGBA32 keeps all four channels, so the decoded pixels can be moved in without passing
    // through Constrain.
    pixels_ = std::move(image.pixels);
    Apply(true, markNonReadable);
    return true;
}

}  // namespace engine
