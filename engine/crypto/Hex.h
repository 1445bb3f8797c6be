// Hex: lower-case hexadecimal text of bytes and back.
//
//   std::string text = Hex::Encode(bytes);            // "00ff1a"
//   std::optional<Bytes> back = Hex::Decode("00FF1a"); // either case is read
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto/ByteView.h"

namespace engine {

class Hex {
public:
    static std::string Encode(ByteView bytes);
    // Fails (std::nullopt, with a message in *error) on an odd length or a non-hex digit.
    static std::optional<Bytes> Decode(std::string_view text, std::string* error = nullptr);
};

}  // namespace engine
