// InstallRefererData: the store's install referrer of this app, read from the referrer
// text of the native tools library ("utm_source=...&utm_medium=...&utm_campaign=...")
// and cached in the saved-data store under "install_referrer_json".
//
//   InstallRefererData referrer(text);              // parses and saves (when text is given)
//   InstallRefererData saved;
//   if (InstallRefererData::TryGetFromSavedData(saved)) use(saved.source);
//
// Percent escapes are decoded before the text is split ("+" stays "+"). A pair without
// "=" and a repeated name are skipped with a warning; the other pairs still count.
#pragma once

#include <optional>
#include <string>

class InstallRefererData {
public:
    static constexpr const char* NAME_KEY = "utm_campaign";
    static constexpr const char* MEDIUM_KEY = "utm_medium";
    static constexpr const char* SOURCE_KEY = "utm_source";
    static constexpr const char* SAVED_DATA_KEY = "install_referrer_json";

    std::optional<std::string> name;
    std::optional<std::string> medium;
    std::optional<std::string> source;

    InstallRefererData() = default;
    // Nothing absent: parses the text and saves the record. Absent: an empty record, nothing saved.
    explicit InstallRefererData(const std::optional<std::string>& referrer);

    // True and the saved record when the store holds one.
    static bool TryGetFromSavedData(InstallRefererData& result);

    // {"name": ..., "medium": ..., "source": ...}; an absent field is null.
    std::string ToJson() const;
    // Nothing when the text is not such an object.
    static std::optional<InstallRefererData> FromJson(const std::string& text);

    // "Name: '<name>', medium: '<medium>', source: '<source>'"
    std::string ToString() const;

    bool operator==(const InstallRefererData&) const = default;
};
