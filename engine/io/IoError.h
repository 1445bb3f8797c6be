// Internal to engine/io: the one way its files fill the `error` out parameters.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::io_detail {

// Stores `message` in *error when the caller asked for it; returns false for `return Fail(...)`.
inline bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

inline std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }
inline std::string Quoted(const std::string& text) { return Quoted(std::string_view(text)); }
inline std::string Quoted(const char* text) { return Quoted(std::string_view(text)); }
inline std::string Quoted(const std::filesystem::path& path) { return Quoted(std::string_view(path.native())); }

}  // namespace engine::io_detail
