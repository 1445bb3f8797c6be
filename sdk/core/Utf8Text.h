// Utf8Text: checks that text is well-formed UTF-8, which a JSON file must be.
//
//   if (!utf8::IsValid(value)) refuse(value);
//   std::size_t n = utf8::ValidSequenceAt(text, i);   // 1..4, or 0 for a broken sequence
//   utf8::AppendJsonEscaped(out, "say \"hi\"");       // say \"hi\"
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Wrenfield::utf8 {

// Bytes of the well-formed sequence starting at `index`, 0 when it is broken (a stray
// continuation byte, an overlong form, a surrogate, a code point past U+10FFFF, or a
// sequence cut off by the end of the text).
std::size_t ValidSequenceAt(std::string_view text, std::size_t index);
bool IsValid(std::string_view text);

// Appends the text as the inside of a JSON string: quote, backslash and control
// characters escaped, bytes that are not UTF-8 replaced by U+FFFD so that the result
// always parses. Text without such characters is appended unchanged.
void AppendJsonEscaped(std::string& out, std::string_view text);

// The same into a buffer with JsonEscapedRoom(text.size()) bytes free at `out`; returns
// the end of what was written. Bytes past that end may have been written over.
char* WriteJsonEscaped(char* out, std::string_view text);
// Six bytes a byte (a control character becomes \u00XX), and sixteen to spare.
constexpr std::size_t JsonEscapedRoom(std::size_t size) { return size * 6 + 16; }

}  // namespace Wrenfield::utf8
