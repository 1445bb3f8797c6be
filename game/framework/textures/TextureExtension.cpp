/*
 * Repaints connected regions of a texture and builds rescaled copies, working on pixel arrays in
 * main memory. The three fills take the same path: Refuses checks the request, GetPixels copies
 * the pixels out, ScanFill walks that array through the caller's lambdas, and SetPixels writes it
 * back. The lambdas decide what stops the walk, so ScanFill knows nothing of colours. ScaleTexture
 * stands apart: it samples the source into a new texture and applies that itself.
 */
#include "game/framework/textures/TextureExtension.h"

#include <deque>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace TextureExtension {

namespace {

// Neighbouring 8-bit shades stay apart: one channel off by 1/255 gives about 1.5e-5, far above
// this limit.
constexpr float SAME_COLOUR = 9.99999944e-11f;  // squared RGBA distance below 1e-5

bool Same(const engine::Color& a, const engine::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < SAME_COLOUR;
}

// The weights add up to 1, so white gives 1. Alpha plays no part.
float Grey(const engine::Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// True means the caller must stop before it copies pixels or computes the start index. The side
// limit also keeps x + y * width within an int: 32767 * 32767 is 1073676289.
bool Refuses(const engine::Texture2D& texture, int x, int y, const char* fill) {
    const std::string name = std::string("TextureExtension.") + fill + ": ";
    if (!texture.IsReadable()) {
        engine::Log::Error(name + "the texture is not readable");
        return true;
    }
    if (texture.Width() > MAX_SIDE || texture.Height() > MAX_SIDE) {
        engine::Log::Error(name + "a texture of " + std::to_string(texture.Width()) + " x " +
                           std::to_string(texture.Height()) + " is larger than " + std::to_string(MAX_SIDE));
        return true;
    }
    if (x < 0 || y < 0 || x >= texture.Width() || y >= texture.Height()) {
        engine::Log::Error(name + "the start (" + std::to_string(x) + ", " + std::to_string(y) +
                           ") is outside the texture");
        return true;
    }
    return false;
}

// The scan-line walk shared by the three fills. `canFill(i)` decides whether pixel i
// stops a row scan, `fillAt(i)` fills it and `canQueue(i)` whether a pixel above or below
// a filled one is queued. A queued point whose own pixel stops the scan (filled in the
// meantime, or the start on a stopping pixel) fills nothing.
template <typename CanFill, typename FillAt, typename CanQueue>
void ScanFill(int width, int height, int x0, int y0, CanFill canFill, FillAt fillAt, CanQueue canQueue) {
    // The walk ends only if filling a pixel makes both canFill and canQueue false for it, so the
    // lambdas passed in must keep that rule.
    std::deque<Point> queue;
    queue.emplace_back(x0, y0);
    while (!queue.empty()) {
        const Point head = queue.front();
        queue.pop_front();
        const int cy = head.y;
        const int cx = head.x;
        if (!canFill(cx + cy * width)) continue;
        auto visit = [&](int i) {
            fillAt(i + cy * width, i, cy);
            // The row bound is tested first, so canQueue never gets an index outside the pixel
            // array.
            if (cy + 1 < height && canQueue(i + (cy + 1) * width)) queue.emplace_back(i, cy + 1);
            if (cy - 1 >= 0 && canQueue(i + (cy - 1) * width)) queue.emplace_back(i, cy - 1);
        };
        for (int i = cx; i < width && canFill(i + cy * width); ++i) visit(i);
        for (int i = cx - 1; i >= 0 && canFill(i + cy * width); --i) visit(i);
    }
}

}  // namespace

void FloodFillArea(engine::Texture2D& texture, int x, int y, const engine::Color& fill) {
    if (Refuses(texture, x, y, "FloodFillArea")) return;
    const int w = texture.Width();
    std::vector<engine::Color> pixels = texture.GetPixels();
    // A copy, because the walk overwrites the start pixel while later pixels must still be
    // compared with its old colour.
    const engine::Color reference = pixels[x + y * w];
    // Refusing pixels that already have the fill colour ends the walk without a visited array. A
    // fill equal to the start colour therefore changes nothing.
    auto fillable = [&](int i) { return Same(pixels[i], reference) && !Same(pixels[i], fill); };
    ScanFill(w, texture.Height(), x, y, fillable, [&](int i, int, int) { pixels[i] = fill; }, fillable);
    texture.SetPixels(pixels);
}

void FloodFillBorder(engine::Texture2D& texture, int x, int y, const engine::Color& fill,
                     const engine::Color& border) {
    if (Refuses(texture, x, y, "FloodFillBorder")) return;
    const int w = texture.Width();
    std::vector<engine::Color> pixels = texture.GetPixels();
    // Colour cannot mark a filled pixel here: unless fill matches border, the pixel would stay
    // fillable and the walk would never end.
    std::vector<std::uint8_t> visited(pixels.size(), 0);
    auto fillable = [&](int i) { return !visited[i] && !Same(pixels[i], border); };
    ScanFill(
        w, texture.Height(), x, y, fillable,
        [&](int i, int, int) {
            pixels[i] = fill;
            visited[i] = 1;
        },
        fillable);
    texture.SetPixels(pixels);
}

std::vector<engine::Color> FloodFillBorderGrayScale(engine::Texture2D& texture, int x, int y,
                                                    const engine::Color& fill, float threshold,
                                                    std::array<Point, 2>& points) {
    // An inverted box, so a first filled pixel at (40, 25) sets both corners to (40, 25). It is
    // set ahead of the check so that a refused fill leaves it too.
    points = {Point(10000, 10000), Point(-10000, -10000)};
    if (Refuses(texture, x, y, "FloodFillBorderGrayScale")) return {};
    const int w = texture.Width();
    std::vector<engine::Color> pixels = texture.GetPixels();
    std::vector<engine::Color> mask(pixels.size(), engine::Color(0, 0, 0, 0));
    std::vector<std::uint8_t> visited(pixels.size(), 0);
    // A pixel exactly at the threshold is filled when a row scan reaches it, but the stricter
    // queue test below does not spread to it from the row above or below.
    ScanFill(
        w, texture.Height(), x, y, [&](int i) { return !visited[i] && !(Grey(pixels[i]) < threshold); },
        [&](int i, int px, int py) {
            points[0] = Point(std::min<int>(points[0].x, px), std::min<int>(points[0].y, py));
            points[1] = Point(std::max<int>(points[1].x, px), std::max<int>(points[1].y, py));
            pixels[i] = fill;
            mask[i] = engine::Color(1, 1, 1, 1);
            visited[i] = 1;
        },
        [&](int i) { return !visited[i] && Grey(pixels[i]) > threshold; });
    texture.SetPixels(pixels);
    return mask;
}

std::shared_ptr<engine::Texture2D> ScaleTexture(const engine::Texture2D& source, int width, int height) {
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE) {
        engine::Log::Error("TextureExtension.ScaleTexture: cannot make a texture of " + std::to_string(width) + " x " +
                           std::to_string(height));
        return nullptr;
    }
    if (!source.IsReadable()) {
        engine::Log::Error("TextureExtension.ScaleTexture: the source texture is not readable");
        return nullptr;
    }
    auto result = std::make_shared<engine::Texture2D>(width, height, source.Format(), true);
    std::vector<engine::Color> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t p = 0; p < pixels.size(); ++p) {
        const int px = static_cast<int>(p % static_cast<std::size_t>(width));
        const int py = static_cast<int>(p / static_cast<std::size_t>(width));
        // Positions run from 0 to just under 1: a width of 4 samples at 0, 0.25, 0.5 and 0.75. The
        // casts prevent an integer division, which would give 0 throughout.
        pixels[p] = source.GetPixelBilinear(static_cast<float>(px) / static_cast<float>(width),
                                            static_cast<float>(py) / static_cast<float>(height));
    }
    result->SetPixels(pixels);
    result->Apply(true);
    return result;
}

}  // namespace TextureExtension
