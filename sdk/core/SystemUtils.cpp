/*
 * Small static helpers for bundle ids, version codes, date parsing, language codes and optional
 * numbers. Most turn bad or absent input into a fallback value instead of an error: 0 for a
 * version, the caller's default for a date, "en" for a language. Date parsing passes through two
 * stages, first the cultures and then a plausibility check that may swap day and month. The build
 * bundle id and the language source are shared state behind one mutex, and the remembered culture
 * is shared between date parses.
 */
#include "sdk/core/SystemUtils.h"

#include <array>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/text/Invariant.h"
#include "sdk/core/WrenLogger.h"
#include "sdk/core/WrenTools.h"

namespace Wrenfield {
namespace {

using engine::DateTime;
using Logging::WrenLogger;

// Null means that no culture is remembered; DateTimeParse passes this to TryInOrder as the
// starting point.
const CultureInfo* rememberedDateCulture = nullptr;

// Guards the two variables below. Readers copy the value while holding the lock and work on the
// copy.
std::mutex seamMutex;
std::function<std::string()> deviceLanguageSource;
std::string buildBundleId = engine::Application::DEFAULT_IDENTIFIER;

// The languages the game knows by code; the engine names a language by its code, and a
// few languages have an older code too.
constexpr std::array<std::pair<std::string_view, std::string_view>, 45> LANGUAGE_CODES{{
    {"af", "af"}, {"ar", "ar"}, {"eu", "eu"}, {"be", "be"}, {"bg", "bg"}, {"ca", "ca"}, {"zh", "zh"},
    {"cs", "cs"}, {"da", "da"}, {"nl", "nl"}, {"en", "en"}, {"et", "et"}, {"fo", "fo"}, {"fi", "fi"},
    {"fr", "fr"}, {"de", "de"}, {"el", "el"}, {"he", "he"}, {"iw", "he"}, {"hu", "hu"}, {"is", "is"},
    {"id", "id"}, {"in", "id"}, {"it", "it"}, {"ja", "ja"}, {"ko", "ko"}, {"lv", "lv"}, {"lt", "lt"},
    {"no", "no"}, {"nb", "no"}, {"nn", "no"}, {"pl", "pl"}, {"pt", "pt"}, {"ro", "ro"}, {"ru", "ru"},
    {"sh", "sr"}, {"sr", "sr"}, {"sk", "sk"}, {"sl", "sl"}, {"es", "es"}, {"sv", "sv"}, {"th", "th"},
    {"tr", "tr"}, {"uk", "uk"}, {"vi", "vi"},
}};

// The optional keeps a valid 0 apart from text that is not a number, which the version conversion
// needs.
std::optional<int> ParseWholeInt(std::string_view text) {
    int value = 0;
    if (!engine::text::TryParseInt(text, value)) return std::nullopt;
    return value;
}

// Pads with zeros up to the width: "7" at width 3 becomes "007". Text already that long is
// returned unchanged.
std::string PadLeft(std::string_view text, std::size_t width) {
    std::string out(text.size() < width ? width - text.size() : 0, '0');
    out.append(text);
    return out;
}

}  // namespace

std::string SystemUtils::GetBundleID(std::optional<std::string_view> bundleId) {
    // Only an absent id falls back to the application's own; an empty one that was passed in stays
    // empty.
    std::string id = bundleId ? std::string(*bundleId) : engine::Application::Identifier();
    // Searching backwards from position 0 can match only at the start, so "air.game" becomes
    // "game" while "my.air.game" is kept.
    if (id.rfind("air.", 0) == 0) id.erase(0, 4);
    return id;
}

bool SystemUtils::IsBundleIdValid() {
    // Both sides lose the prefix, so "air.game" and "game" count as the same id.
    return GetBundleID(engine::Application::Identifier()) == GetBundleID(BuildBundleId());
}

void SystemUtils::SetBuildBundleId(std::string bundleId) {
    std::lock_guard lock(seamMutex);
    buildBundleId = std::move(bundleId);
}

std::string SystemUtils::BuildBundleId() {
    std::lock_guard lock(seamMutex);
    return buildBundleId;
}

// Packs three parts into one number with three digits each for the last two: "1.12.5" becomes "1"
// + "012" + "005", which is 1012005. Returns 0 for text it cannot convert.
int SystemUtils::ConvertVersionStringToCode(std::string_view version) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = version.find('.', start);
        // At least one part is always added, even for empty text, so parts[0] below exists.
        parts.push_back(version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    auto notANumber = [&] {
        WrenLogger::LogError("ConvertVersionStringToCode: '" + std::string(version) + "' is not a version number");
        return 0;
    };
    const auto first = ParseWholeInt(parts[0]);
    if (!first) return notANumber();
    // A first part this large is taken as a finished code, whatever follows it: "1012005" gives
    // 1012005. This has to come before the count of parts, which would turn a single number into
    // 0.
    if (*first > 1000000) return *first;
    if (parts.size() != 3) return 0;
    const std::string digits = std::string(parts[0]) + PadLeft(parts[1], 3) + PadLeft(parts[2], 3);
    const auto code = ParseWholeInt(digits);
    // The parts are checked on their own because padding hides an empty one: "1..3" yields the
    // digits "1000003", which parse well.
    if (!code || !ParseWholeInt(parts[1]) || !ParseWholeInt(parts[2])) return notANumber();
    return *code;
}

// Splits the code by thousands and drops the padding: 1012005 gives 1, 1012 % 1000 = 12 and 5, so
// "1_12_5". The separator is an underscore, so ConvertVersionStringToCode does not read the result
// back.
std::string SystemUtils::ConvertVersionCodeToString(int code) {
    return std::to_string(code / 1000000) + "_" + std::to_string((code / 1000) % 1000) + "_" +
           std::to_string(code % 1000);
}

int SystemUtils::ApplicationVersionCode() { return ConvertVersionStringToCode(engine::Application::Version()); }

DateTime SystemUtils::DateTimeParse(std::string_view text, const DateTime& defaultValue) {
    std::optional<DateTime> parsed;
    // The callback's result tells TryInOrder whether this culture could read the text. Each failed
    // attempt is logged, so a successful parse may still leave errors in the log.
    CultureInfo::TryInOrder(rememberedDateCulture, [&](const CultureInfo& culture) {
        std::string error;
        parsed = culture.TryParseDateTime(text, &error);
        if (!parsed) WrenLogger::LogError("DateTime parse failed with error: " + error);
        return parsed.has_value();
    });
    if (!parsed) return defaultValue;
    // A date with a zone is read as the local time of that instant.
    if (parsed->Kind() == engine::DateTimeKind::Utc) parsed = parsed->ToLocalTime();
    return GetValidatedDate(*parsed, defaultValue);
}

DateTime SystemUtils::DateTimeParse(std::string_view text) { return DateTimeParse(text, DateTime::Now()); }

// Accepts a date unless it lies too far ahead of now, and then tries it with day and month
// swapped. If now is 20 May and 5 December is beyond the limit, the swap gives 12 May, which is
// accepted.
DateTime SystemUtils::GetValidatedDate(const DateTime& date, const DateTime& defaultValue) {
    const DateTime now = DateTime::Now();
    // The difference is signed, so with a positive limit every past date passes, however old.
    auto closeEnough = [&](const DateTime& d) { return (d - now).TotalSeconds() < MAX_DATE_DIFF_SECONDS; };
    if (closeEnough(date)) return date;
    // Create fails when the day cannot serve as a month, as with 25 December, and the default is
    // returned.
    const auto alternative = DateTime::Create(date.Year(), date.Day(), date.Month(), date.Hour(), date.Minute(),
                                              date.Second(), 0, date.Kind());
    if (!alternative) {
        WrenLogger::LogError(
            "GetValidatedDate failed to retrieve alternative date with error: Year, Month, and Day parameters "
            "describe an un-representable DateTime.");
        return defaultValue;
    }
    // The original date has already failed the check, so a swap that lands even later leads to the
    // default as well.
    const DateTime earlier = *alternative < date ? *alternative : date;
    return closeEnough(earlier) ? earlier : defaultValue;
}

const CultureInfo* SystemUtils::current_culture() { return rememberedDateCulture; }

void SystemUtils::ResetCulture() { rememberedDateCulture = nullptr; }

std::string SystemUtils::GetSystemLanguageISOCode() {
    const std::string language = engine::Application::SystemLanguage();
    // Needs an exact match and stops at the first: "iw" gives "he" and "nb" gives "no". A code
    // outside the table ends as "en".
    for (const auto& [engineCode, code] : LANGUAGE_CODES) {
        if (engineCode == language) return std::string(code);
    }
    return "en";
}

std::string SystemUtils::GetSystemLanguageBCPCode() {
    std::function<std::string()> source;
    {
        // The source is copied under the lock and called after its release, so a source that
        // itself calls SetDeviceLanguageSource does not deadlock on the mutex.
        std::lock_guard lock(seamMutex);
        source = deviceLanguageSource;
    }
    if (source) return source();
    try {
        return WrenTools::GetDeviceLanguage();
    } catch (const std::exception&) {
        // No native tools library in this build: the engine's own idea of the language.
        return engine::Application::SystemLanguage();
    }
}

// An empty function removes the source, and the language comes from the tools library or the
// engine again.
void SystemUtils::SetDeviceLanguageSource(std::function<std::string()> source) {
    std::lock_guard lock(seamMutex);
    deviceLanguageSource = std::move(source);
}

// An absent value becomes empty text, which keeps it apart from a real 0; the conversions to plain
// numbers below give 0 for both.
std::string SystemUtils::ConvertDoubleNullableToString(std::optional<double> value) {
    return value ? engine::text::FormatRoundTrip(*value) : std::string();
}

double SystemUtils::ConvertDoubleNullableToDouble(std::optional<double> value) { return value.value_or(0.0); }

std::string SystemUtils::ConvertIntegerNullableToString(std::optional<int> value) {
    return value ? std::to_string(*value) : std::string();
}

int SystemUtils::ConvertIntegerNullableToInteger(std::optional<int> value) { return value.value_or(0); }

}  // namespace Wrenfield
