// AdLocation: one enabled ad of one configured location, and the fixed table of
// location keywords with the forced and soft groups.
//
//   if (AdLocation::IsLocationForced(keyword.getKeyword())) gateByDelay();
//   for (const AdLocationKeyword& keyword : AdLocation::all_locations) ...
//
// Forced locations ("start", "between_scenes", "forced", "branch_start_end") are spaced
// by the layer's delay between forced ads; soft locations are the only ones a ".full"
// build may show.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "sdk/ads/AdLocationKeyword.h"

namespace Wrenfield {

// A forward declaration is enough for the shared_ptr below, and it avoids a circular include,
// since AdData refers to AdLocation as well.
class AdData;

// One keyword can appear in several of these, one for each ad offered there, with priority giving
// the order. The keyword table and its groups are static, so all instances share them.
struct AdLocation {
    AdLocationKeyword keyword;
    int location_id = 0;
    int campaign_id = 0;
    int ad_id = 0;
    double fill_rate = 0.0;  // carried from the configuration; nothing reads it
    int priority = 0;        // lower values are tried first
    // Owning pointer, and one ad may be shared by several locations. AdData points back through a
    // weak_ptr, so the two do not keep each other alive.
    std::shared_ptr<AdData> ad;

    // Keep these keywords above the arrays below: the arrays copy them during static
    // initialisation, which follows the order of definition.
    static inline const AdLocationKeyword KEYWORD_START{"start"};
    static inline const AdLocationKeyword KEYWORD_BETWEEN_SCENES{"between_scenes"};
    static inline const AdLocationKeyword KEYWORD_MOVIE_THEATER{"movie_theater"};
    static inline const AdLocationKeyword KEYWORD_SCENE_BANNER{"scene_banner"};
    // The text differs from the name. Lookups go by text, so a search for "branch_end" does not
    // find this location.
    static inline const AdLocationKeyword KEYWORD_BRANCH_END{"forced"};
    static inline const AdLocationKeyword KEYWORD_PURCHASE_BRANCH{"purchase_branch"};
    static inline const AdLocationKeyword KEYWORD_PURCHASE_UNLOCK_ALL{"purchase_unlock_all"};
    static inline const AdLocationKeyword KEYWORD_PURCHASE_TIME_LIMIT{"purchase_time_limit"};
    static inline const AdLocationKeyword KEYWORD_DRESS_UP_ITEM{"dressup_item"};
    static inline const AdLocationKeyword KEYWORD_DECORATE_ITEM{"decorate_item"};
    static inline const AdLocationKeyword KEYWORD_DRAWING_COLOR{"drawing_color"};
    static inline const AdLocationKeyword KEYWORD_DRAWING_ITEM{"drawing_item"};
    static inline const AdLocationKeyword KEYWORD_MAIN_MAP_PANEL{"main_map_panel"};
    static inline const AdLocationKeyword KEYWORD_MAP_PANEL{"map_panel"};
    static inline const AdLocationKeyword KEYWORD_START_PANEL{"start_panel"};
    static inline const AdLocationKeyword KEYWORD_PURCHASE_LIVE{"purchase_live"};
    static inline const AdLocationKeyword KEYWORD_INCREASE_STATUS{"increase_status"};
    static inline const AdLocationKeyword KEYWORD_DRAG_ITEM{"drag_and_drop_item"};
    static inline const AdLocationKeyword KEYWORD_REWARD_COINS{"reward_coins"};
    static inline const AdLocationKeyword KEYWORD_DOUBLE_COINS{"double_coins"};
    static inline const AdLocationKeyword KEYWORD_TOOL_UNLOCK{"tool_unlock"};
    static inline const AdLocationKeyword KEYWORD_NOT_ENOUGH_COINS{"not_enough_coins"};
    static inline const AdLocationKeyword KEYWORD_TIMED_GIFT{"timed_gift"};
    static inline const AdLocationKeyword KEYWORD_CUSTOM_MORE_APPS{"custom_more_apps"};
    static inline const AdLocationKeyword KEYWORD_WATCH_AD_BUTTON{"watch_ad_button"};
    static inline const AdLocationKeyword KEYWORD_BRANCH_START_END{"branch_start_end"};
    // Has the same text as AdData::TYPE_IN_GAME, but this one names a place and the other an ad
    // type.
    static inline const AdLocationKeyword KEYWORD_IN_GAME{"in_game"};
    // Not part of all_locations, so a loop over that table does not visit it; code that wants it
    // must name it.
    static inline const AdLocationKeyword KEYWORD_DEBUG_CONSOLE{"debug_console"};

    // The size is written by hand. An extra entry without a larger number does not compile, but a
    // larger number without an entry adds a keyword with empty text, which IsLocationForced("")
    // would then match. The same holds for the other two arrays.
    static inline const std::array<AdLocationKeyword, 4> forced_locations{
        KEYWORD_START, KEYWORD_BETWEEN_SCENES, KEYWORD_BRANCH_END, KEYWORD_BRANCH_START_END};
    // No keyword is in both groups, and many are in neither: for "tool_unlock" both
    // IsLocationForced and IsLocationSoft return false.
    static inline const std::array<AdLocationKeyword, 4> soft_locations{
        KEYWORD_START_PANEL, KEYWORD_MAIN_MAP_PANEL, KEYWORD_MAP_PANEL, KEYWORD_MOVIE_THEATER};
    // Every keyword of the table but KEYWORD_DEBUG_CONSOLE, in table order.
    static inline const std::array<AdLocationKeyword, 27> all_locations{
        KEYWORD_START, KEYWORD_BETWEEN_SCENES, KEYWORD_MOVIE_THEATER, KEYWORD_SCENE_BANNER,
        KEYWORD_BRANCH_END, KEYWORD_PURCHASE_BRANCH, KEYWORD_PURCHASE_UNLOCK_ALL,
        KEYWORD_PURCHASE_TIME_LIMIT, KEYWORD_DRESS_UP_ITEM, KEYWORD_DECORATE_ITEM,
        KEYWORD_DRAWING_COLOR, KEYWORD_DRAWING_ITEM, KEYWORD_MAIN_MAP_PANEL, KEYWORD_MAP_PANEL,
        KEYWORD_START_PANEL, KEYWORD_PURCHASE_LIVE, KEYWORD_INCREASE_STATUS, KEYWORD_DRAG_ITEM,
        KEYWORD_REWARD_COINS, KEYWORD_DOUBLE_COINS, KEYWORD_TOOL_UNLOCK, KEYWORD_NOT_ENOUGH_COINS,
        KEYWORD_TIMED_GIFT, KEYWORD_CUSTOM_MORE_APPS, KEYWORD_WATCH_AD_BUTTON,
        KEYWORD_BRANCH_START_END, KEYWORD_IN_GAME};

    // Takes the text, not the keyword object, so pass getKeyword(). Case matters: "Start" is not
    // "start".
    static bool IsLocationForced(std::string_view keyword);
    static bool IsLocationSoft(std::string_view keyword);
};

}  // namespace Wrenfield
