// Invariant text formats: numbers, dates and time spans written exactly as .NET's
// invariant culture writes them, because save files hold these texts and must read the
// same in every version of the game. Namespace engine::text.
//
//   text::ToString(0.1)                 // "0.1"      shortest text that reads back the same
//   text::ToString(1e17)                // "1E+17"
//   text::ToString(0.1f)                // "0.1"      shortest for the float
//   text::FormatFixed(2.5, 2)           // "2.50"
//   text::FormatRoundTrip(date)         // "2026-12-20T13:35:24.0000000Z" ("O")
//   text::FormatGeneral(date)           // "12/20/2026 13:35:24"          ("G")
//   double d; if (text::TryParseDouble("3,5", d)) { ... }   // 3.5: '.' or ',' both read
//
// Doubles and floats follow .NET Core 3.0 and later: ToString(), "R" and "G" all give
// the shortest round-trip digits, printed plainly unless the decimal exponent is -5 or
// less, or at least max(digit count, 17) (9 for floats); then as d.dddE+XX with at
// least two exponent digits: 1e16 prints "10000000000000000", 1e17 "1E+17". -0.0
// prints "-0"; NaN and infinities print "NaN", "Infinity", "-Infinity". Digits come
// from std::to_chars, so they are exact and correctly rounded (ties to even) for every
// precision.
// Parsing never throws: Try* return false and leave the output alone, Parse* return
// nullopt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

namespace engine::text {

std::string ToString(int value);
std::string ToString(std::int64_t value);
std::string ToString(double value);  // the "R" round-trip form
std::string ToString(float value);   // the "R" round-trip form of the float
std::string ToString(bool value);    // "True" / "False"
std::string ToString(TimeSpan value);  // "c": [-][d.]hh:mm:ss[.fffffff]

std::string FormatRoundTrip(double value);
std::string FormatRoundTrip(float value);
// "G" with a precision: that many significant digits, trailing zeros dropped, scientific
// when the exponent is -5 or less or at least the precision. Precision <= 0 is the
// round-trip form.
std::string FormatGeneral(double value, int precision = 0);
std::string FormatGeneral(float value, int precision = 0);
// "F": exactly `decimals` digits after the point (0..100, clamped); "-0.00" for small
// negatives, as .NET Core prints them.
std::string FormatFixed(double value, int decimals);
std::string FormatFixed(float value, int decimals);

// Decimal numbers with '.' or ',' as the decimal mark (one mark, no thousands
// separators), optional sign, exponent and surrounding white space; also "NaN",
// "Infinity" and "-Infinity" (any case). Values beyond the range read as infinity,
// values too small as zero, as .NET reads them.
bool TryParseDouble(std::string_view text, double& out);
bool TryParseFloat(std::string_view text, float& out);
// Optional sign, decimal digits, surrounding white space; false on overflow.
bool TryParseInt(std::string_view text, int& out);
bool TryParseInt64(std::string_view text, std::int64_t& out);

// Letter case in the invariant culture: only A-Z and a-z change.
std::string ToLowerInvariant(std::string_view text);
std::string ToUpperInvariant(std::string_view text);

// "O": yyyy-MM-ddTHH:mm:ss.fffffff, then "Z" for Utc, the local offset ("+01:00") for
// Local and nothing for Unspecified.
std::string FormatRoundTrip(const DateTime& value);
// "G": MM/dd/yyyy HH:mm:ss.
std::string FormatGeneral(const DateTime& value);
// The "O" form, also without fraction or with 1..7 fraction digits, and with "Z"
// (Utc), an offset (converted to local time, kind Local) or nothing (Unspecified).
std::optional<DateTime> ParseRoundTrip(std::string_view text);
// The "G" form (month, day and hour may have one digit).
std::optional<DateTime> ParseGeneral(std::string_view text);
// Any of the common invariant forms: "2026-12-20", "2026-12-20 13:35[:24[.5]]",
// "2026-12-20T13:35:24...", "12/20/2026", "12/20/2026 1:35:24 PM", "2026/12/20 ...",
// and the "O" form with its zone suffix. Surrounding white space is ignored.
std::optional<DateTime> TryParseDateTime(std::string_view text);
// The "c" form; see TimeSpan::Parse.
std::optional<TimeSpan> ParseTimeSpan(std::string_view text);

}  // namespace engine::text
