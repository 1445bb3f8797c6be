/*
 * Measures text and turns it into coverage bitmaps with SDL2_ttf. Metrics are read from a font
 * opened at one reference size and scaled linearly, so layout does not depend on which sizes are
 * open; bitmaps are rendered with a font of the requested or fitted size. Both paths borrow fonts
 * from one store, which starts the library on first use and closes fonts when too many are open.
 * Finished bitmaps, and failures as null, stay in process-wide caches stamped with the frame last
 * passed to EndFrame, which also sweeps out old entries. None of this shared state is guarded by a
 * lock, so calls must not overlap between threads.
 */
#include "engine/render/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <list>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/TextRaster.h"

namespace engine {

namespace {

constexpr int REFERENCE_SIZE = 64;  // metrics are measured at this pixel size and scaled
constexpr int MAX_OPEN_FONTS = 24;
constexpr int MAX_PIXEL_SIZE = 512;

// Both macros must be defined for the build's own fonts to be used; with just one of them, both
// weights fall back to the system paths.
const char* FontFile(bool bold) {
#if defined(BIBBLES_FONT_FILE) && defined(BIBBLES_BOLD_FONT_FILE)
    return bold ? BIBBLES_BOLD_FONT_FILE : BIBBLES_FONT_FILE;
#else
    return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
#endif
}

// Open fonts by (pixel size, bold), least recently used dropped first.
class FontStore {
public:
    static FontStore& Instance() {
        static FontStore store;
        return store;
    }

    // The open fonts hold FreeType faces and HarfBuzz shapers; close them at exit so a
    // leak checker sees only what really leaks.
    ~FontStore() {
        for (auto& [key, entry] : fonts_) TTF_CloseFont(entry.first);
        fonts_.clear();
        // Balances the TTF_Init made in Init; when something else had started the library,
        // stopping it is left to that owner. Fonts are closed first because they cannot outlive
        // the library.
        if (startedTtf_) TTF_Quit();
    }

    // The store keeps ownership of the font. A later Get that opens another size may close it, so
    // use the pointer at once rather than keeping it. Null when the library or the font file is
    // unavailable.
    TTF_Font* Get(int pixelSize, bool bold) {
        if (!Init()) return nullptr;
        pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
        const Key key{pixelSize, bold};
        auto found = fonts_.find(key);
        if (found != fonts_.end()) {
            // splice moves the list node without invalidating the iterator held in the map, so the
            // entry needs no update.
            order_.splice(order_.begin(), order_, found->second.second);
            return found->second.first;
        }
        TTF_Font* font = TTF_OpenFont(FontFile(bold), pixelSize);
        if (!font) {
            // Logged once, but the failure itself is not remembered: each later call tries to open
            // the file again.
            if (!warned_) Log::Error(std::string("Cannot open the font '") + FontFile(bold) + "': " + TTF_GetError());
            warned_ = true;
            return nullptr;
        }
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        order_.push_front(key);
        fonts_[key] = {font, order_.begin()};
        // The new font is already counted here and sits at the front of the order, so eviction
        // from the back cannot reach the one about to be returned.
        while (fonts_.size() > MAX_OPEN_FONTS) {
            // A copy, since pop_back destroys the list's key while it is still needed to find the
            // font.
            const Key oldest = order_.back();
            order_.pop_back();
            TTF_CloseFont(fonts_[oldest].first);
            fonts_.erase(oldest);
        }
        return font;
    }

    // The first call decides for the whole run: a failed start is remembered and not tried again.
    bool Init() {
        if (initialised_) return ok_;
        initialised_ = true;
        ok_ = TTF_WasInit() != 0;
        if (!ok_) ok_ = startedTtf_ = TTF_Init() == 0;
        if (!ok_) Log::Error(std::string("SDL2_ttf did not start: ") + TTF_GetError());
        return ok_;
    }

private:
    using Key = std::pair<int, bool>;
    std::map<Key, std::pair<TTF_Font*, std::list<Key>::iterator>> fonts_;
    std::list<Key> order_;
    bool initialised_ = false;
    bool ok_ = false;
    bool warned_ = false;
    bool startedTtf_ = false;
};

TTF_Font* Reference(bool bold) { return FontStore::Instance().Get(REFERENCE_SIZE, bold); }

// Factor from the reference size to the wanted one: size 16 gives 0.25, so an advance of 40
// measured at 64 becomes 10.
float Scale(float size) { return size / static_cast<float>(REFERENCE_SIZE); }

// Coverage of an ARGB8888 surface, optionally cropped to the non-empty pixels.
std::shared_ptr<LabelBitmap> FromSurface(SDL_Surface* surface, bool crop, int& cropLeft, int& cropBottom) {
    // Conversion guarantees one 32-bit word a pixel with alpha in its top byte, which alphaAt
    // relies on whatever format SDL_ttf produced.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!converted) return nullptr;
    SDL_LockSurface(converted);
    const int w = converted->w, h = converted->h;
    auto alphaAt = [&](int x, int y) {
        // The pitch is in bytes and may exceed the row's pixels, so the row is found on a byte
        // pointer before the cast.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(converted->pixels) +
                                                                 static_cast<std::size_t>(y) * converted->pitch);
        return static_cast<std::uint8_t>(row[x] >> 24);
    };
    int x0 = 0, y0 = 0, x1 = w, y1 = h;
    if (crop) {
        // Starts as an inside-out box that each inked pixel widens. With no ink it stays inside
        // out, and the test below leaves the result null.
        x0 = w, y0 = h, x1 = 0, y1 = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (alphaAt(x, y) == 0) continue;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x + 1);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y + 1);
            }
        }
    }
    std::shared_ptr<LabelBitmap> bitmap;
    if (x1 > x0 && y1 > y0) {
        bitmap = std::make_shared<LabelBitmap>();
        bitmap->width = x1 - x0;
        bitmap->height = y1 - y0;
        bitmap->alpha.resize(static_cast<std::size_t>(bitmap->width) * bitmap->height);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                bitmap->alpha[static_cast<std::size_t>(y - y0) * bitmap->width + (x - x0)] = alphaAt(x, y);
            }
        }
        cropLeft = x0;
        // Empty rows cut off below the ink: in a surface 20 high whose last inked row is 15, y1 is
        // 16 and this is 4.
        cropBottom = h - y1;
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return bitmap;
}

// What the caller asked for, after clamping, not the size and width FitLabel settles on, so a
// cache hit skips the fitting as well.
struct LabelKey {
    std::string text;
    int pixelSize;
    bool bold;
    int wrapWidth;
    TextAlign align;
    int maxHeight;
    bool operator==(const LabelKey&) const = default;
};

struct LabelKeyHash {
    std::size_t operator()(const LabelKey& k) const {
        std::size_t h = std::hash<std::string>{}(k.text);
        // Size and weight share one number without clashing: 16 bold gives 33, 17 regular gives
        // 34.
        h ^= std::hash<int>{}(k.pixelSize * 2 + (k.bold ? 1 : 0)) + 0x9e3779b9 + (h << 6) + (h >> 2);
        h ^= std::hash<int>{}(k.wrapWidth * 4 + static_cast<int>(k.align)) + 0x9e3779b9 + (h << 6) + (h >> 2);
        h ^= std::hash<int>{}(k.maxHeight) + 0x9e3779b9 + (h << 6) + (h >> 2);
        return h;
    }
};

// The words of a text (runs between blanks and line breaks) and its hard lines.
std::vector<std::string> SplitOn(const std::string& text, const char* separators) {
    // Empty parts are kept: two blanks in a row give an empty word between them, a trailing break
    // gives a last empty line, and an empty text gives one empty part. WrappedLines needs this to
    // count blank lines.
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find_first_of(separators, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

int TextWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Lines the text takes wrapped at `wrap` pixels, breaking only at blanks.
int WrappedLines(TTF_Font* font, const std::string& text, int wrap) {
    int lines = 0;
    for (const std::string& hard : SplitOn(text, "\n")) {
        std::string line;
        ++lines;
        for (const std::string& word : SplitOn(hard, " ")) {
            const std::string longer = line.empty() ? word : line + " " + word;
            // A word starts a new line only if something is already on the current one, so a word
            // wider than the wrap takes one line instead of leaving an empty line before it. With
            // a wrap of 100, a blank of 5 and words of 60, 30 and 50, the first two share a line
            // (95) and the third makes it two.
            if (!line.empty() && TextWidth(font, longer) > wrap) {
                ++lines;
                line = word;
            } else {
                line = longer;
            }
        }
    }
    return lines;
}

struct CacheEntry {
    std::shared_ptr<const LabelBitmap> bitmap;
    std::int64_t lastUsed = 0;
};

struct Caches {
    std::unordered_map<LabelKey, CacheEntry, LabelKeyHash> labels;
    std::map<std::tuple<char32_t, int, bool>, CacheEntry> glyphs;
    std::int64_t frame = 0;
};

Caches& TheCaches() {
    static Caches caches;
    return caches;
}

}  // namespace

bool Fonts::Available() { return Reference(false) != nullptr; }

float Fonts::Ascent(float size, bool bold) {
    TTF_Font* f = Reference(bold);
    return f ? TTF_FontAscent(f) * Scale(size) : 0.0f;
}

// SDL_ttf reports the descent as an offset from the baseline, normally negative, and the sign is
// kept.
float Fonts::Descent(float size, bool bold) {
    TTF_Font* f = Reference(bold);
    return f ? TTF_FontDescent(f) * Scale(size) : 0.0f;
}

float Fonts::LineHeight(float size, bool bold) {
    TTF_Font* f = Reference(bold);
    return f ? TTF_FontLineSkip(f) * Scale(size) : 0.0f;
}

// A missing font or a failed lookup returns a default GlyphMetrics.
GlyphMetrics Fonts::Glyph(char32_t codepoint, float size, bool bold) {
    TTF_Font* f = Reference(bold);
    GlyphMetrics m;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (!f || TTF_GlyphMetrics32(f, static_cast<Uint32>(codepoint), &minx, &maxx, &miny, &maxy, &advance) != 0) {
        return m;
    }
    const float s = Scale(size);
    m.advance = advance * s;
    m.minX = minx * s;
    m.maxX = maxx * s;
    m.minY = miny * s;
    m.maxY = maxy * s;
    return m;
}

float Fonts::Kerning(char32_t previous, char32_t next, float size, bool bold) {
    TTF_Font* f = Reference(bold);
    if (!f) return 0.0f;
    return TTF_GetFontKerningSizeGlyphs32(f, static_cast<Uint32>(previous), static_cast<Uint32>(next)) * Scale(size);
}

// Treats the text as a single line: a line break gets no special handling. Empty text has no width
// but still the full line height.
Vector2 Fonts::MeasureLine(std::string_view utf8, float size, bool bold) {
    float width = 0.0f;
    char32_t previous = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t c = NextCodepoint(utf8, pos);
        if (previous) width += Kerning(previous, c, size, bold);
        width += Glyph(c, size, bold).advance;
        previous = c;
    }
    return {width, LineHeight(size, bold)};
}

// Needs pos < s.size(). Each path moves pos forward by at least one byte, so a loop over malformed
// text still ends; bad sequences yield U+FFFD.
char32_t NextCodepoint(std::string_view s, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(pos);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++pos;
        return 0xFFFD;
    }
    // pos + extra is the index of the sequence's last byte. If that lies past the end, the rest of
    // the text is consumed as one replacement character.
    if (pos + extra >= s.size()) {
        pos = s.size();
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            // Stops at the offending byte without consuming it, so it is decoded next: C3 41 gives
            // U+FFFD and then 'A'.
            pos += i;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 0xE9.
        cp = (cp << 6) | (b & 0x3F);
    }
    pos += extra + 1;
    return cp;
}

// Shrinks the font until the widest word fits the wrap width and, if maxHeight is positive, the
// wrapped block fits that height. A wrap width of zero means no wrapping, and then just the size
// is clamped.
TextRaster::Fit TextRaster::FitLabel(const std::string& text, int pixelSize, bool bold, int wrapWidth, int maxHeight) {
    Fit fit{std::clamp(pixelSize, 1, MAX_PIXEL_SIZE), std::max(wrapWidth, 0)};
    if (fit.wrapWidth <= 0 || text.empty()) return fit;
    const std::vector<std::string> words = SplitOn(text, " \n");
    // Text shrinks to no less than a quarter of its size: 40 stops at 10, even if it still
    // overflows there.
    const int smallest = std::max(1, fit.pixelSize / 4);
    auto widestWord = [&](TTF_Font* font) {
        int widest = 0;
        for (const std::string& word : words) widest = std::max(widest, TextWidth(font, word));
        return widest;
    };
    // Each step is the size at which the widest word, or the block, would just fit if
    // sizes scaled exactly; a font's hinting rounds widths, so measure again at it.
    for (int step = 0; step < 12; ++step) {
        TTF_Font* font = FontStore::Instance().Get(fit.pixelSize, bold);
        if (font == nullptr) return fit;
        const int widest = widestWord(font);
        int wanted = fit.pixelSize;
        if (widest > fit.wrapWidth) {
            // At size 40, a widest word of 200 against a wrap of 150 asks for 30. Height is looked
            // at only once the words fit, since line breaks cannot narrow a single word.
            wanted = fit.pixelSize * fit.wrapWidth / widest;
        } else if (maxHeight > 0) {
            const int height = WrappedLines(font, text, fit.wrapWidth) * TTF_FontLineSkip(font);
            if (height > maxHeight) wanted = std::min(fit.pixelSize - 1, fit.pixelSize * maxHeight / height);
        }
        if (wanted >= fit.pixelSize) break;
        if (fit.pixelSize == smallest) break;
        fit.pixelSize = std::max(smallest, std::min(wanted, fit.pixelSize - 1));
    }
    // Whatever the size, a word is never cut: the wrap width grows to the widest word.
    if (TTF_Font* font = FontStore::Instance().Get(fit.pixelSize, bold)) fit.wrapWidth = std::max(fit.wrapWidth, widestWord(font));
    return fit;
}

std::shared_ptr<const LabelBitmap> TextRaster::Label(const std::string& text, int pixelSize, bool bold,
                                                     int wrapWidth, TextAlign align, int maxHeight) {
    if (text.empty()) return nullptr;
    Caches& caches = TheCaches();
    const int wrap = std::max(wrapWidth, 0);
    // The height limit has no effect without wrapping, so it is zeroed to let such requests share
    // one entry.
    LabelKey key{text, std::clamp(pixelSize, 1, MAX_PIXEL_SIZE), bold, wrap, align, wrap > 0 ? std::max(maxHeight, 0) : 0};
    auto found = caches.labels.find(key);
    if (found != caches.labels.end()) {
        found->second.lastUsed = caches.frame;
        return found->second.bitmap;
    }
    std::shared_ptr<const LabelBitmap> bitmap;
    const Fit fit = FitLabel(text, key.pixelSize, bold, key.wrapWidth, key.maxHeight);
    if (TTF_Font* font = FontStore::Instance().Get(fit.pixelSize, bold)) {
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* surface = nullptr;
        // Hard breaks need the wrapping renderer too; given a width of 0, it breaks at newlines
        // alone.
        if (fit.wrapWidth > 0 || text.find('\n') != std::string::npos) {
            // Alignment is state of the shared font, so it is set before each wrapped render
            // instead of relying on the last label's.
            TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                          : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                      : TTF_WRAPPED_ALIGN_CENTER);
            surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(fit.wrapWidth));
        } else {
            surface = TTF_RenderUTF8_Blended(font, text.c_str(), white);
        }
        if (surface) {
            int left = 0, bottom = 0;
            // Not cropped: the bitmap keeps the text block's full size, with its line height and
            // alignment space, and the offsets are unused.
            bitmap = FromSurface(surface, false, left, bottom);
            SDL_FreeSurface(surface);
        }
    }
    // A null result is stored as well, so a label that failed is not rendered again until its
    // entry is swept or the cache cleared.
    caches.labels[key] = {bitmap, caches.frame};
    return bitmap;
}

std::shared_ptr<const LabelBitmap> TextRaster::Glyph(char32_t codepoint, int pixelSize, bool bold) {
    Caches& caches = TheCaches();
    const auto key = std::make_tuple(codepoint, std::clamp(pixelSize, 1, MAX_PIXEL_SIZE), bold);
    auto found = caches.glyphs.find(key);
    if (found != caches.glyphs.end()) {
        found->second.lastUsed = caches.frame;
        return found->second.bitmap;
    }
    std::shared_ptr<LabelBitmap> bitmap;
    if (TTF_Font* font = FontStore::Instance().Get(std::get<1>(key), bold)) {
        const SDL_Color white{255, 255, 255, 255};
        if (SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(codepoint), white)) {
            int left = 0, bottom = 0;
            bitmap = FromSurface(surface, true, left, bottom);
            // Null when the glyph has no inked pixel, as for a space; the null is cached like a
            // bitmap.
            if (bitmap) {
                // The surface's top row is the ascent above the baseline.
                bitmap->originX = left;
                // Height of the bitmap's bottom edge above the baseline. With a surface 20 high
                // and an ascent of 15, the baseline is 5 rows up; ink starting 1 row up gives -4,
                // a descender.
                bitmap->originY = bottom - (surface->h - TTF_FontAscent(font));
            }
            SDL_FreeSurface(surface);
        }
    }
    caches.glyphs[key] = {bitmap, caches.frame};
    return bitmap;
}

// Frame numbers should rise from call to call, because ages are differences between them. Bitmaps
// used after this call are stamped with this frame.
void TextRaster::EndFrame(std::int64_t frame, std::int64_t maxAge) {
    Caches& caches = TheCaches();
    caches.frame = frame;
    if (frame % 60 != 0) return;  // a sweep every second is plenty
    // With a maxAge of 300, a label last used at frame 100 survives the sweep at 360 (260) and
    // goes at 420 (320). Callers still holding its shared pointer keep the bitmap alive.
    std::erase_if(caches.labels, [&](const auto& entry) { return frame - entry.second.lastUsed > maxAge; });
    std::erase_if(caches.glyphs, [&](const auto& entry) { return frame - entry.second.lastUsed > maxAge; });
}

std::size_t TextRaster::CachedCount() { return TheCaches().labels.size() + TheCaches().glyphs.size(); }

// Drops the bitmaps alone; open fonts stay in the store.
void TextRaster::ClearCache() {
    TheCaches().labels.clear();
    TheCaches().glyphs.clear();
}

}  // namespace engine
