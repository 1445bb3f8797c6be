// CurlLibrary: libcurl, opened the first time it is needed (a URL parsed, a transfer
// made) rather than at every start: with the libraries it brings along it is a good part
// of what the dynamic loader does before main. The members are libcurl's functions of the
// same names without "curl_".
//
//   const CurlLibrary* curl = CurlLibrary::Get();   // nullptr when it cannot be opened
//   if (!curl) Log::Error(CurlLibrary::Failure());
//   CURL* handle = curl->easy_init();
//   curl->easy_setopt(handle, CURLOPT_URL, "https://example.com/");
//
// Opened once, by whichever thread asks first; the others wait for it.
#pragma once

#include <curl/curl.h>

#include <string>

namespace engine {

struct CurlLibrary {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_perform) easy_perform = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_easy_escape) easy_escape = nullptr;
    decltype(&::curl_easy_unescape) easy_unescape = nullptr;
    decltype(&::curl_free) free = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    decltype(&::curl_mime_init) mime_init = nullptr;
    decltype(&::curl_mime_addpart) mime_addpart = nullptr;
    decltype(&::curl_mime_name) mime_name = nullptr;
    decltype(&::curl_mime_filename) mime_filename = nullptr;
    decltype(&::curl_mime_data) mime_data = nullptr;
    decltype(&::curl_mime_type) mime_type = nullptr;
    decltype(&::curl_mime_free) mime_free = nullptr;
    decltype(&::curl_url) url = nullptr;
    decltype(&::curl_url_set) url_set = nullptr;
    decltype(&::curl_url_get) url_get = nullptr;
    decltype(&::curl_url_cleanup) url_cleanup = nullptr;
    decltype(&::curl_url_strerror) url_strerror = nullptr;

    // The library with every function found, or nullptr (then Failure() says why).
    static const CurlLibrary* Get();
    static const std::string& Failure();
    // Whether it has been opened in this process (without opening it).
    static bool Opened();
};

}  // namespace engine
