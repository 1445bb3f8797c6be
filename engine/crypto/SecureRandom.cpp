/*
 * Fills buffers with random bytes from OpenSSL's RAND_bytes, in slices, and stops at the first
 * failure.
 */
#include "engine/crypto/SecureRandom.h"

#include <algorithm>
#include <climits>

#include <openssl/rand.h>

#include "engine/crypto/OpenSslError.h"

namespace engine {

// On failure the slices before the failed one are already overwritten, so the buffer must not be
// used. An empty buffer succeeds without a call.
bool SecureRandom::Fill(std::span<std::uint8_t> buffer, std::string* error) {
    // RAND_bytes takes an int count.
    constexpr std::size_t SLICE = 1 << 30;
    for (std::size_t offset = 0; offset < buffer.size(); offset += SLICE) {
        const std::size_t count = std::min(SLICE, buffer.size() - offset);
        if (RAND_bytes(buffer.data() + offset, static_cast<int>(count)) != 1) {
            crypto_detail::SetError(error, crypto_detail::TakeOpenSslError("secure random generator failed"));
            return false;
        }
    }
    return true;
}

// A failed fill discards the whole buffer, so the caller never receives partly random bytes.
std::optional<Bytes> SecureRandom::GetBytes(std::size_t count, std::string* error) {
    Bytes bytes(count);
    if (!Fill(bytes, error)) return std::nullopt;
    return bytes;
}

}  // namespace engine
