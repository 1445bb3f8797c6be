// Written by hand: OpenSSL's hex helpers print upper case only, and this is a dozen lines.
#include "engine/crypto/Hex.h"

namespace engine {

namespace {

// Returns 0 to 15, or -1 for a character that is no hex digit.
int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Writes the high half of each byte first, so 0x1a becomes "1a".
std::string Hex::Encode(ByteView bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.Size() * 2);
    for (std::uint8_t b : bytes.Span()) {
        text.push_back(DIGITS[b >> 4]);
        text.push_back(DIGITS[b & 0x0f]);
    }
    return text;
}

// Takes digits only, with no prefix or separators. Empty text gives empty bytes, not a failure.
std::optional<Bytes> Hex::Decode(std::string_view text, std::string* error) {
    if (text.size() % 2 != 0) {
        if (error) *error = "hex text has an odd number of digits (" + std::to_string(text.size()) + ")";
        return std::nullopt;
    }
    Bytes bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = DigitValue(text[i]);
        const int low = DigitValue(text[i + 1]);
        // Both digits are checked before they are joined, since -1 would corrupt the byte. The
        // reported position is that of the pair's first character.
        if (high < 0 || low < 0) {
            if (error) *error = "hex text has a non-hex character near position " + std::to_string(i);
            return std::nullopt;
        }
        // For "1a" this is 1 << 4 | 10, which is 26.
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    return bytes;
}

}  // namespace engine
