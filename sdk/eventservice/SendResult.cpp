/*
 * Maps analytics enumeration values to string literals, which live as long as the program, so
 * callers never free them.
 */
#include "sdk/eventservice/SendResult.h"

namespace Wrenfield::EventService {

const char* SendResultName(SendResult result) {
    switch (result) {
        case SendResult::Success: return "Success";
        case SendResult::SuccessTrimmed: return "SuccessTrimmed";
        case SendResult::FailedSessionTooLong: return "FailedSessionTooLong";
        case SendResult::FailedEventTypeDisabled: return "FailedEventTypeDisabled";
        case SendResult::FailedEventConfigDoesNotExist: return "FailedEventConfigDoesNotExist";
        case SendResult::FailedEventDisabled: return "FailedEventDisabled";
        case SendResult::FailedEventPercentage: return "FailedEventPercentage";
        case SendResult::FailedEventTrackLimitsReached: return "FailedEventTrackLimitsReached";
        case SendResult::FailedThrottleLimitsReached: return "FailedThrottleLimitsReached";
        case SendResult::FailedParameterCountExceeded: return "FailedParameterCountExceeded";
        case SendResult::FailedServerError: return "FailedServerError";
    }
    // Reached only by a number without an enumerator, such as 11; leaving out a default label lets
    // compilers warn about a missing case.
    return "";
}

const char* EventTypeName(EventType type) {
    return type == EventType::customEvent ? "customEvent" : "defaultEvent";
}

const char* DeviceTypeName(DeviceType type) {
    switch (type) {
        case DeviceType::phone: return "phone";
        case DeviceType::tablet: return "tablet";
        case DeviceType::desktop: return "desktop";
    }
    // A value outside the enumeration counts as a phone, so a record still gets a known device
    // name.
    return "phone";
}

}  // namespace Wrenfield::EventService
