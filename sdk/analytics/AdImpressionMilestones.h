// The impression counts at which the analytics wrappers send their milestone events:
// "ad_finished_<count>" and, on the day of install, "ad_finished_24h_<count>".
#pragma once
#include <algorithm>
#include <initializer_list>
#include <string>

namespace Wrenfield::AdImpressionMilestones {

// The count text as a whole number, or nothing.
inline bool ReadCount(const std::string& text, int& count) {
    try {
        std::size_t used = 0;
        count = std::stoi(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

inline bool CountIsOneOf(const std::string& text, std::initializer_list<int> milestones) {
    int count = 0;
    return ReadCount(text, count) && std::find(milestones.begin(), milestones.end(), count) != milestones.end();
}

inline bool IsTotalMilestone(const std::string& count) { return CountIsOneOf(count, {10, 20, 30, 40, 50}); }
inline bool IsFirstDayMilestone(const std::string& count) { return CountIsOneOf(count, {2, 4, 6, 8, 10, 15, 20, 25}); }

}  // namespace Wrenfield::AdImpressionMilestones
