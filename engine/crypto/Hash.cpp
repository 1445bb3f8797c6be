#include "engine/crypto/Hash.h"

#include <openssl/evp.h>

#include "engine/crypto/Hex.h"

namespace engine {

namespace {

// The digests named here are built into OpenSSL's default provider, so EVP_Digest
// fails only when memory runs out; an empty result then tells the caller.
Bytes Digest(const EVP_MD* md, ByteView data) {
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (md == nullptr || EVP_Digest(data.Data(), data.Size(), out.data(), &length, md, nullptr) != 1) {
        return {};
    }
    out.resize(length);
    return out;
}

}  // namespace

Bytes Hash::Sha512(ByteView data) { return Digest(EVP_sha512(), data); }
Bytes Hash::Sha256(ByteView data) { return Digest(EVP_sha256(), data); }
Bytes Hash::Md5(ByteView data) { return Digest(EVP_md5(), data); }

std::string Hash::Sha512Hex(ByteView data) { return Hex::Encode(Sha512(data)); }
std::string Hash::Sha256Hex(ByteView data) { return Hex::Encode(Sha256(data)); }
std::string Hash::Md5Hex(ByteView data) { return Hex::Encode(Md5(data)); }

}  // namespace engine
