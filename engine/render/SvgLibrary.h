// SvgLibrary: the SVG documents of drawings, parsed and rendered by librsvg with cairo.
//
//   std::string error;
//   auto document = SvgLibrary::Parse(svgText, &error);        // null + error when bad
//   std::vector<std::uint32_t> pixels(width * height);
//   SvgLibrary::Render(*document, width, height, pixels.data(), &error);
//
// Render fills the whole picture with the document's view box (stretched to the size) in
// cairo's ARGB32 layout: premultiplied, one native-endian 0xAARRGGBB word a pixel, the
// top row first. The same document at the same size gives the same pixels on every run
// and thread (cairo's image back end).
//
// The libraries are opened on the first parse, not at start-up: a run that draws no
// drawing (a headless run, most tests) does not pay for loading librsvg and the twenty-odd
// libraries it pulls in. When they cannot be opened, Available() is false and every parse
// fails with the reason (logged once by the caller).
//
// A document is parsed from memory with no base file, so it cannot reach any other file
// (images, fonts, style sheets); librsvg's own limits on XML size and depth stay on.
// Threads: different documents may be parsed and rendered on different threads at once;
// one document is used by one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SvgDocument {
public:
    ~SvgDocument();
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    // The view box's size in the document's units (its width and height without one).
    double Width() const { return width_; }
    double Height() const { return height_; }

private:
    friend class SvgLibrary;
    SvgDocument() = default;
    void* handle_ = nullptr;  // RsvgHandle
    double width_ = 0.0;
    double height_ = 0.0;
};

class SvgLibrary {
public:
    static bool Available(std::string* why = nullptr);
    static std::unique_ptr<SvgDocument> Parse(std::string_view text, std::string* error = nullptr);
    // Draws onto `pixels`, `height` rows of `width` words each `stride` words apart (0:
    // `width`), which the caller has made transparent. False (with the reason) when
    // rendering failed; the rows are then transparent again.
    static bool Render(const SvgDocument& document, int width, int height, std::uint32_t* pixels,
                       std::string* error = nullptr, int stride = 0);
    // The files of the libraries that render (librsvg, cairo, pixman), opening them: a line
    // "size mtime-in-nanoseconds path" each; empty when they cannot be opened. Pictures
    // rendered by other files may differ (DrawingStore keeps them apart).
    static std::string Identity();
};

}  // namespace engine
