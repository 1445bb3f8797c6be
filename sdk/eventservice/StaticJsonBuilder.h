// StaticJsonBuilder: the small hand-written JSON writer of the analytics records. It
// writes one flat object at a time into a reused buffer, every number as a quoted
// decimal text, with no whitespace, in the order the members are added.
//
//   StaticJsonBuilder& json = PellixEvent::Json();
//   json.Reset();
//   json.AddObjectStart();
//   json.AddKeyValuePair("ev", "app_open");       // "ev":"app_open"
//   json.AddKeyValuePair("sn", 3);                // "sn":"3"
//   json.AddJsonString("ep", R"({"c":"x"})");     // embedded as it is
//   json.AddObjectEnd();
//   std::string text = json.GetJsonString();
//
// Texts are JSON-escaped (quote, backslash, control characters), so an outside value
// can never break the record it is written into; plain texts come out unchanged.
// Written by hand rather than with a JSON library because the records' member order
// and their quoted numbers are fixed by the service, and the buffer is reused for
// every record. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Wrenfield::EventService {

class StaticJsonBuilder {
public:
    // Parameters in the order they were added: that order is the order of the object.
    using Dictionary = std::vector<std::pair<std::string, std::optional<std::string>>>;

    static constexpr std::size_t INITIAL_CAPACITY = 256;

    void Reset();
    void AddObjectStart();
    void AddObjectEnd();
    void AddKey(std::string_view key);
    // Nothing for an absent text.
    void AddKeyValuePair(std::string_view key, const std::optional<std::string>& text);
    void AddKeyValuePair(std::string_view key, const char* text);
    void AddKeyValuePair(std::string_view key, std::int64_t value);
    void AddKeyValuePair(std::string_view key, std::int32_t value);
    // Nothing when absent.
    void AddKeyValuePair(std::string_view key, std::optional<std::int32_t> value);
    // An embedded JSON value, written as it is; nothing for an absent one.
    void AddJsonString(std::string_view key, const std::optional<std::string>& json);
    // One object of the entries in the dictionary's order, entries without value skipped.
    std::string CreateFromDictionary(const Dictionary& dictionary);
    const std::string& GetJsonString() const { return buffer_; }

    // The text JSON-escaped, for callers that build JSON texts themselves.
    static std::string EscapeText(std::string_view text);

private:
    void AddQuoted(std::string_view text);

    std::string buffer_;
    bool isFirst_ = true;
};

}  // namespace Wrenfield::EventService
