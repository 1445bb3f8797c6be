// The saved-data file: any text either parses or is refused, and the pairs it gives are
// written and read back unchanged. The pairs then feed what reads its values at start
// (privacy choices, the A/B test kept from an earlier run).
#include "sdk/core/ABTesting.h"
#include "sdk/core/PrivacySettings.h"
#include "sdk/core/SavedData.h"
#include "tests/fuzz/FuzzSupport.h"

using Wrenfield::SavedData;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = fuzzing::SavedDataSetUp();
    (void)ready;
    std::string error;
    const auto record = SavedData::ParseFileText(fuzzing::Text(data, size), &error);
    if (!record) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    const SavedData::Dictionary pairs = record->ToDictionary();

    std::string text;
    SavedData::GenerateJSON(pairs, text);
    SavedData::AddPadding(text);
    const auto again = SavedData::ParseFileText(text, &error);
    FUZZ_CHECK(again && again->ToDictionary() == pairs);

    for (const auto& [key, value] : pairs) {
        SavedData::SetString(key, value);
        (void)SavedData::GetInt(key, 0);
        (void)SavedData::GetDouble(key, 0.0);
    }
    Wrenfield::PrivacySettings::ResetForTests();
    Wrenfield::PrivacySettings::Init();
    Wrenfield::ABTesting::ResetForTests();
    Wrenfield::ABTesting::Init();
    for (const auto& entry : pairs) SavedData::DeleteKey(entry.first);
    return 0;
}
