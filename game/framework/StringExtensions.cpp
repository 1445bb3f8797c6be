/*
 * Reads and writes colours as "RGBA(r, g, b, a)" text.
 */
#include "game/framework/StringExtensions.h"

#include <array>

#include "engine/text/Invariant.h"

namespace StringExtensions {

engine::Color ToColor(const std::optional<std::string>& text) {
    if (!text || text->find("RGBA(") == std::string::npos) return {1.0f, 0.0f, 1.0f, 1.0f};
    std::array<float, 4> parts{};
    // Drop "RGBA(" and the closing parenthesis, then split at blanks and commas.
    const std::string_view body =
        text->size() > 6 ? std::string_view(*text).substr(5, text->size() - 6) : std::string_view{};
    std::size_t count = 0;
    std::size_t start = 0;
    // In "1.000, 0.500" the comma ends the first piece and the blank after it yields an empty one,
    // which is skipped without using up a component. At the last piece end is body.size(), so
    // start moves past it and the loop stops.
    while (start <= body.size() && count < parts.size()) {
        std::size_t end = body.find_first_of(" ,", start);
        if (end == std::string_view::npos) end = body.size();
        const std::string_view piece = body.substr(start, end - start);
        if (!piece.empty()) {
            float value = 0.0f;
            // A piece that does not read still takes its place: "1, x, 0.5, 1" leaves green at 0
            // and puts 0.5 in blue.
            if (engine::text::TryParseFloat(piece, value)) parts[count] = value;
            ++count;
        }
        start = end + 1;
    }
    return {parts[0], parts[1], parts[2], parts[3]};
}

std::string ToColorText(const engine::Color& color) {
    using engine::text::FormatFixed;
    return "RGBA(" + FormatFixed(color.r, 3) + ", " + FormatFixed(color.g, 3) + ", " + FormatFixed(color.b, 3) +
           ", " + FormatFixed(color.a, 3) + ")";
}

}  // namespace StringExtensions
