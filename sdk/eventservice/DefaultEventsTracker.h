// DefaultEventsTracker: the hidden persistent object "[PELLIX DEFAULT EVENTS]" that
// sends the session's built-in events: "first_open" (at every start until the service
// accepted it), "app_open", "session_start" (once a run, after enough presses and
// session time), "ping" (at the moments of total play time the "ping" rule names) and
// "gameplay_time" (whenever the application is paused).
//
//   DefaultEventsTracker::Init();        // after the first scene has loaded
//   double session = DefaultEventsTracker::GameplayTimer();
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Wrenfield::EventService {

class EventConfig;

enum class FirstOpenEventStatusEnum { Disabled = 0, MarkedToSend = 1, EventSent = 2 };

class DefaultEventsTracker : public engine::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "[PELLIX DEFAULT EVENTS]";
    static constexpr const char* KEY_FIRST_OPEN_STATUS = "pellix_first_open_event_sent";
    static constexpr const char* KEY_PING_LAST_TIMESTAMP = "pellix_ping_last_timestamp";
    static constexpr int DEFAULT_MIN_CLICKS = 3;
    static constexpr float DEFAULT_MIN_SESSION_LENGTH = 5.0f;

    // Creates the persistent object with the tracker; nothing when one exists.
    static void Init();
    static DefaultEventsTracker* Instance() { return instance; }
    static double GameplayTimer() { return timer; }

    // The ping interval of the rule for this total play time: -1 when no entry matches.
    static int GetPingInterval(const EventConfig& rule, double totalPlayTime);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    bool SessionStartTracked() const { return sessionStartTracked; }
    int ClickCount() const { return clickCount; }

    static void ResetForTests();

private:
    void TrackSessionStart();
    void TrackPing();

    static inline double timer = 0.0;
    static inline DefaultEventsTracker* instance = nullptr;

    int clickCount = 0;
    bool sessionStartTracked = false;
    const EventConfig* pingConfig = nullptr;
    const EventConfig* sessionConfig = nullptr;
    double lastEventTime = -1.0;
    engine::SubscriptionId initializedSubscription = 0;
};

}  // namespace Wrenfield::EventService
