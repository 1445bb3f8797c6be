/*
 * Tests a keyword's text against the fixed forced and soft groups.
 */
#include "sdk/ads/AdLocation.h"

#include <algorithm>

namespace Wrenfield {

namespace {

// Compares text exactly, and N lets it take a group of any size.
template <std::size_t N>
bool Contains(const std::array<AdLocationKeyword, N>& keywords, std::string_view text) {
    return std::any_of(keywords.begin(), keywords.end(),
                       [text](const AdLocationKeyword& keyword) { return keyword.getKeyword() == text; });
}

}  // namespace

// KEYWORD_BRANCH_END matches as "forced", its text, not as "branch_end".
bool AdLocation::IsLocationForced(std::string_view keyword) { return Contains(forced_locations, keyword); }

bool AdLocation::IsLocationSoft(std::string_view keyword) { return Contains(soft_locations, keyword); }

}  // namespace Wrenfield
