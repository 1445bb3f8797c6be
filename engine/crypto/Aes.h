// Aes: AES-256 in CBC mode with PKCS#7 padding, the form that save files and the
// server's payloads use.
//
//   auto key = Pbkdf2::HmacSha1(password, salt, 1000, Aes::KEY_SIZE);
//   auto sealed = Aes::EncryptCbc(plain, *key, iv);        // std::optional<Bytes>
//   auto opened = Aes::DecryptCbc(*sealed, *key, iv, &error);
//
// Decryption with the wrong key or of damaged data fails on the padding check almost
// always, but CBC carries no authentication: about one wrong key in 256 still yields
// well-formed padding and so garbage. Pair it with a hash or HMAC when that matters.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/crypto/ByteView.h"

namespace engine {

enum class AesPadding {
    Pkcs7,
    None,  // input must be a whole number of blocks
};

class Aes {
public:
    static constexpr std::size_t KEY_SIZE = 32;
    static constexpr std::size_t IV_SIZE = 16;
    static constexpr std::size_t BLOCK_SIZE = 16;

    static std::optional<Bytes> EncryptCbc(ByteView plaintext, ByteView key, ByteView iv,
                                           std::string* error = nullptr,
                                           AesPadding padding = AesPadding::Pkcs7);
    static std::optional<Bytes> DecryptCbc(ByteView ciphertext, ByteView key, ByteView iv,
                                           std::string* error = nullptr,
                                           AesPadding padding = AesPadding::Pkcs7);
};

}  // namespace engine
