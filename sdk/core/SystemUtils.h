// SystemUtils: bundle id and version codes, tolerant date parsing, the device language
// codes and nullable conversions.
//
//   int code = SystemUtils::ConvertVersionStringToCode("1.2.3");      // 1002003
//   std::string v = SystemUtils::ConvertVersionCodeToString(code);     // "1_2_3"
//   DateTime when = SystemUtils::DateTimeParse(savedText, DateTime::Now());
//   std::string lang = SystemUtils::GetSystemLanguageISOCode();        // "en"
//
// The device language as a BCP 47 tag comes from the native tools library; where that
// library is missing, the engine's system language answers. Tests may plug in a source
// of their own through SetDeviceLanguageSource.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/DateTime.h"
#include "sdk/core/CultureInfo.h"

namespace Wrenfield {

class SystemUtils {
public:
    static constexpr int MAX_DATE_DIFF_SECONDS = 604800;  // seven days

    // None: the application's identifier. A leading "air." is dropped.
    static std::string GetBundleID(std::optional<std::string_view> bundleId = std::nullopt);
    // The running identifier matches the one the build was made for.
    static bool IsBundleIdValid();
    // The bundle id the build was stamped with (the application's default identifier
    // until the build constants set it).
    static void SetBuildBundleId(std::string bundleId);
    static std::string BuildBundleId();

    // "1.2.3" -> 1002003; a text that already is a code (first part over 1000000) is
    // returned as it is; not three parts -> 0; a part that is not a number is logged as
    // an error and gives 0.
    static int ConvertVersionStringToCode(std::string_view version);
    // 1002003 -> "1_2_3".
    static std::string ConvertVersionCodeToString(int code);
    // The application's version as a code.
    static int ApplicationVersionCode();

    // Tries the current culture, the remembered one, then every culture; a parsed date
    // goes through GetValidatedDate. The default when nothing parses.
    static engine::DateTime DateTimeParse(std::string_view text, const engine::DateTime& defaultValue);
    static engine::DateTime DateTimeParse(std::string_view text);
    // A date more than seven days ahead is taken for one with day and month mixed up.
    static engine::DateTime GetValidatedDate(const engine::DateTime& date, const engine::DateTime& defaultValue);
    // The culture that last parsed a date the current culture could not; none at first.
    static const CultureInfo* current_culture();
    static void ResetCulture();  // tests

    static std::string GetSystemLanguageISOCode();
    static std::string GetSystemLanguageBCPCode();
    // Empty function: back to the engine's system language.
    static void SetDeviceLanguageSource(std::function<std::string()> source);

    static std::string ConvertDoubleNullableToString(std::optional<double> value);
    static double ConvertDoubleNullableToDouble(std::optional<double> value);
    static std::string ConvertIntegerNullableToString(std::optional<int> value);
    static int ConvertIntegerNullableToInteger(std::optional<int> value);
};

}  // namespace Wrenfield
