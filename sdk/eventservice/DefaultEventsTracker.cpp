/*
 * Decides, frame by frame, when the built-in session events are due and hands them to
 * DefaultEvents. Start sends the opening events and subscribes for the service's rules; until
 * those arrive, Update only gathers session time and presses. One object holds the role through
 * the static instance, and Start, Update, pause and destroy do nothing on any other. The session
 * clock is static too and goes into the ping and gameplay-time events.
 */
#include "sdk/eventservice/DefaultEventsTracker.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/text/Invariant.h"
#include "sdk/core/SavedData.h"
#include "sdk/core/TimeUtils.h"
#include "sdk/eventservice/DefaultEvents.h"
#include "sdk/eventservice/PellixHooks.h"
#include "sdk/eventservice/PellixWrapper.h"

namespace Wrenfield::EventService {

void DefaultEventsTracker::Init() {
    if (instance != nullptr) return;
    engine::GameObject* object = engine::GameObject::Create(OBJECT_NAME);
    engine::Object::DontDestroyOnLoad(object);
    object->AddComponent<DefaultEventsTracker>();
}

void DefaultEventsTracker::Awake() {
    if (instance != nullptr && instance != this) {
        engine::Object::Destroy(this);
        return;
    }
    instance = this;
}

void DefaultEventsTracker::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    // The handler captured this, so it must not outlive the object.
    PellixWrapper::OnInitialized -= initializedSubscription;
}

void DefaultEventsTracker::Start() {
    if (instance != this) return;
    // The mark is stored before it is read below, so a first run sends in this same Start. It
    // stays until a result of Success.
    if (SavedData::first_run()) {
        SavedData::SetInt(KEY_FIRST_OPEN_STATUS, static_cast<int>(FirstOpenEventStatusEnum::MarkedToSend));
    }
    if (SavedData::GetInt(KEY_FIRST_OPEN_STATUS, 0) == static_cast<int>(FirstOpenEventStatusEnum::MarkedToSend)) {
        DefaultEvents::TrackFirstOpen([](SendResult result) {
            if (result == SendResult::Success) {
                SavedData::SetInt(KEY_FIRST_OPEN_STATUS, static_cast<int>(FirstOpenEventStatusEnum::EventSent));
            }
        });
    }
    DefaultEvents::TrackAppOpen();
    initializedSubscription = PellixWrapper::OnInitialized += [this] {
        pingConfig = PellixWrapper::GetConfigForEvent("ping");
        sessionConfig = PellixWrapper::GetConfigForEvent("session_start");
    };
}

void DefaultEventsTracker::Update() {
    if (instance != this) return;
    timer += TimeUtils::capped_unscaled_delta_time();
    if (!sessionStartTracked) TrackSessionStart();
    TrackPing();
}

void DefaultEventsTracker::TrackSessionStart() {
    const auto& pressed = PellixHooks::PrimaryPointerPressed();
    // Presses count even before the rule has arrived, hence the count ahead of the null check.
    if (pressed && pressed()) ++clickCount;
    if (sessionConfig == nullptr) return;
    const int minClicks = sessionConfig->GetInt("minClicks", DEFAULT_MIN_CLICKS);
    const float minSessionLength = sessionConfig->GetFloat("minSessionLength", DEFAULT_MIN_SESSION_LENGTH);
    if (clickCount >= minClicks && timer >= minSessionLength) {
        sessionStartTracked = true;
        DefaultEvents::TrackSessionStart();
    }
}

// Keys have the form "lo-hi" and the value is the interval; both bounds are exclusive and apply to
// the total minus the interval. With "0-600" and 60, a total of 90 gives 30 and returns 60, while
// 660 gives 600 and does not match. The first match wins, and entries that do not parse are
// skipped.
int DefaultEventsTracker::GetPingInterval(const EventConfig& rule, double totalPlayTime) {
    if (!rule.pr) return -1;
    for (const KeyValue& entry : *rule.pr) {
        const std::size_t hyphen = entry.k.find('-');
        if (hyphen == std::string::npos) continue;
        int lo = 0;
        int hi = 0;
        int interval = 0;
        if (!engine::text::TryParseInt(std::string_view(entry.k).substr(0, hyphen), lo) ||
            !engine::text::TryParseInt(std::string_view(entry.k).substr(hyphen + 1), hi) ||
            !engine::text::TryParseInt(entry.v, interval)) {
            continue;
        }
        const double since = totalPlayTime - interval;
        if (lo < since && since < hi) return interval;
    }
    return -1;
}

void DefaultEventsTracker::TrackPing() {
    if (pingConfig == nullptr) return;
    const double total = SavedData::total_play_time();
    const int interval = GetPingInterval(*pingConfig, total);
    // Also keeps zero out of the remainder below.
    if (interval < 1) return;
    // A negative value means not read yet; the stored time carries the spacing over from an
    // earlier run.
    if (lastEventTime < 0) lastEventTime = SavedData::GetDouble(KEY_PING_LAST_TIMESTAMP, 0.0);
    const auto wholeSeconds = static_cast<std::int64_t>(std::trunc(total));
    // With interval 60 and a last ping at 60.2, a total of 120.4 passes: it exceeds 120.2, and its
    // whole second 120 is a multiple of 60.
    if (total > lastEventTime + interval && wholeSeconds % interval == 0) {
        lastEventTime = total;
        SavedData::SetDouble(KEY_PING_LAST_TIMESTAMP, total);
        DefaultEvents::TrackPing(total, timer);
    }
}

void DefaultEventsTracker::OnApplicationPause(bool paused) {
    if (instance != this || !paused) return;
    DefaultEvents::TrackGameplayTime(SavedData::total_play_time(), timer);
}

void DefaultEventsTracker::ResetForTests() {
    timer = 0.0;
    instance = nullptr;
}

}  // namespace Wrenfield::EventService
