/*
 * Converts between bytes and base64 text with OpenSSL's block functions. Encoding works in slices
 * and cuts off the terminator at the end. Decoding checks the text itself first, then lets OpenSSL
 * decode it and trims the bytes that stand for padding.
 */
#include "engine/crypto/Base64.h"

#include <algorithm>
#include <climits>

#include <openssl/evp.h>

#include "engine/crypto/OpenSslError.h"

namespace engine {

namespace {

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Base64::Encode(ByteView bytes) {
    if (bytes.Empty()) return {};
    // Four characters for each started group of three bytes, plus one for the NUL that
    // EVP_EncodeBlock writes. Five bytes need 8 + 1, and the resize below drops the extra one.
    std::string text(4 * ((bytes.Size() + 2) / 3) + 1, '\0');
    // EVP_EncodeBlock takes an int length, so long inputs go in slices of whole 3-byte groups.
    constexpr std::size_t SLICE = 3 * (1 << 20);
    std::size_t written = 0;
    for (std::size_t offset = 0; offset < bytes.Size(); offset += SLICE) {
        const std::size_t count = std::min(SLICE, bytes.Size() - offset);
        // The returned count leaves out the NUL, so the next slice overwrites it.
        written += static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data() + written),
                                                            bytes.Data() + offset, static_cast<int>(count)));
    }
    text.resize(written);
    return text;
}

std::optional<Bytes> Base64::Decode(std::string_view text, std::string* error) {
    // EVP_DecodeBlock skips surrounding whitespace and counts padding as data, so the
    // shape of the text is checked here first and the padding taken off afterwards.
    if (text.size() % 4 != 0) {
        crypto_detail::SetError(error, "base64 text length " + std::to_string(text.size()) + " is not a multiple of 4");
        return std::nullopt;
    }
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        crypto_detail::SetError(error, "base64 text is too large");
        return std::nullopt;
    }
    // Counts at most two '='; a third one, or one in the middle, then fails the alphabet check.
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsAlphabet(text[i])) {
            crypto_detail::SetError(error, "base64 text has an invalid character at position " + std::to_string(i));
            return std::nullopt;
        }
    }
    // Empty text is valid and gives empty bytes, not a failure.
    if (text.empty()) return Bytes{};

    Bytes bytes(text.size() / 4 * 3);
    const int length = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    if (length < 0) {
        crypto_detail::SetError(error, crypto_detail::TakeOpenSslError("base64 text could not be decoded"));
        return std::nullopt;
    }
    // "TWE=" decodes to a length of 3 with one padding character, which leaves 2 bytes.
    bytes.resize(static_cast<std::size_t>(length) - padding);
    return bytes;
}

}  // namespace engine
