/*
 * Scans JSON text in a loop, without recursion, counting brackets outside strings and stopping at
 * the first that goes too deep.
 */
#include "engine/io/BoundedJson.h"

#include <string>

namespace engine {

bool JsonNestingWithin(std::string_view text, int maxNesting) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // A backslash as the last byte moves i past the end, which just ends the loop.
            if (c == '\\') {
                ++i;  // the escaped character, a quote included
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                // With a limit of 2, "[[1]]" passes and the third bracket of "[[[" is refused.
                if (++depth > maxNesting) return false;
                break;
            case ']':
            case '}': --depth; break;
            default: break;
        }
    }
    return true;
}

JsonTooDeep::JsonTooDeep(int maxNesting)
    : std::runtime_error("the document is nested more than " + std::to_string(maxNesting) + " levels deep") {}

}  // namespace engine
