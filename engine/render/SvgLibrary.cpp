/*
 * Opens librsvg, cairo and the GLib libraries at run time and calls them through a table of
 * function pointers, which Library fills on first use. Parse turns text into a document that owns
 * a librsvg handle and has a positive size; Render relies on that size to scale the drawing onto
 * the caller's pixels. A failure to open is kept as text, and Parse, Render and Identity check it
 * before they use a pointer from the table.
 */
#include "engine/render/SvgLibrary.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>

#include <cairo.h>
#include <cstring>
#include <string>
#include <vector>
#include <librsvg/rsvg.h>

#include "engine/io/LibrarySymbols.h"

namespace engine {

namespace {

// The entry points used, looked up once in the libraries opened at the first parse. Each
// pointer has the type of the function the library's own header declares.
struct Api {
    decltype(&rsvg_handle_new_from_data) newFromData = nullptr;
    decltype(&rsvg_handle_get_intrinsic_dimensions) dimensions = nullptr;
    decltype(&rsvg_handle_render_document) renderDocument = nullptr;
    decltype(&g_object_unref) unref = nullptr;
    decltype(&g_error_free) errorFree = nullptr;
    decltype(&cairo_image_surface_create_for_data) surfaceForData = nullptr;
    decltype(&cairo_surface_destroy) surfaceDestroy = nullptr;
    decltype(&cairo_surface_flush) surfaceFlush = nullptr;
    decltype(&cairo_create) create = nullptr;
    decltype(&cairo_destroy) destroy = nullptr;
    decltype(&cairo_scale) scale = nullptr;
    decltype(&cairo_status) status = nullptr;
    std::string failure;  // empty when every entry point was found
    std::vector<void*> handles;  // librsvg, cairo
};

Api Open() {
    Api api;
    // The run-time names of Debian's packages (librsvg2-2, libcairo2, libglib2.0-0). They
    // stay open for the rest of the process.
    void* rsvg = dlopen("librsvg-2.so.2", RTLD_NOW | RTLD_LOCAL);
    void* cairo = dlopen("libcairo.so.2", RTLD_NOW | RTLD_LOCAL);
    void* gobject = dlopen("libgobject-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    void* glib = dlopen("libglib-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!rsvg || !cairo || !gobject || !glib) {
        const char* why = dlerror();
        api.failure = std::string("the SVG libraries (librsvg, cairo) cannot be opened: ") + (why ? why : "unknown");
        return api;
    }
    api.handles = {rsvg, cairo};
    std::string f;  // the first entry point not found
    FindSymbol(rsvg, "rsvg_handle_new_from_data", api.newFromData, f);
    FindSymbol(rsvg, "rsvg_handle_get_intrinsic_dimensions", api.dimensions, f);
    FindSymbol(rsvg, "rsvg_handle_render_document", api.renderDocument, f);
    FindSymbol(gobject, "g_object_unref", api.unref, f);
    FindSymbol(glib, "g_error_free", api.errorFree, f);
    FindSymbol(cairo, "cairo_image_surface_create_for_data", api.surfaceForData, f);
    FindSymbol(cairo, "cairo_surface_destroy", api.surfaceDestroy, f);
    FindSymbol(cairo, "cairo_surface_flush", api.surfaceFlush, f);
    FindSymbol(cairo, "cairo_create", api.create, f);
    FindSymbol(cairo, "cairo_destroy", api.destroy, f);
    FindSymbol(cairo, "cairo_scale", api.scale, f);
    FindSymbol(cairo, "cairo_status", api.status, f);
    if (!f.empty()) api.failure = "no " + f + " in the SVG libraries";
    return api;
}

const Api& Library() {
    // The static is initialised once even when several threads arrive together, and a failed
    // opening is remembered as well, so it is not retried.
    static const Api api = Open();
    return api;
}

// Takes ownership of error and frees it, so the caller must not touch it afterwards. With a
// message the result reads "not an SVG document: ...", without one just the given text. Both error
// and out may be null.
void Take(const Api& api, GError* error, std::string* out, const char* what) {
    if (out) *out = std::string(what) + (error && error->message ? std::string(": ") + error->message : std::string());
    if (error) api.errorFree(error);
}

}  // namespace

SvgDocument::~SvgDocument() {
    // A handle exists only after a successful opening in Parse, so unref is set here.
    if (handle_) Library().unref(handle_);
}

bool SvgLibrary::Available(std::string* why) {
    const Api& api = Library();
    if (why) *why = api.failure;
    return api.failure.empty();
}

std::unique_ptr<SvgDocument> SvgLibrary::Parse(std::string_view text, std::string* error) {
    const Api& api = Library();
    if (!api.failure.empty()) {
        if (error) *error = api.failure;
        return nullptr;
    }
    GError* failure = nullptr;
    RsvgHandle* handle = api.newFromData(reinterpret_cast<const guint8*>(text.data()), text.size(), &failure);
    if (!handle) {
        Take(api, failure, error, "not an SVG document");
        return nullptr;
    }
    if (failure) api.errorFree(failure);
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength width{}, height{};
    RsvgRectangle viewBox{};
    api.dimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox, &viewBox);
    // The constructor is private, so make_unique cannot be used. Once the document holds the
    // handle, the early return below releases it through the destructor.
    auto document = std::unique_ptr<SvgDocument>(new SvgDocument());
    document->handle_ = handle;
    // The view box wins over width and height, which count only when both are in pixels: width 100
    // with a view box of 24 by 12 gives 24 by 12.
    if (hasViewBox) {
        document->width_ = viewBox.width;
        document->height_ = viewBox.height;
    } else if (hasWidth && hasHeight && width.unit == RSVG_UNIT_PX && height.unit == RSVG_UNIT_PX) {
        document->width_ = width.length;
        document->height_ = height.length;
    }
    // Written as a negation so that NaN is turned away along with zero and negative sizes; Render
    // divides by both.
    if (!(document->width_ > 0.0) || !(document->height_ > 0.0)) {
        if (error) *error = "the document has no view box (nor a width and height in pixels)";
        return nullptr;
    }
    return document;
}

bool SvgLibrary::Render(const SvgDocument& document, int width, int height, std::uint32_t* pixels,
                        std::string* error, int stride) {
    const Api& api = Library();
    if (width <= 0 || height <= 0) return false;
    if (stride < width) stride = width;
    // Words between width and stride are left alone, so clearing a picture placed inside a larger
    // one does not disturb its surroundings.
    const auto clear = [&] {
        for (int y = 0; y < height; ++y) {
            std::memset(pixels + static_cast<std::size_t>(y) * stride, 0, static_cast<std::size_t>(width) * 4);
        }
    };
    if (!api.failure.empty() || !document.handle_) {
        if (error) *error = api.failure;
        return false;
    }
    // ARGB32 rows are whole words, so any stride in words suits cairo.
    cairo_surface_t* surface = api.surfaceForData(reinterpret_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32,
                                                  width, height, stride * 4);
    cairo_t* context = api.create(surface);
    // The view box is stretched over the picture: the look's size decides the shape.
    api.scale(context, width / document.width_, height / document.height_);
    // The viewport is in document units because the scale above already maps them to pixels: 24 by
    // 12 onto 48 by 48 scales by 2 and 4.
    const RsvgRectangle viewport{0.0, 0.0, document.width_, document.height_};
    GError* failure = nullptr;
    const bool drawn = api.renderDocument(static_cast<RsvgHandle*>(document.handle_), context, &viewport, &failure);
    // cairo keeps an error in the context once it occurs, so one look after drawing covers the
    // earlier calls; it has to come before the context is destroyed.
    const bool fine = drawn && api.status(context) == CAIRO_STATUS_SUCCESS;
    api.destroy(context);
    // Flushing completes pending drawing into the caller's memory, which cairo does not own and
    // does not free with the surface.
    api.surfaceFlush(surface);
    api.surfaceDestroy(surface);
    if (!fine) {
        Take(api, failure, error, "the document could not be rendered");
        clear();
        return false;
    }
    if (failure) api.errorFree(failure);
    return true;
}

std::string SvgLibrary::Identity() {
    const Api& api = Library();
    if (!api.failure.empty()) return {};
    // A copy, as the shared table must not change; pixman joins it only if it is already loaded.
    std::vector<void*> handles = api.handles;
    // cairo paints through pixman: its file is part of what makes the pixels.
    if (void* pixman = dlopen("libpixman-1.so.0", RTLD_NOW | RTLD_NOLOAD)) handles.push_back(pixman);
    std::string identity;
    for (void* handle : handles) {
        struct link_map* map = nullptr;
        struct stat info {};
        // One file that cannot be located or examined empties the whole result, so a partial
        // identity is not returned.
        if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name || !*map->l_name ||
            ::stat(map->l_name, &info) != 0) {
            return {};
        }
        // Seconds and nanoseconds in one number: 5 s and 20 ns become 5000000020.
        const unsigned long long mtime =
            static_cast<unsigned long long>(info.st_mtim.tv_sec) * 1000000000ull + info.st_mtim.tv_nsec;
        identity += std::to_string(static_cast<unsigned long long>(info.st_size)) + " " + std::to_string(mtime) + " " +
                    map->l_name + "\n";
    }
    return identity;
}

}  // namespace engine
