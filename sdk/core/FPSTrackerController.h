// FPSTrackerController: the frame rate of the whole run, for analytics. The SDK root
// pumps it once a frame; at the end of every minute of play it computes the average
// frame rate of that minute and of the run so far, raises FpsTracked and reports to
// the one registered listener (the analytics service client).
//
//   FPSTrackerController::Init();                     // by the SDK root, once
//   FPSTrackerController::Update();                   // by the SDK root, every frame
//   FPSTrackerController::SetFpsTracker(client);      // only the first registration counts
//   FPSTrackerController::FpsTracked += [](long long minutes, int total, int lastMinute) {...};
//
// Frame times are the unscaled ones capped by the configuration's
// "unscaled_delta_time_cap", so a long stay in the background adds at most the cap.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Event.h"

namespace Wrenfield {

// The receiver of the per-minute frame rates (implemented by the analytics client).
class IFPSTrackerListener {
public:
    virtual ~IFPSTrackerListener() = default;
    virtual bool CanSendEvent() const = 0;
    virtual void Track(int seconds, int totalFps, int lastMinuteFps) = 0;
};

class FPSTrackerController {
public:
    static constexpr double SECONDS_IN_MINUTE = 60.0;

    // (minutes passed, average since start-up, average over the last minute)
    static inline engine::Event<std::int64_t, int, int> FpsTracked;

    static int LastMinuteFps() { return lastMinuteFps; }
    static int LastTotalFps() { return lastTotalFps; }
    static std::int64_t MinutesPassed() { return minutesPassed; }

    // Zeroes the counted times and frames; the minutes passed stay.
    static void Init();
    static void Update();
    // Ignored once a listener is registered.
    static void SetFpsTracker(std::shared_ptr<IFPSTrackerListener> listener);
    static IFPSTrackerListener* FpsTracker() { return fpsTracker.get(); }

    // frames / seconds, rounded to the nearest whole number with halves to even.
    static int AverageFps(std::int64_t frames, double seconds);

    // Everything as at process start, the listener included (tests).
    static void ResetForTests();

private:
    FPSTrackerController() = delete;

    static inline int lastMinuteFps = 0;
    static inline int lastTotalFps = 0;
    static inline std::int64_t minutesPassed = 0;
    static inline double totalTime = 0.0;
    static inline double lastMinuteTime = 0.0;
    static inline std::int64_t totalFrames = 0;
    static inline std::int64_t lastMinuteFrames = 0;
    static inline std::shared_ptr<IFPSTrackerListener> fpsTracker;
};

}  // namespace Wrenfield
