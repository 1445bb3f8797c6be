// SceneFPSTracker: measures the average frame rate over ten seconds once in a named
// location (by default the active scene) and reports it to analytics once per install.
// While the developer console is open the result is shown on screen instead and the
// location stays unreported.
//
//   auto* tracker = go->AddComponent<SceneFPSTracker>();   // autoStart: measures 5 s after Start
//   tracker->StartMeasuring(2.0f, "shop");                  // or by hand, with a location
//   tracker->StopMeasuring(true);                            // report what was measured so far
//   SceneFPSTracker::SetConsoleOpenQuery([] { return DebugConsole::console_open(); });
//
// A reported location keeps the saved key "tracked FPS_<location>" = 1 and is never
// measured again. One tracker per scene: a second one removes itself.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Wrenfield {

// The on-screen result: the text object "Text" under "FPS measure container", a
// screen-space overlay drawn above the developer console. The layout is fixed.
class FPSMeasureText final : public engine::Behaviour {
public:
    static constexpr const char* FONT = "Arial.ttf";
    static constexpr int FONT_SIZE = 30;
    static constexpr bool BOLD = true;
    static constexpr bool CENTERED = true;
    static constexpr bool OVERFLOWS = true;
    static constexpr bool CATCHES_TOUCHES = false;
    // Anchored at the top-right corner of the screen, offset from it.
    static inline const engine::Vector2 ANCHOR{1.0f, 1.0f};
    static inline const engine::Vector2 OFFSET{-230.0f, -200.0f};
    static inline const engine::Vector2 SIZE{420.0f, 110.0f};
    static inline const engine::Color COLOR{1.0f, 1.0f, 0.0f, 1.0f};
    static constexpr int SORTING_ORDER = 30600;

    std::string text;
};

class SceneFPSTracker final : public engine::Behaviour {
public:
    static constexpr float DEFAULT_DELAY = 5.0f;
    static constexpr float DEFAULT_MEASURE_DURATION = 10.0f;
    static constexpr float DEFAULT_TEXT_SHOW_DURATION = 10.0f;
    static constexpr const char* DEFAULT_CATEGORY = "FPS";
    static constexpr const char* TRACKED_KEY_PREFIX = "tracked FPS_";
    static constexpr const char* CONTAINER_NAME = "FPS measure container";
    static constexpr const char* TEXT_NAME = "Text";

    static SceneFPSTracker* Instance() { return instance.Get(); }

    // Whether the developer console exists and is open; the console answers it from
    // load on (without an answer it counts as closed).
    static void SetConsoleOpenQuery(std::function<bool()> query);

    bool autoStart = true;
    std::string locationName = "default";
    engine::Event<int> FpsTracked;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void StartMeasuring() { StartMeasuring(DEFAULT_DELAY); }
    void StartMeasuring(float delaySeconds);
    void StartMeasuring(float delaySeconds, std::string location);
    void StopMeasuring(bool track);
    bool IsAlreadyTracked() const;
    // "default" (any case, blanks around it ignored) means the active scene's name.
    std::string GetTrackingLocation() const;

    bool MeasuringInProgress() const { return measuringInProgress; }
    int FramesElapsed() const { return framesElapsed; }
    float MeasureTime() const { return measureTime; }
    // The on-screen result, once one was shown.
    FPSMeasureText* DebugText() const { return debugText.Get(); }

private:
    static inline engine::Ref<SceneFPSTracker> instance;
    static inline std::function<bool()> consoleOpen;

    void BeginMeasuring();
    void Report();
    void ShowResult(const std::string& message);
    void ResetCounters();

    int framesElapsed = 0;
    float measureTime = 0.0f;
    bool measuringInProgress = false;
    engine::Ref<FPSMeasureText> debugText;
};

}  // namespace Wrenfield
