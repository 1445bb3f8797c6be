#include "sdk/core/UriExtensions.h"

#include <stdexcept>

namespace Wrenfield::DeepLinking {

namespace {

bool IsWord(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

// Finds every "?name=value" or "&name=value" from left to right, as the pattern
// [?&](\w[\w.]*)=([^?&]+) would, in one pass: a link is outside text of any length, and
// a backtracking regex recurses once per character of a value.
QueryMap UriExtensions::ParseQueryString(const engine::Url& link) {
    const std::string text = link.Query().empty() ? link.Path() : link.Path() + "?" + link.Query();
    const std::size_t n = text.size();
    QueryMap query;
    std::size_t i = 0;
    while (i < n) {
        if (text[i] != '?' && text[i] != '&') {
            ++i;
            continue;
        }
        const std::size_t nameStart = i + 1;
        std::size_t nameEnd = nameStart;
        if (nameEnd < n && IsWord(text[nameEnd])) {
            ++nameEnd;
            while (nameEnd < n && (IsWord(text[nameEnd]) || text[nameEnd] == '.')) ++nameEnd;
        }
        std::size_t valueEnd = nameEnd + 1;
        while (valueEnd < n && text[valueEnd] != '?' && text[valueEnd] != '&') ++valueEnd;
        const bool pair = nameEnd > nameStart && nameEnd < n && text[nameEnd] == '=' && valueEnd > nameEnd + 1;
        if (!pair) {
            ++i;
            continue;
        }
        std::string name = text.substr(nameStart, nameEnd - nameStart);
        if (!query.emplace(name, text.substr(nameEnd + 1, valueEnd - nameEnd - 1)).second) {
            throw std::invalid_argument("the link names the parameter '" + name + "' twice");
        }
        i = valueEnd;
    }
    return query;
}

}  // namespace Wrenfield::DeepLinking
