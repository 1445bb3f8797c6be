// DrawingStore: drawings rendered in earlier runs, kept on disk, so that a scene's first
// picture reads its drawings instead of parsing and rendering each one.
//
//   DrawingStore::SetFolder(cacheHome / "bibbles" / "drawings");     // the app, at start
//   auto pixels = DrawingStore::Load(textHash, width, height);
//   if (!pixels) {
//       bool drawn = false;
//       pixels = DrawingPixels::Render(document, width, height, drawn);
//       if (drawn) DrawingStore::Save(textHash, *pixels);
//   }
//
// What is kept is the painter's own form of the picture (DrawingPixels: texels, opaque
// runs, ink spans, core), so a stored drawing costs one read; every span read is checked
// against the picture's size before it is used.
//
// A stored picture is named by everything that made its pixels: the drawing's text (a
// hash of the file's bytes, DrawingStore::HashText), its size, the layout of this file
// and the SVG libraries that rendered it (their files' paths, sizes and times). A changed
// drawing or size is another name, so a stale picture is never read; other libraries
// (an upgrade) use another subfolder, and the one before is emptied. The libraries are
// recorded in the folder's "libraries" file when they are first opened, so a later run
// whose every drawing is stored never opens them at all.
//
// Files are written fresh beside their place and renamed into it (Files::WriteBytes);
// a file that is not exactly a stored picture of its name's size is ignored (and written
// again after the next render). The folder is kept under a size (SetLimit): a read
// marks a picture as lately used (its file's time), and a save past the limit deletes
// the least lately used. Without a folder (the default; a headless run unless it
// asks for one) nothing is read or written. Load and Save may run on any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct DrawingPixels;

class DrawingStore {
public:
    // Where stored pictures live; an empty path turns the store off.
    static void SetFolder(const std::filesystem::path& folder);
    // The most its pictures may take on disk; past it, those read or written least lately
    // are deleted down to three quarters of it.
    static constexpr std::uint64_t DEFAULT_LIMIT = 256ull << 20;
    static void SetLimit(std::uint64_t bytes);
    static std::filesystem::path Folder();

    // FNV-1a (64 bits) of a drawing's file: the text part of a stored picture's name.
    static std::uint64_t HashText(std::string_view text);

    // The drawing of that text rendered at width x height (its size without the border),
    // or null when the store has no sound picture of it (or is off).
    static std::shared_ptr<DrawingPixels> Load(std::uint64_t textHash, int width, int height);
    // Keeps a rendered picture; false when it could not be written (the game goes on).
    static bool Save(std::uint64_t textHash, const DrawingPixels& pixels);

    // The stored file's name for a picture (for tests): "<text>-<w>x<h>.drawing".
    static std::string FileName(std::uint64_t textHash, int width, int height);
};

}  // namespace engine
