// TimeZone: the local time zone's offset from UTC, which DateTime's local conversions
// and the "O" text form use.
//
//   TimeSpan offset = TimeZone::LocalOffset();             // e.g. +01:00 in Berlin in winter
//   TimeZone::SetLocalOffset(TimeSpan::FromHours(-5));     // tests: a fixed zone
//   TimeZone::UseSystemLocalOffset();                      // back to the system's
//
// The system's offset is read per instant (localtime_r), so summer time is honoured;
// a set offset is fixed for every instant. Safe to call from any thread.
#pragma once

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

namespace engine {

class TimeZone {
public:
    static TimeSpan LocalOffset();
    // The offset in force at a UTC instant (the kind of utc is not looked at).
    static TimeSpan LocalOffsetAt(const DateTime& utc);
    // The offset in force at a local wall-clock time.
    static TimeSpan LocalOffsetForLocal(const DateTime& local);
    static void SetLocalOffset(TimeSpan offset);
    static void UseSystemLocalOffset();
};

}  // namespace engine
