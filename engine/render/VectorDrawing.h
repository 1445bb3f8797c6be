// VectorDrawing: a look that is an SVG drawing, named by its resource path. A look with a
// drawing (PlaceholderLook "drawing", a skeleton attachment's "drawing") hands it to its
// draw items; the painter renders it at the size it is drawn (DrawingCache) and paints
// it over the item's rectangle, tinted by the item's colour.
//
//   const VectorDrawing* close = VectorDrawing::Find("drawings/icons/close");
//   item.drawing = close;                  // assets/drawings/icons/close.svg
//
// Find gives the same object for the same path for the whole run, so looks compare and
// copy it as a plain pointer; the file is read and parsed on the first render, on
// whichever thread renders it. A drawing that is missing or malformed is reported once
// (Log::Error) and its items are drawn as their shape instead.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

class SvgDocument;

class VectorDrawing {
public:
    // Null for an empty path. Paths follow Resources: relative, forward slashes, no
    // extension (".svg" is added).
    static const VectorDrawing* Find(std::string_view path);
    const std::string& Path() const { return path_; }

    // With drawings off every item is drawn as its shape: a comparison with the shape
    // looks, in benchmarks. On by default.
    static void SetEnabled(bool enabled);
    static bool Enabled();

    // The parsed document, read on first use; null when it cannot be had (reported once).
    // The caller holds Lock() while it uses the document.
    const SvgDocument* Document() const;
    // The hash of the drawing's file (DrawingStore::HashText), read on first use without
    // parsing it; 0 when it cannot be read. The caller holds Lock().
    std::uint64_t TextHash() const;
    std::unique_lock<std::mutex> Lock() const { return std::unique_lock(mutex_); }

    // Drops every parsed document (they are read again on next use), as when the
    // resource root changes.
    static void ForgetDocuments();

    explicit VectorDrawing(std::string path);
    ~VectorDrawing();

private:
    std::string path_;
    mutable std::mutex mutex_;
    bool ReadText() const;
    mutable std::unique_ptr<SvgDocument> document_;
    mutable bool tried_ = false;
    // The file's text from its reading until it is parsed.
    mutable std::string text_;
    mutable std::uint64_t hash_ = 0;
    mutable bool read_ = false;
};

}  // namespace engine
