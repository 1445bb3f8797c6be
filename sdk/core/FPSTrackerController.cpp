/*
 * Accumulates frame times and counts in two sets, one for the run and one for the current minute,
 * and reports both averages whenever the run's total crosses the next full minute.
 */
#include "sdk/core/FPSTrackerController.h"

#include <cmath>

#include "sdk/core/TimeUtils.h"

namespace Wrenfield {

void FPSTrackerController::Init() {
    totalTime = 0.0;
    lastMinuteTime = 0.0;
    totalFrames = 0;
    lastMinuteFrames = 0;
}

void FPSTrackerController::Update() {
    const double dt = TimeUtils::unscaled_delta_time();
    totalTime += dt;
    lastMinuteTime += dt;
    ++totalFrames;
    ++lastMinuteFrames;
    // The threshold comes from the run's total, so a frame overshooting to 60.01 s does not shift
    // the next report from 120 s.
    if (totalTime < static_cast<double>(minutesPassed + 1) * SECONDS_IN_MINUTE) return;

    ++minutesPassed;
    lastTotalFps = AverageFps(totalFrames, totalTime);
    lastMinuteFps = AverageFps(lastMinuteFrames, lastMinuteTime);
    lastMinuteTime = 0.0;
    lastMinuteFrames = 0;
    FpsTracked(minutesPassed, lastTotalFps, lastMinuteFps);
    if (fpsTracker && fpsTracker->CanSendEvent()) {
        fpsTracker->Track(static_cast<int>(minutesPassed * 60), lastTotalFps, lastMinuteFps);
    }
}

int FPSTrackerController::AverageFps(std::int64_t frames, double seconds) {
    // 3570 frames in 60 s give 59.5 and round to 60; 3510 give 58.5 and round to 58.
    if (seconds <= 0.0) return 0;
    // nearbyint follows the default rounding mode, which rounds halves to even.
    return static_cast<int>(std::nearbyint(static_cast<double>(frames) / seconds));
}

void FPSTrackerController::SetFpsTracker(std::shared_ptr<IFPSTrackerListener> listener) {
    if (!fpsTracker) fpsTracker = std::move(listener);
}

void FPSTrackerController::ResetForTests() {
    Init();
    lastMinuteFps = 0;
    lastTotalFps = 0;
    minutesPassed = 0;
    fpsTracker.reset();
    FpsTracked.Clear();
}

}  // namespace Wrenfield
