/*
 * Turns the build setting's text into a list of feature names and answers whether one is in it.
 * All splits the text afresh at each call and IsDefined searches that result, so nothing is cached
 * between calls.
 */
#include "sdk/console/integration/BuildFeatureSymbols.h"

#include <algorithm>

#include "engine/app/BuildSettings.h"

namespace Wrenfield {

std::vector<std::string> BuildFeatureSymbols::All() {
    const std::string text = engine::BuildSettings::Get(SETTING, DEFAULT);
    std::vector<std::string> symbols;
    std::string current;
    auto flush = [&] {
        if (!current.empty() && std::find(symbols.begin(), symbols.end(), current) == symbols.end()) {
            symbols.push_back(current);
        }
        current.clear();
    };
    for (const char c : text) {
        if (c == ',' || c == ';' || c == ' ' || c == '\t' || c == '\n') {
            flush();
        } else {
            current += c;
        }
    }
    // The last name has no separator after it, so it is stored here.
    flush();
    return symbols;
}

bool BuildFeatureSymbols::IsDefined(std::string_view symbol) {
    const std::vector<std::string> symbols = All();
    return std::find(symbols.begin(), symbols.end(), symbol) != symbols.end();
}

}  // namespace Wrenfield
