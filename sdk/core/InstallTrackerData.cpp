/*
 * Builds, reads and converts install records. A new record packs four facts about the running app
 * into the single text source, and the SourceGet methods take them out again by position. The JSON
 * functions carry source as one text and never split it, so the order of its parts matters only to
 * the constructor and the accessors that pass an index.
 */
#include "sdk/core/InstallTrackerData.h"

#include <charconv>

#include "engine/time/DateTime.h"
#include "sdk/core/ABTesting.h"
#include "sdk/core/SystemUtils.h"

namespace Wrenfield {

InstallTrackerData::InstallTrackerData(const std::string& keyword, const std::string& target,
                                       const std::string& referrer)
    : referrer(referrer), keyword(keyword), target(target), timestamp(engine::DateTime::UtcNow().ToUnixTimeSeconds()) {
    const std::string separator(1, DELIMITER);
    source = SystemUtils::GetBundleID() + separator +
             std::to_string(SystemUtils::ApplicationVersionCode()) + separator +
             std::to_string(ABTesting::test_id()) + separator + std::to_string(ABTesting::variant_id());
}

// Skips `index` delimiters, then cuts at the next one or at the end. For "app;12;3;1" and index 1,
// start becomes 4 and end 6, giving "12"; index 4 runs out of delimiters and gives an empty text,
// just as an empty part would.
std::string InstallTrackerData::SourceGetString(int index) const {
    if (index < 0) return {};
    std::size_t start = 0;
    for (int part = 0; part < index; ++part) {
        start = source.find(DELIMITER, start);
        if (start == std::string::npos) return {};
        ++start;
    }
    const std::size_t end = source.find(DELIMITER, start);
    return source.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

int InstallTrackerData::SourceGetInt(int index) const {
    std::string text = SourceGetString(index);
    // Blanks around the number and a leading "+" are accepted, as integer parsing usually does.
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    if (first == std::string::npos) return 0;
    // Only a view, so text must stay alive until the parsing is done.
    std::string_view number(text.data() + first, last - first + 1);
    // std::from_chars takes a leading '-' but not a '+'.
    if (number.front() == '+') number.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The second test refuses trailing characters, so "12a" gives 0 and not 12; a number too big
    // for int sets error and gives 0 too.
    if (error != std::errc() || end != number.data() + number.size()) return 0;
    return value;
}

nlohmann::ordered_json InstallTrackerData::ToJsonValue() const {
    nlohmann::ordered_json value;
    value["source"] = source;
    value["referrer"] = referrer;
    value["keyword"] = keyword;
    value["target"] = target;
    value["timestamp"] = timestamp;
    return value;
}

// Keyword, target and referrer come from outside: bytes that are not UTF-8 become U+FFFD.
std::string InstallTrackerData::ToJson() const {
    return ToJsonValue().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<InstallTrackerData> InstallTrackerData::FromJson(const nlohmann::json& value) {
    if (!value.is_object()) return std::nullopt;
    // Made by the default constructor, so a record without a timestamp keeps 0 instead of being
    // stamped now. Missing or null texts likewise stay empty, and only a wrong type rejects the
    // record.
    InstallTrackerData record;
    struct Text {
        const char* key;
        std::string* field;
    };
    for (const Text& text : {Text{"source", &record.source}, Text{"referrer", &record.referrer},
                             Text{"keyword", &record.keyword}, Text{"target", &record.target}}) {
        auto it = value.find(text.key);
        if (it == value.end() || it->is_null()) continue;
        if (!it->is_string()) return std::nullopt;
        *text.field = it->get<std::string>();
    }
    auto stamp = value.find("timestamp");
    if (stamp != value.end() && !stamp->is_null()) {
        // A number written with a fraction, even 5.0, is not an integer here and rejects the
        // record.
        if (!stamp->is_number_integer()) return std::nullopt;
        record.timestamp = stamp->get<std::int64_t>();
    }
    return record;
}

std::optional<std::vector<InstallTrackerData>> InstallTrackerData::ListFromJson(const std::string& text) {
    const auto list = nlohmann::json::parse(text, nullptr, false);
    if (!list.is_array()) return std::nullopt;
    std::vector<InstallTrackerData> records;
    for (const auto& entry : list) {
        // A bad entry costs only itself. An empty array, or one with bad entries alone, gives an
        // empty list, which callers can tell from the nullopt for text that is no array.
        if (auto record = FromJson(entry)) records.push_back(std::move(*record));
    }
    return records;
}

}  // namespace Wrenfield
