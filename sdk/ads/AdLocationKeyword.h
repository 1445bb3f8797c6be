// AdLocationKeyword: the named place in the game that asks for an ad ("between_scenes",
// "start_panel", ...). Keywords are compared by their text, never by identity, so a
// keyword built from "forced" is the same location as AdLocation::KEYWORD_BRANCH_END.
//
//   AdServices::ShowAd(AdLocation::KEYWORD_BETWEEN_SCENES, onDone);
//   AdServices::CanShowAd(AdLocationKeyword("tool_unlock"));
#pragma once

#include <string>
#include <utility>

namespace Wrenfield {

class AdLocationKeyword {
public:
    AdLocationKeyword() = default;
    // Not explicit: callers pass plain texts where a keyword is expected.
    AdLocationKeyword(std::string text) : keyword(std::move(text)) {}
    AdLocationKeyword(const char* text) : keyword(text) {}

    const std::string& getKeyword() const { return keyword; }

    bool operator==(const AdLocationKeyword& other) const { return keyword == other.keyword; }

    std::string keyword;
};

}  // namespace Wrenfield
