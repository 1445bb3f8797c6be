// ByteView: a read-only view of bytes that the crypto functions take, so that text and
// binary buffers can be passed alike without copies or casts:
//
//   Hash::Sha512Hex("abc");                 // text
//   Hash::Sha512Hex(std::vector<uint8_t>{}) // bytes
//
// The view does not own its bytes; keep the source alive while the call runs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

class ByteView {
public:
    ByteView() = default;
    ByteView(std::span<const std::uint8_t> bytes) : data_(bytes.data()), size_(bytes.size()) {}
    ByteView(const Bytes& bytes) : data_(bytes.data()), size_(bytes.size()) {}
    template <std::size_t N>
    ByteView(const std::array<std::uint8_t, N>& bytes) : data_(bytes.data()), size_(N) {}
    ByteView(std::string_view text)
        : data_(reinterpret_cast<const std::uint8_t*>(text.data())), size_(text.size()) {}
    ByteView(const std::string& text) : ByteView(std::string_view(text)) {}
    ByteView(const char* text) : ByteView(std::string_view(text)) {}

    const std::uint8_t* Data() const { return data_; }
    std::size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    std::span<const std::uint8_t> Span() const { return {data_, size_}; }
    Bytes ToBytes() const { return Bytes(data_, data_ + size_); }

private:
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace engine
