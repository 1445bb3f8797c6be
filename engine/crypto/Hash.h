// Hash: SHA-512, SHA-256 and MD5 digests of text or bytes, as raw bytes or lower-case hex.
//
//   std::string id = Hash::Sha512Hex("abc");    // "ddaf35a1...a54ca49f"
//   Bytes digest = Hash::Sha256(fileBytes);
//
// MD5 is here for checksums that other systems already use; never use it for security.
#pragma once

#include <string>

#include "engine/crypto/ByteView.h"

namespace engine {

class Hash {
public:
    static Bytes Sha512(ByteView data);
    static Bytes Sha256(ByteView data);
    static Bytes Md5(ByteView data);

    static std::string Sha512Hex(ByteView data);
    static std::string Sha256Hex(ByteView data);
    static std::string Md5Hex(ByteView data);
};

}  // namespace engine
