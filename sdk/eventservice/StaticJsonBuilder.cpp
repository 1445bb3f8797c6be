/*
 * Assembles JSON text by appending to one string, with a single flag deciding where commas go.
 * Each overload that has a value to write ends up in AddKey, which adds the separator and the
 * quoted key before the value follows. Callers begin with Reset, since the previous object's text
 * otherwise stays in front.
 */
#include "sdk/eventservice/StaticJsonBuilder.h"

#include "sdk/core/Utf8Text.h"

namespace Wrenfield::EventService {

void StaticJsonBuilder::Reset() {
    if (buffer_.capacity() < INITIAL_CAPACITY) buffer_.reserve(INITIAL_CAPACITY);
    buffer_.clear();
    isFirst_ = true;
}

void StaticJsonBuilder::AddObjectStart() {
    buffer_.push_back('{');
    isFirst_ = true;
}

void StaticJsonBuilder::AddObjectEnd() {
    buffer_.push_back('}');
    // After a closed object the next key needs a comma, even when that object was empty.
    isFirst_ = false;
}

void StaticJsonBuilder::AddKey(std::string_view key) {
    if (!isFirst_) buffer_.push_back(',');
    AddQuoted(key);
    buffer_.push_back(':');
    isFirst_ = false;
}

void StaticJsonBuilder::AddKeyValuePair(std::string_view key, const std::optional<std::string>& text) {
    // Leaving before AddKey keeps the flag untouched, so a skipped member leaves no stray comma.
    if (!text) return;
    AddKey(key);
    AddQuoted(*text);
}

void StaticJsonBuilder::AddKeyValuePair(std::string_view key, const char* text) {
    if (text == nullptr) return;
    AddKey(key);
    AddQuoted(text);
}

void StaticJsonBuilder::AddKeyValuePair(std::string_view key, std::int64_t value) {
    AddKey(key);
    buffer_.push_back('"');
    buffer_.append(std::to_string(value));
    buffer_.push_back('"');
}

void StaticJsonBuilder::AddKeyValuePair(std::string_view key, std::int32_t value) {
    AddKeyValuePair(key, static_cast<std::int64_t>(value));
}

void StaticJsonBuilder::AddKeyValuePair(std::string_view key, std::optional<std::int32_t> value) {
    if (value) AddKeyValuePair(key, static_cast<std::int64_t>(*value));
}

void StaticJsonBuilder::AddJsonString(std::string_view key, const std::optional<std::string>& json) {
    if (!json) return;
    AddKey(key);
    buffer_.append(*json);
}

// Resets first, so whatever the buffer held is lost; an empty dictionary gives {}.
std::string StaticJsonBuilder::CreateFromDictionary(const Dictionary& dictionary) {
    Reset();
    AddObjectStart();
    for (const auto& [key, value] : dictionary) AddKeyValuePair(key, value);
    AddObjectEnd();
    return buffer_;
}

std::string StaticJsonBuilder::EscapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    utf8::AppendJsonEscaped(out, text);
    return out;
}

void StaticJsonBuilder::AddQuoted(std::string_view text) {
    buffer_.push_back('"');
    utf8::AppendJsonEscaped(buffer_, text);
    buffer_.push_back('"');
}

}  // namespace Wrenfield::EventService
