// Guid: 128-bit identifiers, random (version 4) or parsed from text.
//
//   Guid id = Guid::NewGuid();
//   std::string text = id.ToString();          // "3f2b8c1e-9d4a-4c6b-8e21-0a7f5d9c3b14"
//   std::optional<Guid> back = Guid::Parse(text);
//   if (id == Guid::Empty()) { ... }
//
// Bytes() are in the order of the text (RFC 4122), not .NET's mixed-endian layout.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Guid {
public:
    using ByteArray = std::array<std::uint8_t, 16>;

    Guid() = default;  // the empty GUID
    explicit Guid(const ByteArray& bytes) : bytes_(bytes) {}

    static Guid NewGuid();
    static Guid Empty() { return Guid(); }
    // Reads "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" in either case, with or without
    // surrounding braces, or the 32 digits without hyphens.
    static std::optional<Guid> Parse(std::string_view text, std::string* error = nullptr);

    // 36 lower-case characters with hyphens.
    std::string ToString() const;
    bool IsEmpty() const { return *this == Guid(); }
    const ByteArray& Bytes() const { return bytes_; }

    auto operator<=>(const Guid&) const = default;

private:
    ByteArray bytes_{};
};

}  // namespace engine

template <>
struct std::hash<engine::Guid> {
    std::size_t operator()(const engine::Guid& guid) const noexcept;
};
