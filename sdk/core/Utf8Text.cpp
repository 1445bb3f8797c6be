#include "sdk/core/Utf8Text.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Wrenfield::utf8 {
namespace {

std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

#if defined(__SSE2__)
// Reading past a text's end is harmless to the machine but reported by the address
// sanitizer, so sanitized builds take the last bytes one at a time.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool READ_PAST_END_WITHIN_PAGE = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool READ_PAST_END_WITHIN_PAGE = false;
#else
constexpr bool READ_PAST_END_WITHIN_PAGE = true;
#endif
#else
constexpr bool READ_PAST_END_WITHIN_PAGE = true;
#endif

// One bit for each of sixteen bytes that cannot be copied as it is: a quote, a backslash,
// a control character or a byte of a multi-byte sequence (checked before it is copied).
unsigned SpecialBits(__m128i bytes) {
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i space = _mm_set1_epi8(0x20);
    // Signed, so bytes from 0x80 up count as less than a space too.
    const __m128i special = _mm_or_si128(_mm_cmplt_epi8(bytes, space),
                                         _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)));
    return static_cast<unsigned>(_mm_movemask_epi8(special));
}
#endif

bool NeedsEscape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\' || c >= 0x80; }

// Copies plain bytes from `src` until the first special one or `end`; both pointers
// move past what was copied. Sixteen bytes at a time where it can: every block is stored
// whole, which the room left by JsonEscapedRoom allows, and only its plain part counts.
void CopyPlainRun(const char*& src, const char* end, char*& out) {
#if defined(__SSE2__)
    while (end - src >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
        if (const unsigned bits = SpecialBits(bytes)) {
            const int plain = __builtin_ctz(bits);
            src += plain;
            out += plain;
            return;
        }
        src += 16;
        out += 16;
    }
    // The last few bytes. A sixteen-byte load that stays inside one memory page cannot
    // fault, though it reads past the text; the bytes beyond are masked off and never
    // counted. Only a text ending near a page boundary takes them one at a time.
    constexpr std::uintptr_t PAGE = 4096;
    if (READ_PAST_END_WITHIN_PAGE && src != end && (reinterpret_cast<std::uintptr_t>(src) & (PAGE - 1)) <= PAGE - 16) {
        const auto left = static_cast<unsigned>(end - src);
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
        const unsigned bits = SpecialBits(bytes) | (~0u << left);
        const auto plain = static_cast<unsigned>(__builtin_ctz(bits));
        src += plain;
        out += plain;
        return;
    }
#endif
    while (src != end && !NeedsEscape(static_cast<unsigned char>(*src))) *out++ = *src++;
}

}  // namespace

std::size_t ValidSequenceAt(std::string_view text, std::size_t index) {
    const auto lead = static_cast<unsigned char>(text[index]);
    const std::size_t length = SequenceLength(lead);
    if (length <= 1) return length;
    if (index + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[index + k]) & 0xC0) != 0x80) return 0;
    }
    const auto second = static_cast<unsigned char>(text[index + 1]);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
        (lead == 0xF4 && second > 0x8F)) {
        return 0;
    }
    return length;
}

bool IsValid(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = ValidSequenceAt(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

char* WriteJsonEscaped(char* out, std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    const char* src = text.data();
    const char* const end = src + text.size();
    for (;;) {
        CopyPlainRun(src, end, out);
        if (src == end) return out;
        const auto c = static_cast<unsigned char>(*src);
        if (c >= 0x80) {
            const std::size_t length = ValidSequenceAt(text, static_cast<std::size_t>(src - text.data()));
            if (length == 0) {
                std::memcpy(out, "\xEF\xBF\xBD", 3);
                out += 3;
                ++src;
            } else {
                std::memcpy(out, src, length);
                out += length;
                src += length;
            }
            continue;
        }
        out[0] = '\\';
        switch (c) {
            case '"': out[1] = '"'; break;
            case '\\': out[1] = '\\'; break;
            case '\n': out[1] = 'n'; break;
            case '\r': out[1] = 'r'; break;
            case '\t': out[1] = 't'; break;
            case '\b': out[1] = 'b'; break;
            case '\f': out[1] = 'f'; break;
            default:
                std::memcpy(out + 1, "u00", 3);
                out[4] = HEX[c >> 4];
                out[5] = HEX[c & 0xF];
                out += 4;
        }
        out += 2;
        ++src;
    }
}

void AppendJsonEscaped(std::string& out, std::string_view text) {
    const std::size_t at = out.size();
    out.resize(at + JsonEscapedRoom(text.size()));
    const char* end = WriteJsonEscaped(out.data() + at, text);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

}  // namespace Wrenfield::utf8
