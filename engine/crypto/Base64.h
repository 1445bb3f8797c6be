// Base64: the standard alphabet (A-Z a-z 0-9 + /) with '=' padding, no line breaks.
//
//   std::string text = Base64::Encode(bytes);
//   std::optional<Bytes> back = Base64::Decode(text, &error);
//
// Decoding is strict: whitespace, URL-safe letters, missing padding or stray '=' fail
// with a message instead of producing partial bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto/ByteView.h"

namespace engine {

class Base64 {
public:
    static std::string Encode(ByteView bytes);
    static std::optional<Bytes> Decode(std::string_view text, std::string* error = nullptr);
};

}  // namespace engine
