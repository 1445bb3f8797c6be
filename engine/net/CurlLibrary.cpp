#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>

#ifndef BIBBLES_CURL_LIBRARY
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

template <typename F>
bool Find(void* library, const char* name, F& into, std::string& failure) {
    into = reinterpret_cast<F>(dlsym(library, name));
    if (into == nullptr && failure.empty()) failure = std::string("libcurl has no ") + name;
    return into != nullptr;
}

void Open(Loaded& loaded) {
    // Never closed: transfers abandoned at exit may still be inside it.
    void* library = dlopen(BIBBLES_CURL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = dlerror();
        loaded.failure = std::string("cannot open " BIBBLES_CURL_LIBRARY ": ") + (why ? why : "unknown error");
        return;
    }
    CurlLibrary& f = loaded.functions;
    std::string& failure = loaded.failure;
    bool ok = true;
    ok &= Find(library, "curl_global_init", f.global_init, failure);
    ok &= Find(library, "curl_easy_init", f.easy_init, failure);
    ok &= Find(library, "curl_easy_setopt", f.easy_setopt, failure);
    ok &= Find(library, "curl_easy_perform", f.easy_perform, failure);
    ok &= Find(library, "curl_easy_getinfo", f.easy_getinfo, failure);
    ok &= Find(library, "curl_easy_cleanup", f.easy_cleanup, failure);
    ok &= Find(library, "curl_easy_strerror", f.easy_strerror, failure);
    ok &= Find(library, "curl_easy_escape", f.easy_escape, failure);
    ok &= Find(library, "curl_easy_unescape", f.easy_unescape, failure);
    ok &= Find(library, "curl_free", f.free, failure);
    ok &= Find(library, "curl_slist_append", f.slist_append, failure);
    ok &= Find(library, "curl_slist_free_all", f.slist_free_all, failure);
    ok &= Find(library, "curl_mime_init", f.mime_init, failure);
    ok &= Find(library, "curl_mime_addpart", f.mime_addpart, failure);
    ok &= Find(library, "curl_mime_name", f.mime_name, failure);
    ok &= Find(library, "curl_mime_filename", f.mime_filename, failure);
    ok &= Find(library, "curl_mime_data", f.mime_data, failure);
    ok &= Find(library, "curl_mime_type", f.mime_type, failure);
    ok &= Find(library, "curl_mime_free", f.mime_free, failure);
    ok &= Find(library, "curl_url", f.url, failure);
    ok &= Find(library, "curl_url_set", f.url_set, failure);
    ok &= Find(library, "curl_url_get", f.url_get, failure);
    ok &= Find(library, "curl_url_cleanup", f.url_cleanup, failure);
    ok &= Find(library, "curl_url_strerror", f.url_strerror, failure);
    loaded.ok = ok;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    Loaded& loaded = TheLibrary();
    std::call_once(once, [&] {
        Open(loaded);
        opened = true;
    });
    return loaded.ok ? &loaded.functions : nullptr;
}

const std::string& CurlLibrary::Failure() {
    Get();
    return TheLibrary().failure;
}

bool CurlLibrary::Opened() { return opened.load(); }

}  // namespace engine
