/*
 * Counts seconds up to a target and fires OnTimerEnd when it is reached. Initialize sets the
 * target and the starting point, Begin lets Update step the time, and End stops the count, runs
 * the callbacks and deletes the saved progress. The lifecycle methods at the bottom all go through
 * Save, whose two keys Initialize reads back.
 */
#include "game/framework/timers/GenericTimer.h"

#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "sdk/core/SavedData.h"

std::string GenericTimer::FormatDate(const engine::DateTime& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", date.Month(), date.Day(), date.Year(), date.Hour(),
                  date.Minute(), date.Second());
    return text;
}

std::optional<engine::DateTime> GenericTimer::ParseDate(std::string_view text) {
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    const std::string copy(text);
    // The length check refuses unpadded dates, and the trailing %c catches leftovers: "1/02/2024
    // 03:04:05x" also has 19 characters but yields a seventh field.
    if (copy.size() != 19 || std::sscanf(copy.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &month, &day, &year, &hour, &minute,
                                         &second, &tail) != 6) {
        return std::nullopt;
    }
    return engine::DateTime::Create(year, month, day, hour, minute, second, 0, engine::DateTimeKind::Local);
}

int GenericTimer::TimeLeftSeconds() const {
    // Fractions are cut off: a target of 100 at 40.5 leaves 59.
    const float left = static_cast<float>(targetTime) - currentTime;
    return left > 0.0f ? static_cast<int>(left) : 0;
}

void GenericTimer::Awake() { initScale = GetTransform().LocalScale(); }

void GenericTimer::Initialize(std::function<void()> callback, int targetSeconds, float startAt) {
    // Earlier handlers are dropped, so handlers added directly to OnTimerEnd must be added after
    // this call.
    OnTimerEnd.Clear();
    if (callback) OnTimerEnd += std::move(callback);
    targetTime = targetSeconds;
    if (loadSaveOnInit) {
        // With loading on, startAt is ignored and a missing save counts as 0.
        currentTime = static_cast<float>(Wrenfield::SavedData::GetInt(Key(SAVE_KEY_SECONDS), 0));
        const std::string saved = Wrenfield::SavedData::GetString(Key(SAVE_KEY_DATE));
        if (!saved.empty()) {
            if (auto date = ParseDate(saved)) {
                loadedDateTime = *date;
                // The sum may pass the target: 70 saved seconds and 60 away give 130 of 100, and
                // the first Update after Begin then ends the timer.
                if (countOffline) currentTime += static_cast<float>((engine::Clock::Now() - *date).TotalSeconds());
            } else {
                engine::Log::Warning("GenericTimer: the saved date \"" + saved + "\" under " + Key(SAVE_KEY_DATE) +
                                     " does not read; the time away is not counted");
            }
        }
    } else {
        currentTime = startAt;
    }
    isInitialized = true;
}

void GenericTimer::Begin() {
    isRunning = true;
    GetTransform().SetLocalScale(initScale);
}

void GenericTimer::Reset(bool startOver) {
    currentTime = 0.0f;
    isRunning = startOver;
    GetTransform().SetLocalScale(initScale);
}

void GenericTimer::UpdateCurrentTime() {
    const float dt = engine::Time::DeltaTime();
    // The fraction includes this frame's step, matching currentTime after the next line. A target
    // of 0 counts as complete, which avoids dividing by zero.
    completedFraction = targetTime != 0 ? (currentTime + dt) / static_cast<float>(targetTime) : 1.0f;
    currentTime += dt;
}

void GenericTimer::End() {
    if (targetTime == 0) engine::Log::Error("Timer target value is set to 0. Initialize the timer first");
    // Cleared before the callbacks run, so a callback that starts the timer again leaves it
    // running.
    isRunning = false;
    OnTimerEnd();
    Wrenfield::SavedData::DeleteKey(Key(SAVE_KEY_SECONDS));
    Wrenfield::SavedData::DeleteKey(Key(SAVE_KEY_DATE));
    if (hideOnComplete) GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
}

void GenericTimer::Update() {
    if (!isRunning) return;
    UpdateCurrentTime();
    if (currentTime >= static_cast<float>(targetTime)) End();
}

void GenericTimer::Save() const {
    // Before Initialize the time is still 0, and writing it would overwrite progress not yet
    // loaded.
    if (!isInitialized || !loadSaveOnInit) return;
    Wrenfield::SavedData::SetInt(Key(SAVE_KEY_SECONDS), static_cast<int>(currentTime));
    Wrenfield::SavedData::SetString(Key(SAVE_KEY_DATE), FormatDate(engine::Clock::Now()));
}

void GenericTimer::OnDisable() { Save(); }
void GenericTimer::OnDestroy() { Save(); }
void GenericTimer::OnApplicationPause(bool) { Save(); }
void GenericTimer::OnApplicationQuit() { Save(); }
