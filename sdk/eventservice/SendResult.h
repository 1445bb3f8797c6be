// SendResult, EventType and DeviceType: the small enumerations of the analytics
// client. Their value names travel as text (DeviceType into every record, SendResult
// into the logs), so each has one function that gives the name.
//
//   if (result == SendResult::Success) ...
//   std::string dt = DeviceTypeName(DeviceType::tablet);   // "tablet"
#pragma once

namespace Wrenfield::EventService {

// The one answer an event's sender gets; the numbers reach the game through callbacks.
enum class SendResult {
    Success = 0,
    SuccessTrimmed = 1,
    FailedSessionTooLong = 2,
    FailedEventTypeDisabled = 3,
    FailedEventConfigDoesNotExist = 4,
    FailedEventDisabled = 5,
    FailedEventPercentage = 6,
    FailedEventTrackLimitsReached = 7,
    FailedThrottleLimitsReached = 8,
    FailedParameterCountExceeded = 9,
    FailedServerError = 10,
};

// defaultEvent: built into the client; customEvent: named by the game.
enum class EventType { defaultEvent = 0, customEvent = 1 };

enum class DeviceType { phone = 0, tablet = 1, desktop = 2 };

const char* SendResultName(SendResult result);
const char* EventTypeName(EventType type);
const char* DeviceTypeName(DeviceType type);

}  // namespace Wrenfield::EventService
