/*
 * Appends the oldest queued OpenSSL error to the caller's text, or returns that text alone if none
 * is queued, then drops the rest.
 */
#include "engine/crypto/OpenSslError.h"

#include <openssl/err.h>

namespace engine::crypto_detail {

std::string TakeOpenSslError(const std::string& what) {
    std::string text = what;
    const unsigned long code = ERR_get_error();
    if (code != 0) {
        char buffer[256];
        ERR_error_string_n(code, buffer, sizeof buffer);
        text += ": ";
        text += buffer;
    }
    ERR_clear_error();
    return text;
}

}  // namespace engine::crypto_detail
