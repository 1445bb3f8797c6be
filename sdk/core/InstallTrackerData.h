// InstallTrackerData: a cross-promotion install record. An app of the maker that sends
// the user to another app's store page saves one naming itself as the source and the
// promoted app as the target; the promoted app reports the first record naming it.
//
//   InstallTrackerData record("daily_gift", "com.wrenfield.other", "room_banner");
//   std::string json = record.ToJson();   // {"source":"...","referrer":...,"timestamp":...}
//   auto list = InstallTrackerData::ListFromJson(text);
//
// source is "<bundle id>;<version code>;<A/B test id>;<A/B variant id>".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Wrenfield {

class InstallTrackerData {
public:
    static constexpr char DELIMITER = ';';

    InstallTrackerData() = default;
    // Stamped now, with this app (bundle id, version code, A/B test and variant) as the source.
    InstallTrackerData(const std::string& keyword, const std::string& target, const std::string& referrer);

    std::int64_t Timestamp() const { return timestamp; }
    const std::string& Keyword() const { return keyword; }
    const std::string& Target() const { return target; }
    const std::string& Referrer() const { return referrer; }

    std::string SourceBundleId() const { return SourceGetString(0); }
    int SourceVersion() const { return SourceGetInt(1); }
    int SourceABTestId() const { return SourceGetInt(2); }
    int SourceABTestVariantId() const { return SourceGetInt(3); }
    // Part `index` of source split at ";"; empty when there is no such part.
    std::string SourceGetString(int index) const;
    // That part as a decimal 32-bit integer; 0 when it is missing or not a number.
    int SourceGetInt(int index) const;

    // {"source", "referrer", "keyword", "target", "timestamp"}, in this order, one line.
    std::string ToJson() const;
    nlohmann::ordered_json ToJsonValue() const;
    // Nothing when the value is not an object of this form (members missing or mistyped).
    static std::optional<InstallTrackerData> FromJson(const nlohmann::json& value);
    // A JSON array of records; nothing when the text is not one. Entries that are not
    // records are skipped.
    static std::optional<std::vector<InstallTrackerData>> ListFromJson(const std::string& text);

private:
    std::string source;
    std::string referrer;
    std::string keyword;
    std::string target;
    std::int64_t timestamp = 0;
};

}  // namespace Wrenfield
