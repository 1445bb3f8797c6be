// GenericTimer: a countdown a scene object carries: it counts seconds up to a target while
// running, calls back at the target, can hide its object then, and can keep its progress
// in the saved data (with the time the game was away). TextTimer shows the time left.
//
//   timer->saveKeyPrefix = "Kitchen"; timer->loadSaveOnInit = true; timer->countOffline = true;
//   timer->Initialize([] { Ready(); }, 100, 0);   // saved seconds, plus the time away
//   timer->Begin();
//
// Saved: prefix + "Generic_Timer_Seconds" (whole seconds) and prefix + "Generic_Timer_Date"
// (the local date and time, "MM/dd/yyyy HH:mm:ss" whatever the device's locale), written on
// pause, resume, quit, disable and destroy.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/time/DateTime.h"

class GenericTimer : public engine::Behaviour {
public:
    static constexpr const char* SAVE_KEY_DATE = "Generic_Timer_Date";
    static constexpr const char* SAVE_KEY_SECONDS = "Generic_Timer_Seconds";

    // --- set with the scene ---
    bool loadSaveOnInit = false;
    bool countOffline = false;
    bool hideOnComplete = false;
    std::string saveKeyPrefix;

    float completedFraction = 0.0f;
    engine::Event<> OnTimerEnd;

    float CurrentTime() const { return currentTime; }
    int TargetTime() const { return targetTime; }
    bool IsRunning() const { return isRunning; }
    bool IsInitialized() const { return isInitialized; }
    int TimeLeftSeconds() const;

    void Initialize(std::function<void()> callback, int targetSeconds, float startAt);
    virtual void Begin();
    void Pause() { isRunning = false; }
    virtual void Reset(bool startOver);
    void SetCompleted() { currentTime = static_cast<float>(targetTime); }
    virtual void UpdateCurrentTime();
    virtual void End();

    // "MM/dd/yyyy HH:mm:ss", and back (nullopt for any other text).
    static std::string FormatDate(const engine::DateTime& date);
    static std::optional<engine::DateTime> ParseDate(std::string_view text);

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

protected:
    float currentTime = 0.0f;
    int targetTime = 0;
    bool isRunning = false;
    engine::DateTime loadedDateTime;
    engine::Vector3 initScale{1.0f, 1.0f, 1.0f};
    bool isInitialized = false;

private:
    void Save() const;
    std::string Key(const char* suffix) const { return saveKeyPrefix + suffix; }
};
