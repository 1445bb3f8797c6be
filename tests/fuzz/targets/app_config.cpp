// The app configuration document (a server's answer or its cache): any text is applied
// or refused with a message, an accepted one writes JSON that reads back the same, its
// A/B tests can be drawn from and its id written into the XML twin.
#include <pugixml.hpp>

#include "sdk/core/ABTesting.h"
#include "sdk/core/AppConfig.h"
#include "sdk/core/AppConfigData.h"
#include "sdk/core/PrivacySettings.h"
#include "sdk/core/SavedData.h"
#include "sdk/core/TimeUtils.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace Wrenfield;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = fuzzing::SavedDataSetUp();
    (void)ready;
    std::string error;
    auto document = AppConfigData::Parse(fuzzing::Text(data, size), error);
    if (!document) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    const std::string json = document->ToJson();
    const auto again = AppConfigData::Parse(json, error);
    FUZZ_CHECK(again && again->ToJson() == json);

    const std::string xml = AppConfig::GenerateAppConfigXML(document->info.production_app_id);
    pugi::xml_document twin;
    FUZZ_CHECK(twin.load_string(xml.c_str()));

    AppConfig::info = document->info;
    AppConfig::settings = document->settings;
    TimeUtils::SetUnscaledDeltaTimeCap(AppConfig::settings.unscaled_delta_time_cap);
    for (const auto& test : AppConfig::settings.ab_tests.tests) {
        if (test) (void)ABTesting::CountriesStringHasCurrentCountry(test->enabled_countries);
    }
    ABTesting::ResetForTests();
    ABTesting::Init();
    ABTesting::AssignTest();
    PrivacySettings::ResetForTests();
    PrivacySettings::Init();
    return 0;
}
