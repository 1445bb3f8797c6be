// FindSymbol: one function of a library opened with dlopen, looked up by name into a
// typed pointer, for the libraries the engine and the app open only when first needed.
//
//   std::string missing;
//   FindSymbol(library, "curl_easy_init", functions.easy_init, missing);
//   if (!missing.empty()) failure = "libcurl has no " + missing;
#pragma once

#include <dlfcn.h>

#include <string>

namespace engine {

// Sets `into` to the function (nullptr when the library has none of that name); the first
// name not found is kept in `firstMissing`.
template <typename F>
bool FindSymbol(void* library, const char* name, F& into, std::string& firstMissing) {
    into = reinterpret_cast<F>(dlsym(library, name));
    if (into == nullptr && firstMissing.empty()) firstMissing = name;
    return into != nullptr;
}

}  // namespace engine
