/*
 * Turns flags and dates into the ints and text of the store and back. A date is read in stages:
 * blank text, then the exact round-trip shape, then a lenient parse. The returned bool tells the
 * caller whether the date can be used as it is or may have day and month swapped.
 */
#include "game/framework/SavedDataHelper.h"

#include <cctype>

#include "engine/core/Clock.h"
#include "engine/text/Invariant.h"
#include "sdk/core/SystemUtils.h"
#include "sdk/core/WrenLogger.h"

using Wrenfield::SavedData;

bool SavedDataHelper::GetBool(std::string_view key, bool defaultValue) {
    // Any number above 0 counts as true, so 2 is true and -1 is false.
    return SavedData::GetInt(key, defaultValue ? 1 : 0) > 0;
}

void SavedDataHelper::SetBool(std::string_view key, bool value) {
    SavedData::SetInt(key, value ? 1 : 0);
}

std::string SavedDataHelper::DateToString(const engine::DateTime& date) {
    return engine::text::FormatRoundTrip(date);
}

void SavedDataHelper::SetDateTime(std::string_view key, const engine::DateTime& date) {
    SavedData::SetString(key, DateToString(date));
}

bool SavedDataHelper::IsRoundTripText(std::string_view text) {
    // yyyy-MM-ddTHH:mm:ss.fffffff
    static constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd.ddddddd";
    // Only shorter text is refused here; whatever follows the 27 characters of the shape is
    // checked as the zone.
    if (text.size() < shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        // std::isdigit is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes.
        const auto c = static_cast<unsigned char>(text[i]);
        if (shape[i] == 'd' ? !std::isdigit(c) : c != static_cast<unsigned char>(shape[i])) return false;
    }
    const std::string_view zone = text.substr(shape.size());
    if (zone.empty() || zone == "Z") return true;
    // +hh:mm or -hh:mm
    return zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && std::isdigit(static_cast<unsigned char>(zone[1])) &&
           std::isdigit(static_cast<unsigned char>(zone[2])) && zone[3] == ':' &&
           std::isdigit(static_cast<unsigned char>(zone[4])) && std::isdigit(static_cast<unsigned char>(zone[5]));
}

bool SavedDataHelper::TryGetUnfixedDateTime(std::string_view text, engine::DateTime& date) {
    if (IsBlank(text)) {
        date = engine::DateTime::MinValue();
        return true;
    }
    if (IsRoundTripText(text)) {
        // The shape checks digits, not ranges: month 13 passes it, fails here and falls through to
        // the lenient parser.
        if (auto parsed = engine::text::ParseRoundTrip(text)) {
            date = *parsed;
            return true;
        }
    }
    date = Wrenfield::SystemUtils::DateTimeParse(text, engine::Clock::Now());
    // False even when the lenient parser succeeded, since day and month may have been read in the
    // wrong order.
    return false;
}

bool SavedDataHelper::TryGetUnfixedDateTimeByKey(std::string_view key, engine::DateTime& date) {
    return TryGetUnfixedDateTime(SavedData::GetString(key), date);
}

bool SavedDataHelper::IsBlank(std::string_view text) {
    for (char c : text) {
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

void SavedDataHelper::WarnUnreadable(std::string_view key, std::string_view reason) {
    Wrenfield::Logging::WrenLogger::LogWarning("Saved value under \"" + std::string(key) +
                                      "\" could not be read (" + std::string(reason) + "); using a new value instead");
}
