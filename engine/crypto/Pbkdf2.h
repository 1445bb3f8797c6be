// Pbkdf2: password-based key derivation (RFC 8018) with HMAC-SHA1 or HMAC-SHA256.
//
//   auto key = Pbkdf2::HmacSha1("secret", salt, 1000, 32);   // std::optional<Bytes>
//
// SHA1 matches keys that existing data were sealed with (the .NET
// Rfc2898DeriveBytes default); prefer HmacSha256 for anything new.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/crypto/ByteView.h"

namespace engine {

class Pbkdf2 {
public:
    // Fails on iterations < 1 or length 0.
    static std::optional<Bytes> HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t length,
                                         std::string* error = nullptr);
    static std::optional<Bytes> HmacSha256(ByteView password, ByteView salt, int iterations, std::size_t length,
                                           std::string* error = nullptr);
};

}  // namespace engine
