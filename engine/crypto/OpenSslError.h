// Internal to engine/crypto: turns OpenSSL's thread-local error queue into one line of
// text for the `error` out parameters, and empties the queue so that the next call
// does not report a stale failure.
#pragma once

#include <string>

namespace engine::crypto_detail {

std::string TakeOpenSslError(const std::string& what);

// Stores `message` in *error when the caller asked for it.
inline void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

}  // namespace engine::crypto_detail
