// Outside JSON (content files, saved files, answers) read with a bound on its nesting.
// A document nested thousands deep parses, but copying, printing or walking it recurses
// once per level and overflows the stack; such text is refused before it is parsed.
//
//   if (!engine::JsonNestingWithin(text)) throw engine::JsonTooDeep(engine::MAX_JSON_NESTING);
//   auto document = nlohmann::json::parse(text);
#pragma once

#include <stdexcept>
#include <string_view>

namespace engine {

// Deeper than any document the game reads or writes.
constexpr int MAX_JSON_NESTING = 64;

// True when no array or object in `text` lies more than `maxNesting` levels deep. One
// pass over the bytes, strings skipped; broken text is left for the parser to refuse.
bool JsonNestingWithin(std::string_view text, int maxNesting = MAX_JSON_NESTING);

// The failure for text JsonNestingWithin refuses, for parsers that report by exception.
class JsonTooDeep : public std::runtime_error {
public:
    explicit JsonTooDeep(int maxNesting);
};

}  // namespace engine
