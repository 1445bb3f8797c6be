/*
 * Loads libcurl at run time and hands out a table of its function pointers. The first call to Get
 * runs Open under a once flag, which fills the single shared Loaded record with the pointers or a
 * failure text. A failed attempt is final: later calls return nullptr again without retrying.
 * curl_global_init is only looked up here, so calling it is left to the users of the table.
 */
#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>

#include "engine/io/LibrarySymbols.h"

#ifndef BIBBLES_CURL_LIBRARY
// Must be a string literal, since the failure message below joins it to its neighbours at compile
// time.
#define BIBBLES_CURL_LIBRARY "libcurl.so.4"
#endif

namespace engine {
namespace {

struct Loaded {
    CurlLibrary functions;
    bool ok = false;
    std::string failure;
};

std::once_flag once;
std::atomic<bool> opened{false};

Loaded& TheLibrary() {
    static Loaded loaded;
    return loaded;
}

void Open(Loaded& loaded) {
    // Never closed: transfers abandoned at exit may still be inside it.
    void* library = dlopen(BIBBLES_CURL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        // dlerror may return null, and building a std::string from null is undefined, hence the
        // fallback text below.
        const char* why = dlerror();
        loaded.failure = std::string("cannot open " BIBBLES_CURL_LIBRARY ": ") + (why ? why : "unknown error");
        return;
    }
    CurlLibrary& f = loaded.functions;
    std::string missing;
    bool ok = true;
    // &= does not short-circuit, so the remaining look-ups still run after one has failed.
    ok &= FindSymbol(library, "curl_global_init", f.global_init, missing);
    ok &= FindSymbol(library, "curl_easy_init", f.easy_init, missing);
    ok &= FindSymbol(library, "curl_easy_setopt", f.easy_setopt, missing);
    ok &= FindSymbol(library, "curl_easy_perform", f.easy_perform, missing);
    ok &= FindSymbol(library, "curl_easy_getinfo", f.easy_getinfo, missing);
    ok &= FindSymbol(library, "curl_easy_cleanup", f.easy_cleanup, missing);
    ok &= FindSymbol(library, "curl_easy_strerror", f.easy_strerror, missing);
    ok &= FindSymbol(library, "curl_easy_escape", f.easy_escape, missing);
    ok &= FindSymbol(library, "curl_easy_unescape", f.easy_unescape, missing);
    ok &= FindSymbol(library, "curl_free", f.free, missing);
    ok &= FindSymbol(library, "curl_slist_append", f.slist_append, missing);
    ok &= FindSymbol(library, "curl_slist_free_all", f.slist_free_all, missing);
    ok &= FindSymbol(library, "curl_mime_init", f.mime_init, missing);
    ok &= FindSymbol(library, "curl_mime_addpart", f.mime_addpart, missing);
    ok &= FindSymbol(library, "curl_mime_name", f.mime_name, missing);
    ok &= FindSymbol(library, "curl_mime_filename", f.mime_filename, missing);
    ok &= FindSymbol(library, "curl_mime_data", f.mime_data, missing);
    ok &= FindSymbol(library, "curl_mime_type", f.mime_type, missing);
    ok &= FindSymbol(library, "curl_mime_free", f.mime_free, missing);
    ok &= FindSymbol(library, "curl_url", f.url, missing);
    ok &= FindSymbol(library, "curl_url_set", f.url_set, missing);
    ok &= FindSymbol(library, "curl_url_get", f.url_get, missing);
    ok &= FindSymbol(library, "curl_url_cleanup", f.url_cleanup, missing);
    ok &= FindSymbol(library, "curl_url_strerror", f.url_strerror, missing);
    if (!ok) loaded.failure = "libcurl has no " + missing;
    // When false, some pointers may already be set; Get keeps such a partial table from callers.
    loaded.ok = ok;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    Loaded& loaded = TheLibrary();
    std::call_once(once, [&] {
        Open(loaded);
        // Set once the attempt is over, whether or not it succeeded.
        opened = true;
    });
    // Needs no lock: call_once makes Open's writes visible to each caller, and nothing changes the
    // record afterwards.
    return loaded.ok ? &loaded.functions : nullptr;
}

const std::string& CurlLibrary::Failure() {
    // Makes sure the attempt has been made, so the text is filled in even when this is called
    // first; it stays empty on success.
    Get();
    return TheLibrary().failure;
}

bool CurlLibrary::Opened() { return opened.load(); }

}  // namespace engine
