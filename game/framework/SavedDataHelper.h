// SavedDataHelper: typed access to the saved-data store, the one form every data manager
// of the game writes so that each key reads the same wherever it is read.
//
//   SavedDataHelper::SetBool("GamesHintShowed", true);          // stored as "1"
//   bool shown = SavedDataHelper::GetBool("GamesHintShowed", false);
//   SavedDataHelper::SetDateTime("appExitTime", engine::Clock::Now());
//   auto ages = SavedDataHelper::GetFromJson<OrderedMap<BabyTypes, int>>("AnimalAges");
//   SavedDataHelper::SetAsJson("AnimalAges", ages);
//
// Flags are the ints 1 and 0, read as true above 0. Dates are the invariant round-trip
// text ("O": 2023-03-05T14:20:00.0000000+01:00; the minimum date has no offset). Records
// and collections are the compact JSON of json_form (JsonForm.h). A stored JSON value that
// does not read as the requested type is logged as a warning and gives a new value; the
// stored text is left as it was.
#pragma once

#include <string>
#include <string_view>

#include "engine/time/DateTime.h"
#include "game/framework/EnumNames.h"
#include "game/framework/JsonForm.h"
#include "sdk/core/SavedData.h"

class SavedDataHelper {
public:
    static bool GetBool(std::string_view key, bool defaultValue);
    static void SetBool(std::string_view key, bool value);
    template <NamedEnum E>
    static bool GetBool(E key, bool defaultValue) {
        return GetBool(EnumName(key), defaultValue);
    }
    template <NamedEnum E>
    static void SetBool(E key, bool value) {
        SetBool(EnumName(key), value);
    }

    static std::string DateToString(const engine::DateTime& date);
    static void SetDateTime(std::string_view key, const engine::DateTime& date);
    // True with the minimum date for empty or blank text, true with the date for text in
    // the round-trip form; otherwise false with the text read by the lenient date parser
    // (the current local time when nothing parses): an older, culture-formatted date.
    static bool TryGetUnfixedDateTime(std::string_view text, engine::DateTime& date);
    static bool TryGetUnfixedDateTimeByKey(std::string_view key, engine::DateTime& date);
    // The exact "O" shape: seven fraction digits, then "Z", an offset or nothing.
    static bool IsRoundTripText(std::string_view text);

    // A new T for an absent, empty or blank value and for a value that does not read.
    template <class T>
    static T GetFromJson(std::string_view key) {
        const std::string text = Wrenfield::SavedData::GetJSON(key);
        if (IsBlank(text)) return T{};
        try {
            T value{};
            json_form::Read(json_form::Parse(text), value);
            return value;
        } catch (const json_form::Error& error) {
            WarnUnreadable(key, error.what());
            return T{};
        }
    }

    template <class T>
    static void SetAsJson(std::string_view key, const T& value) {
        Wrenfield::SavedData::SetJSON(key, json_form::ToText(value));
    }

private:
    static bool IsBlank(std::string_view text);
    static void WarnUnreadable(std::string_view key, std::string_view reason);
};
