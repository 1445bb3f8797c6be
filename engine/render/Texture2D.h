// Texture2D: a CPU-readable RGBA8 texture. Changes made with SetPixel(s) stay on the
// CPU copy until Apply(), which is what drawing then sees (as an upload would).
//
//   auto canvas = std::make_shared<Texture2D>(1024, 1024);
//   canvas->SetPixel(10, 20, Color::Red());
//   std::vector<Color> pixels = canvas->GetPixels();        // index x + y * width
//   canvas->SetPixels(pixels);
//   canvas->Apply();
//   std::vector<std::uint8_t> png = canvas->EncodeToPNG();
//   auto loaded = std::make_shared<Texture2D>(2, 2);
//   loaded->LoadImage(png);                                 // resized to the picture
//
//   RenderTexture::SetActive(mask.get());
//   readBack->ReadPixels({0, 0, 128, 128}, 0, 0);           // from the active render texture
//   RenderTexture::SetActive(nullptr);
//
// y is up: row 0 is the bottom row. Out-of-range coordinates follow the wrap mode in
// GetPixel and are ignored by SetPixel.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

// Storage is RGBA8 for every format; the format decides which channels are kept.
enum class TextureFormat { RGBA32, ARGB32, RGB24, Alpha8 };

class Texture2D : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

    TextureFormat Format() const { return format_; }
    bool MipChain() const { return mipChain_; }
    // False after Apply(..., makeNoLongerReadable = true): pixel reads and writes then fail.
    bool IsReadable() const { return readable_; }

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    std::vector<Color> GetPixels() const;
    // Needs exactly width * height colours; anything else is refused with an error.
    bool SetPixels(const std::vector<Color>& colors);
    std::vector<Color32> GetPixels32() const;
    bool SetPixels32(const std::vector<Color32>& colors);
    // The CPU copy itself, for bulk work without a conversion (call Apply after).
    const std::vector<Color32>& RawPixels() const { return pixels_; }
    std::vector<Color32>& MutableRawPixels() { return pixels_; }

    // Bilinear sample of the CPU copy at normalised coordinates (pixel centres at
    // (i + 0.5) / size), with the wrap mode.
    Color GetPixelBilinear(float u, float v) const;

    // New size with cleared (transparent black) contents; false for a bad size.
    bool Reinitialize(int width, int height);
    bool Reinitialize(int width, int height, TextureFormat format, bool mipChain);
    bool Resize(int width, int height) { return Reinitialize(width, height); }

    // Makes the CPU copy what drawing sees.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);

    // Copies a rectangle of the active render texture (or, with none active, of the
    // screen's last frame) into the CPU copy at (destX, destY). Parts outside either
    // image are skipped; returns false when there is nothing to read from.
    bool ReadPixels(const Rect& source, int destX, int destY, bool recalculateMipMaps = true);

    std::vector<std::uint8_t> EncodeToPNG() const;
    // Decodes PNG bytes into this texture, resizing it, and applies them. A bad image
    // leaves the texture as it was and returns false (logged).
    bool LoadImage(std::span<const std::uint8_t> bytes, bool markNonReadable = false);

private:
    Color32 Constrain(Color32 c) const;
    bool CheckReadable(const char* operation) const;

    TextureFormat format_;
    bool mipChain_;
    bool readable_ = true;
    std::vector<Color32> pixels_;
};

}  // namespace engine
