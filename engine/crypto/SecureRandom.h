// SecureRandom: bytes from the operating system's cryptographic generator (through
// OpenSSL), for keys, IVs, salts and tokens.
//
//   auto iv = SecureRandom::GetBytes(Aes::IV_SIZE);   // std::optional<Bytes>
//
// For gameplay randomness use an ordinary seeded generator instead; this one cannot
// be replayed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/crypto/ByteView.h"

namespace engine {

class SecureRandom {
public:
    static bool Fill(std::span<std::uint8_t> buffer, std::string* error = nullptr);
    static std::optional<Bytes> GetBytes(std::size_t count, std::string* error = nullptr);
};

}  // namespace engine
