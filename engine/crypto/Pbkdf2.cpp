/*
 * Derives keys from passwords with OpenSSL's PBKDF2. The two public methods differ only in the
 * digest they hand to one shared routine, which checks the arguments, fills a key of the requested
 * length and reports failures through std::nullopt and the optional message.
 */
#include "engine/crypto/Pbkdf2.h"

#include <climits>

#include <openssl/evp.h>

#include "engine/crypto/OpenSslError.h"

namespace engine {

namespace {

// The same password, salt, iterations, length and digest give the same key, so data can be opened
// again only if all five are kept unchanged.
std::optional<Bytes> Derive(const EVP_MD* md, ByteView password, ByteView salt, int iterations,
                            std::size_t length, std::string* error) {
    if (iterations < 1) {
        crypto_detail::SetError(error, "PBKDF2 needs at least one iteration, got " + std::to_string(iterations));
        return std::nullopt;
    }
    if (length == 0 || length > static_cast<std::size_t>(INT_MAX)) {
        crypto_detail::SetError(error, "PBKDF2 key length must be between 1 and INT_MAX, got " + std::to_string(length));
        return std::nullopt;
    }
    // Both sizes are narrowed to int in the call below; a larger one would turn into a wrong or
    // negative length.
    if (password.Size() > static_cast<std::size_t>(INT_MAX) || salt.Size() > static_cast<std::size_t>(INT_MAX)) {
        crypto_detail::SetError(error, "PBKDF2 password or salt is too large");
        return std::nullopt;
    }
    Bytes key(length);
    // A null pointer is not accepted for an empty password, so point at a dummy byte.
    static const char EMPTY = 0;
    const char* passwordData = password.Empty() ? &EMPTY : reinterpret_cast<const char*>(password.Data());
    // The dummy byte is only an address to point at: the length passed along is still 0, so it
    // does not enter the key.
    const unsigned char* saltData = salt.Empty() ? reinterpret_cast<const unsigned char*>(&EMPTY) : salt.Data();
    if (PKCS5_PBKDF2_HMAC(passwordData, static_cast<int>(password.Size()), saltData,
                          static_cast<int>(salt.Size()), iterations, md, static_cast<int>(length),
                          key.data()) != 1) {
        crypto_detail::SetError(error, crypto_detail::TakeOpenSslError("PBKDF2 failed"));
        return std::nullopt;
    }
    return key;
}

}  // namespace

std::optional<Bytes> Pbkdf2::HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t length,
                                      std::string* error) {
    return Derive(EVP_sha1(), password, salt, iterations, length, error);
}

std::optional<Bytes> Pbkdf2::HmacSha256(ByteView password, ByteView salt, int iterations, std::size_t length,
                                        std::string* error) {
    return Derive(EVP_sha256(), password, salt, iterations, length, error);
}

}  // namespace engine
