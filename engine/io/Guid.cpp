/*
 * Makes, reads and prints 16-byte identifiers and hashes them for unordered containers. New ones
 * start as random bytes, with a few bits then overwritten to mark them as version 4. Parsing
 * reduces each accepted spelling to 32 digits before one hex decode, and printing puts the hyphens
 * back at the same places.
 */
#include "engine/io/Guid.h"

#include <algorithm>
#include <random>

#include "engine/crypto/Hex.h"
#include "engine/crypto/SecureRandom.h"

namespace engine {

Guid Guid::NewGuid() {
    ByteArray bytes{};
    if (!SecureRandom::Fill(bytes)) {
        // Identifiers need uniqueness, not secrecy, so a failing system generator is
        // not worth failing the caller for.
        std::random_device device;
        std::mt19937_64 generator((static_cast<std::uint64_t>(device()) << 32) ^ device());
        for (auto& b : bytes) b = static_cast<std::uint8_t>(generator());
    }
    // Only the high four bits change: 0xAB becomes 0x4B, so the third group of the text starts
    // with 4.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    return Guid(bytes);
}

std::optional<Guid> Guid::Parse(std::string_view text, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<Guid> {
        if (error) *error = "\"" + std::string(text) + "\" is not a GUID: " + why;
        return std::nullopt;
    };
    std::string_view body = text;
    if (body.size() == 38 && body.front() == '{' && body.back() == '}') body = body.substr(1, 36);
    std::string digits;
    if (body.size() == 36) {
        // Zero-based positions, each counting the hyphens before it: 12 digits and one hyphen put
        // the second at 13.
        for (std::size_t i : {8u, 13u, 18u, 23u}) {
            if (body[i] != '-') return fail("hyphens belong after digits 8, 12, 16 and 20");
        }
        digits.reserve(32);
        std::copy_if(body.begin(), body.end(), std::back_inserter(digits), [](char c) { return c != '-'; });
    } else if (body.size() == 32) {
        digits = body;
    } else {
        return fail("wrong length");
    }
    const auto bytes = Hex::Decode(digits);
    // The size check also catches surplus hyphens, which were dropped above and leave fewer than
    // 32 digits.
    if (!bytes || bytes->size() != 16) return fail("not hexadecimal");
    ByteArray array{};
    std::copy(bytes->begin(), bytes->end(), array.begin());
    return Guid(array);
}

std::string Guid::ToString() const {
    const std::string hex = Hex::Encode(bytes_);
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20);
}

}  // namespace engine

// The low half is multiplied before the XOR; a plain XOR would give 0 for every GUID whose halves
// are equal.
std::size_t std::hash<engine::Guid>::operator()(const engine::Guid& guid) const noexcept {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    for (int i = 0; i < 8; ++i) {
        high = high << 8 | guid.Bytes()[i];
        low = low << 8 | guid.Bytes()[i + 8];
    }
    return std::hash<std::uint64_t>{}(high ^ (low * 0x9e3779b97f4a7c15ULL));
}
